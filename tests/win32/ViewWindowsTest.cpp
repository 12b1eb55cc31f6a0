// The player info and object list windows over the simulated game: refresh,
// pause and resume, edits that reach the host, object announcements.
#include "DebugClient.hpp"
#include "MainFrame.hpp"
#include "ObjectListWindow.hpp"
#include "PlayerInfoTable.hpp"
#include "PlayerInfoWindow.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"
#include "WindowDriver.hpp"
#include "toolkit/Window.hpp"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <vector>

namespace
{
   // the docking box's stand-in: a plain top-level window
   class ParentWindow : public Toolkit::Window
   {
   public:
      // The class is registered before the window is created so that Create finds it by name; a
      // null handle means creation failed, which SetUp asserts against.
      HWND Create(int width, int height)
      {
         RegisterWindowClass(L"GxViewTestParent", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
         Toolkit::CreateArgs args;
         args.title = L"views";
         args.rect = RECT{ 0, 0, width, height };
         return Toolkit::Window::Create(L"GxViewTestParent", args);
      }
   };

   // Handles every message already queued for the thread without waiting, so that repaints and
   // commits the windows posted are done before a test looks at them.
   void Pump()
   {
      MSG message;
      while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      {
         ::TranslateMessage(&message);
         ::DispatchMessageW(&message);
      }
   }

   // Fields other than the code and the first parameter keep their default values.
   DebugWindowNotification Make(int code, unsigned int param1 = 0)
   {
      DebugWindowNotification notification;
      notification.code = code;
      notification.param1 = param1;
      return notification;
   }

   // Mouse messages take client coordinates with x in the low word and y in the high word.
   LPARAM Point(int x, int y)
   {
      return MAKELPARAM(x, y);
   }

   // LVM_GETITEMRECT reads the kind of rectangle from left on input, so left must hold LVIR_BOUNDS
   // before the call; the result spans the whole row. The reply is not checked, so a row that does
   // not exist gives an all-zero rectangle.
   RECT RowBounds(HWND list, int row)
   {
      RECT rect = {};
      rect.left = LVIR_BOUNDS;
      ::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
      return rect;
   }

   // Reads at most 255 characters plus the terminator; longer text is cut off.
   std::wstring EditText(HWND edit)
   {
      wchar_t buffer[256] = {};
      ::GetWindowTextW(edit, buffer, 256);
      return buffer;
   }

   // what a window shows of its client area, copied from the screen
   struct ClientPixels
   {
      int width = 0;
      int height = 0;
      std::vector<COLORREF> pixels;

      // Pixels are stored row by row: with width 100, point (3, 2) is index 2 * 100 + 3 = 203. A
      // point outside the capture gives CLR_INVALID, so a check there fails instead of reading
      // past the vector.
      COLORREF At(int x, int y) const
      {
         if (x < 0 || y < 0 || x >= width || y >= height)
            return CLR_INVALID;
         return pixels[static_cast<std::size_t>(y) * width + x];
      }
      // The defaulted comparison checks the size and every pixel, which is how two captures are
      // found to show the same thing.
      bool operator==(const ClientPixels& other) const = default;
   };

   // Copies the screen into a 32-bit DIB and turns each pixel into a COLORREF, so that pixels
   // compare directly with RGB values. An empty client area, a failed bitmap or a failed copy
   // leaves pixels empty.
   ClientPixels CaptureClient(HWND window)
   {
      ClientPixels result;
      RECT client = {};
      ::GetClientRect(window, &client);
      result.width = client.right;
      result.height = client.bottom;
      if (result.width <= 0 || result.height <= 0)
         return result;

      HDC windowDC = ::GetDC(window);
      HDC memoryDC = ::CreateCompatibleDC(windowDC);
      BITMAPINFO info = {};
      info.bmiHeader.biSize = sizeof(info.bmiHeader);
      info.bmiHeader.biWidth = result.width;
      // A negative height makes the DIB top-down, so the first row of bits is the top of the
      // client area, matching the y of At.
      info.bmiHeader.biHeight = -result.height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      HBITMAP bitmap = ::CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (bitmap != nullptr)
      {
         HGDIOBJ old = ::SelectObject(memoryDC, bitmap);
         // Copies what the window's device context shows, child windows' pixels included where
         // they overlap.
         if (::BitBlt(memoryDC, 0, 0, result.width, result.height, windowDC, 0, 0, SRCCOPY))
         {
            ::GdiFlush();
            // Each pixel is four bytes in blue, green, red, unused order starting at pixel * 4, so
            // byte 2 is red and byte 0 is blue.
            auto bgra = static_cast<const BYTE*>(bits);
            result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
            for (std::size_t pixel = 0; pixel < result.pixels.size(); ++pixel)
               result.pixels[pixel] = RGB(bgra[pixel * 4 + 2], bgra[pixel * 4 + 1], bgra[pixel * 4]);
         }
         ::SelectObject(memoryDC, old);
         ::DeleteObject(bitmap);
      }
      ::DeleteDC(memoryDC);
      ::ReleaseDC(window, windowDC);
      return result;
   }

   // the whole list painted anew, background included
   void RepaintAll(HWND window)
   {
      ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
   }

   // Each test gets a fresh host, frame, parent and three debug windows. Members are destroyed in
   // the reverse of their declaration, so the windows go before the frame and the host.
   class ViewWindowsTest : public testing::Test
   {
   protected:
      ViewWindowsTest()
         : m_host(SimHostConfig{})
      {
      }

      // The list view class is registered before any window creates its list; the windows are
      // added to the frame before they are created, and Pump at the end handles their creation and
      // first paint.
      void SetUp() override
      {
         INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_LISTVIEW_CLASSES };
         ::InitCommonControlsEx(&controls);
         // An ASSERT in SetUp skips the test body when the frame refuses the host.
         ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
         ASSERT_NE(m_parent.Create(900, 520), nullptr);
         ::ShowWindow(m_parent.GetHandle(), SW_SHOWNORMAL);

         m_frame.AddDebugWindow(&m_player);
         m_frame.AddDebugWindow(&m_objects);
         // The recorder is only added to the frame, never created; it collects the notifications
         // the frame hands to it.
         m_frame.AddDebugWindow(&m_recorder);
         // The player list takes the left 260 pixels and the object list 264 to 884, leaving a
         // 4-pixel gap inside the 900 by 520 parent.
         ASSERT_NE(m_player.Create(m_parent.GetHandle(), RECT{ 0, 0, 260, 480 }), nullptr);
         ASSERT_NE(m_objects.Create(m_parent.GetHandle(), RECT{ 264, 0, 884, 480 }), nullptr);
         Pump();
      }

      // Windows are removed in the reverse of their adding; any lock rule the host saw broken
      // during the test fails it here.
      void TearDown() override
      {
         m_frame.RemoveDebugWindow(&m_recorder);
         m_frame.RemoveDebugWindow(&m_objects);
         m_frame.RemoveDebugWindow(&m_player);
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      // Goes to every window added to the frame, and the pump lets them finish what the
      // notification started.
      void Broadcast(int code, unsigned int param1 = 0)
      {
         DebugWindowNotification notification = Make(code, param1);
         m_frame.SendNotification(notification);
         Pump();
      }

      // The update after the pause notice makes the windows read the host while the game is
      // paused.
      void Pause()
      {
         m_frame.GetDebugClient().PauseGame(true);
         Broadcast(notifyGamePaused);
         Broadcast(notifyUpdateData);
      }

      // No update follows, so the windows keep the values of their last refresh.
      void Resume()
      {
         m_frame.GetDebugClient().PauseGame(false);
         Broadcast(notifyGameResumed);
      }

      // the row of an item of the player info list
      int PlayerRow(int itemId)
      {
         // Group rows are skipped since their ids are not item ids; -1 comes back when the item is
         // hidden by a collapsed group or does not exist.
         PropertyListCtrl& list = m_player.GetList();
         for (int row = 0; row < list.GetRowCount(); ++row)
         {
            if (!list.IsGroupRow(row) && list.GetRowId(row) == itemId)
               return row;
         }
         return -1;
      }

      // a click into the player info list's value or name column of a row
      void ClickPlayerRow(int row, int column)
      {
         HWND list = m_player.GetList().GetHandle();
         RECT bounds = RowBounds(list, row);
         int nameWidth = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
         // The name column is hit at half its width, the value column 10 pixels past its left
         // edge, both at the row's vertical middle.
         int x = column == 0 ? nameWidth / 2 : nameWidth + 10;
         ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, (bounds.top + bounds.bottom) / 2));
         ::SendMessageW(list, WM_LBUTTONUP, 0, Point(x, (bounds.top + bounds.bottom) / 2));
         // The button messages are sent, not posted, so the list handles them at once; the pump
         // handles what they post in turn.
         Pump();
      }

      // Both editors are found by their window class among the list's children; null means no
      // editor is open.
      HWND PlayerEditor() { return FindChildOfClass(m_player.GetList().GetHandle(), L"GxPropertyListEdit"); }
      HWND ObjectEditor() { return FindChildOfClass(m_objects.GetList().GetHandle(), L"GxEditListInplaceEdit"); }

      // The reply of GetProperty is ignored, so an unknown id gives an empty string.
      std::wstring PlayerValue(int itemId)
      {
         std::wstring text;
         m_player.GetProperty(itemId, text);
         return text;
      }

      // a click on a cell of the object list
      void ClickObjectCell(int row, int column)
      {
         // The row is scrolled into view first so that its bounds are on-screen coordinates; the
         // cell's left edge is the row's left plus the widths of the columns before it, and the
         // click lands 5 pixels inside.
         HWND list = m_objects.GetList().GetHandle();
         ::SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
         RECT bounds = RowBounds(list, row);
         int left = bounds.left;
         for (int index = 0; index < column; ++index)
            left += static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, index, 0));
         ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, Point(left + 5, (bounds.top + bounds.bottom) / 2));
         ::SendMessageW(list, WM_LBUTTONUP, 0, Point(left + 5, (bounds.top + bounds.bottom) / 2));
         Pump();
      }

      // Only a key-down of Enter is sent, with no character message, so the edit must commit on
      // the key-down alone.
      void TypeAndEnter(HWND edit, const wchar_t* text)
      {
         ::SetWindowTextW(edit, text);
         ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
         Pump();
      }

      SimHost m_host;
      MainFrame m_frame;
      ParentWindow m_parent;
      PlayerInfoWindow m_player;
      ObjectListWindow m_objects;
      RecordingWindow m_recorder;
   };

   TEST_F(ViewWindowsTest, PlayerInfoShowsZeroBeforeTheFirstRefresh)
   {
      EXPECT_EQ(PlayerValue(0), L"0.00");
      EXPECT_EQ(PlayerValue(9), L"0");
      // three groups and 46 items, all expanded
      EXPECT_EQ(m_player.GetList().GetRowCount(), 49);
      // Names are looked up by item id, not by row.
      EXPECT_EQ(m_player.GetList().GetItemName(33), L"Mana");
      EXPECT_EQ(::SendMessageW(m_player.GetList().GetHandle(), LVM_GETITEMCOUNT, 0, 0), 49);
   }

   // every item of the list shows the host's value that belongs to it: the
   // player's position and heading, then the attributes in their order
   TEST_F(ViewWindowsTest, EveryPlayerItemShowsItsOwnValueOfTheHost)
   {
      {
         // The lock is held only for the block, so the game is changed under it and released
         // before Pause lets the windows read the host.
         SimHostLock lock(m_host);
         SimGame& game = m_host.GetGame();
         // Every value differs from the others, so an item showing a neighbour's value is caught.
         for (std::size_t index = 0; index < game.position.size(); ++index)
            game.position[index] = 10.25 + static_cast<double>(index);
         for (std::size_t attribute = 0; attribute < game.attributes.size(); ++attribute)
            game.attributes[attribute] = static_cast<unsigned int>(100 + attribute);
      }
      Pause();

      PropertyListCtrl& list = m_player.GetList();
      std::set<int> ids;
      for (int row = 0; row < list.GetRowCount(); ++row)
      {
         if (list.IsGroupRow(row))
            continue;
         const int id = list.GetRowId(row);
         EXPECT_TRUE(ids.insert(id).second) << "item " << id << " twice";
         EXPECT_NE(list.GetItemName(id), L"") << id;
         wchar_t expected[32] = {};
         // With four position items (attribute 5 shows as item 9 below), item 9 expects 100 + 9 -
         // 4 = 105 and item 2 expects 12.25.
         if (id < c_playerInfoPosCount)
            std::swprintf(expected, 32, L"%.2f", 10.25 + id);
         else
            std::swprintf(expected, 32, L"%d", 100 + id - c_playerInfoPosCount);
         EXPECT_EQ(PlayerValue(id), expected) << id;
      }
      // Unique ids, as many as the count, from 0 to count - 1: the items are exactly 0 to count -
      // 1 with no gap.
      EXPECT_EQ(ids.size(), static_cast<std::size_t>(c_playerInfoItemCount));
      EXPECT_EQ(*ids.begin(), 0);
      EXPECT_EQ(*ids.rbegin(), c_playerInfoItemCount - 1);
   }

   TEST_F(ViewWindowsTest, PauseShowsFreshValuesReadOnly)
   {
      {
         SimHostLock lock(m_host);
         m_host.GetGame().position[0] = 31.25;
         m_host.GetGame().attributes[5] = 27;
      }
      Pause();
      EXPECT_TRUE(m_player.IsPaused());
      EXPECT_TRUE(m_player.GetList().IsReadOnly());
      EXPECT_EQ(PlayerValue(0), L"31.25");
      EXPECT_EQ(PlayerValue(9), L"27");
      // While paused the list shows a magenta background.
      EXPECT_EQ(::SendMessageW(m_player.GetList().GetHandle(), LVM_GETBKCOLOR, 0, 0), RGB(255, 0, 255));

      // no editor, no selection in read-only mode
      ClickPlayerRow(PlayerRow(9), 1);
      EXPECT_EQ(PlayerEditor(), nullptr);
      EXPECT_EQ(::SendMessageW(m_player.GetList().GetHandle(), LVM_GETSELECTEDCOUNT, 0, 0), 0);
      // The picture of the parent is written for a person to look at; only its success is checked.
      EXPECT_TRUE(SaveWindowPng(m_parent.GetHandle(), L"gxscope-views-paused.png"));
   }

   TEST_F(ViewWindowsTest, ResumedEditReachesTheHostAtOnce)
   {
      Pause();
      Resume();
      EXPECT_FALSE(m_player.GetList().IsReadOnly());
      // Resumed, the background is white again.
      EXPECT_EQ(::SendMessageW(m_player.GetList().GetHandle(), LVM_GETBKCOLOR, 0, 0), RGB(255, 255, 255));

      // "Strength" is attribute 5; the text's leading digits count
      ClickPlayerRow(PlayerRow(9), 1);
      HWND edit = PlayerEditor();
      ASSERT_NE(edit, nullptr);
      // Cleared after the click, so only the calls of the commit are counted.
      m_host.ClearCalls();
      TypeAndEnter(edit, L"12abc");
      EXPECT_EQ(PlayerEditor(), nullptr);
      {
         SimHostLock lock(m_host);
         EXPECT_EQ(m_host.GetGame().attributes[5], 12u);
      }
      // Exactly one write per commit.
      EXPECT_EQ(m_host.CountCalls("SetPlayerAttribute"), 1u);
      EXPECT_EQ(PlayerValue(9), L"12");

      // a position goes to the host but shows the old value until a refresh
      std::wstring before = PlayerValue(0);
      ClickPlayerRow(PlayerRow(0), 1);
      edit = PlayerEditor();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(EditText(edit), before);
      TypeAndEnter(edit, L"12.5");
      {
         SimHostLock lock(m_host);
         EXPECT_DOUBLE_EQ(m_host.GetGame().position[0], 12.5);
      }
      // The shown value stays the one read before the edit.
      EXPECT_EQ(PlayerValue(0), before);

      // a negative attribute wraps
      ClickPlayerRow(PlayerRow(10), 1);
      edit = PlayerEditor();
      ASSERT_NE(edit, nullptr);
      TypeAndEnter(edit, L"-1");
      // -1 as a 32-bit unsigned value is 2^32 - 1 = 4294967295.
      EXPECT_EQ(PlayerValue(10), L"4294967295");
   }

   TEST_F(ViewWindowsTest, EscapeStoresNothingAndFocusLossStores)
   {
      ClickPlayerRow(PlayerRow(11), 1);
      HWND edit = PlayerEditor();
      ASSERT_NE(edit, nullptr);
      ::SetWindowTextW(edit, L"55");
      ::SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
      Pump();
      EXPECT_EQ(PlayerEditor(), nullptr);
      // The escaped text never reached the host, so the value keeps its initial 0.
      EXPECT_EQ(PlayerValue(11), L"0");

      // another edit begun while one is open commits the open one first
      ClickPlayerRow(PlayerRow(11), 1);
      edit = PlayerEditor();
      ASSERT_NE(edit, nullptr);
      ::SetWindowTextW(edit, L"56");
      // Clicking another row while an editor is open commits the first editor before the second
      // one opens.
      ClickPlayerRow(PlayerRow(12), 1);
      EXPECT_EQ(PlayerValue(11), L"56");
      HWND second = PlayerEditor();
      ASSERT_NE(second, nullptr);
      ::SetFocus(m_parent.GetHandle());
      Pump();
      EXPECT_EQ(PlayerEditor(), nullptr);
      EXPECT_EQ(m_player.GetList().GetCurrentEditor(), nullptr);
   }

   TEST_F(ViewWindowsTest, ExpanderBoxCollapsesAndNameClickSelects)
   {
      PropertyListCtrl& list = m_player.GetList();
      HWND handle = list.GetHandle();
      // the "Attributes" group row follows the four position items
      ASSERT_TRUE(list.IsGroupRow(5));
      RECT bounds = RowBounds(handle, 5);
      ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, Point(bounds.left + 6, bounds.top + 6));
      Pump();
      // Collapsing hides the group's 22 items.
      EXPECT_EQ(list.GetRowCount(), 49 - 22);
      EXPECT_FALSE(list.IsGroupExpanded(5));

      // outside the box: selects only
      ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, Point(bounds.left + 60, bounds.top + 6));
      Pump();
      EXPECT_EQ(list.GetRowCount(), 49 - 22);
      EXPECT_EQ(::SendMessageW(handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 5);

      ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, Point(bounds.left + 6, bounds.top + 6));
      Pump();
      EXPECT_EQ(list.GetRowCount(), 49);

      // a name click selects without an editor
      ClickPlayerRow(PlayerRow(9), 0);
      EXPECT_EQ(PlayerEditor(), nullptr);
      EXPECT_EQ(::SendMessageW(handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), PlayerRow(9));
   }

   // Column 0 takes half the list's client width, truncated: a client width of 281 would give 140.
   TEST_F(ViewWindowsTest, NameColumnGetsHalfTheWidth)
   {
      HWND list = m_player.GetList().GetHandle();
      ::SetWindowPos(m_player.GetHandle(), nullptr, 0, 0, 301, 400, SWP_NOZORDER | SWP_NOMOVE);
      Pump();
      RECT client = {};
      ::GetClientRect(list, &client);
      EXPECT_EQ(::SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), static_cast<int>(client.right * 0.5));
   }

   TEST_F(ViewWindowsTest, PlayerInfoCellsArePaintedByTheirRules)
   {
      // The refresh puts real values in the cells before the pixels are read.
      Broadcast(notifyUpdateData);
      HWND list = m_player.GetList().GetHandle();
      const int nameWidth = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
      const COLORREF grid = RGB(224, 224, 224);
      const COLORREF white = RGB(255, 255, 255);
      const COLORREF black = RGB(0, 0, 0);
      // Wide enough that the points at item.left + 20 and nameWidth - 3 lie inside the name cell.
      ASSERT_GT(nameWidth, 40);

      // "Strength": an item row, not focused
      const int itemRow = PlayerRow(9);
      const RECT item = RowBounds(list, itemRow);
      // "Attributes": the group row before it
      ASSERT_TRUE(m_player.GetList().IsGroupRow(5));
      const RECT group = RowBounds(list, 5);
      ClientPixels shown = CaptureClient(list);
      ASSERT_FALSE(shown.pixels.empty());

      // the name cell: margin, interior, the line right of it, the line below
      EXPECT_EQ(shown.At(item.left + 2, item.top + 1), grid);
      EXPECT_EQ(shown.At(item.left + 13, item.top + 1), grid);
      EXPECT_EQ(shown.At(item.left + 14, item.top + 1), white);
      EXPECT_EQ(shown.At(nameWidth - 3, item.top + 1), white);
      // The name cell's right line is one pixel wide at nameWidth - 2, with white again at
      // nameWidth - 1.
      EXPECT_EQ(shown.At(nameWidth - 2, item.top + 1), grid);
      EXPECT_EQ(shown.At(nameWidth - 1, item.top + 1), white);
      EXPECT_EQ(shown.At(item.left + 20, item.bottom - 1), grid);
      // the value cell: interior, the line below, the line on the right
      EXPECT_EQ(shown.At(item.right - 3, item.top + 1), white);
      EXPECT_EQ(shown.At(nameWidth + 20, item.bottom - 1), grid);
      EXPECT_EQ(shown.At(item.right - 1, item.top + 1), grid);
      // the group row: grey over both columns, the expander box drawn black
      // with the minus of an expanded group
      EXPECT_EQ(shown.At(nameWidth + 20, group.top + 1), grid);
      // The box outline at offset 3 is black and its inside white; the minus runs along offset 7,
      // and (7, 5) stays white while the group is expanded.
      EXPECT_EQ(shown.At(group.left + 3, group.top + 3), black);
      EXPECT_EQ(shown.At(group.left + 4, group.top + 4), white);
      EXPECT_EQ(shown.At(group.left + 5, group.top + 7), black);
      EXPECT_EQ(shown.At(group.left + 7, group.top + 5), white);

      // collapsed: the plus adds its upright stroke
      ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, Point(group.left + 6, group.top + 6));
      Pump();
      ::UpdateWindow(list);
      shown = CaptureClient(list);
      // The upright stroke covers offsets 5 to 9 at x 7 and ends before offset 10.
      EXPECT_EQ(shown.At(group.left + 7, group.top + 5), black);
      EXPECT_EQ(shown.At(group.left + 7, group.top + 9), black);
      EXPECT_EQ(shown.At(group.left + 7, group.top + 10), white);

      // a repaint of everything shows the same
      RepaintAll(list);
      // The paint after the click must match a repaint of everything.
      EXPECT_TRUE(CaptureClient(list) == shown);
   }

   TEST_F(ViewWindowsTest, ObjectListRefreshRepaintsWhatIsOnScreen)
   {
      HWND list = m_objects.GetList().GetHandle();
      // The object list shows the objects of the debug client's working level.
      unsigned int level = m_frame.GetDebugClient().GetWorkingLevel();
      Broadcast(notifyUpdateData);

      // far down the list, so that the rows on screen are not the first
      ::SendMessageW(list, LVM_ENSUREVISIBLE, 1023, FALSE);
      Pump();
      const int top = static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
      const int perPage = static_cast<int>(::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
      // A top above 900 proves the list scrolled, so a refresh that painted only the first rows
      // would be seen.
      ASSERT_GT(top, 900);
      ASSERT_GT(perPage, 3);
      RepaintAll(list);
      const ClientPixels before = CaptureClient(list);
      ASSERT_FALSE(before.pixels.empty());

      // new values in the first, a middle and the last row on screen
      {
         SimHostLock lock(m_host);
         auto& objects = m_host.GetGame().levels[level].objects;
         // std::min keeps the last on-screen row within 1023 when the page reaches the end.
         for (int row : { top, top + perPage / 2, std::min(top + perPage - 1, 1023) })
         {
            objects[row].used = true;
            // All 13 members are set, so every column of these rows changes.
            objects[row].members = { 0x0155, 0, 0x3f, 0x1e, 0x0f, 7, 7, 99, 5, 5, 0, 1, 0 };
         }
      }
      Broadcast(notifyUpdateData);
      // "z" is member 7
      EXPECT_EQ(GetListCellText(list, top, 9), L"99");
      const ClientPixels refreshed = CaptureClient(list);
      // The capture must change, proving the refresh repainted the rows on screen.
      EXPECT_FALSE(refreshed == before);

      // what the refresh painted is what a repaint of everything paints
      RepaintAll(list);
      // What the refresh painted must equal a full repaint, so the refresh leaves no stale or
      // half-drawn cells.
      EXPECT_TRUE(CaptureClient(list) == refreshed);
   }

   // what a person reads over the object list: each column of the debug
   // client's table once, named and as wide as the table says
   TEST_F(ViewWindowsTest, ObjectListHeaderNamesEveryColumnOnce)
   {
      HWND list = m_objects.GetList().GetHandle();
      HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
      const unsigned int count = DebugClientObjectListInterface::GetItemInfoCount();
      // The header has exactly one item per column of the debug client's table.
      ASSERT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(count));
      std::set<std::wstring> names;
      for (unsigned int column = 0; column < count; ++column)
      {
         wchar_t text[64] = {};
         LVCOLUMNW data = {};
         data.mask = LVCF_TEXT;
         data.pszText = text;
         data.cchTextMax = 64;
         ASSERT_TRUE(::SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&data))) << column;
         EXPECT_NE(std::wstring(text), L"") << column;
         // set::insert fails on a name seen before.
         EXPECT_TRUE(names.insert(text).second) << "column name " << column << " twice";
         EXPECT_STREQ(text, DebugClientObjectListInterface::GetItemInfoName(column)) << column;
         EXPECT_EQ(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0),
            static_cast<LRESULT>(DebugClientObjectListInterface::GetItemInfoDefaultWidth(column))) << column;
      }
   }

   TEST_F(ViewWindowsTest, ObjectListCellsAfterRefresh)
   {
      HWND list = m_objects.GetList().GetHandle();
      // All 1024 positions are rows before any refresh, but their cells are still empty.
      EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1024);
      EXPECT_EQ(GetListCellText(list, 2, 0), L"");

      unsigned int level = m_frame.GetDebugClient().GetWorkingLevel();
      {
         SimHostLock lock(m_host);
         auto& objects = m_host.GetGame().levels[level].objects;
         objects[2].used = true;
         objects[2].members = { 0x123, 0, 0x2a, 3, 5, 12, 7, 40, 2, 1, 0, 1, 0 };
         objects[3].used = true;
         // Item id 0xffff marks a used slot with no item: it shows "none" and its other columns
         // stay empty.
         objects[3].members[0] = 0xffff;
         // An unused slot shows "unallocated" in the name column.
         objects[4].used = false;
         objects[0].used = true;
         objects[0].members[0] = 0x77;
         objects[5].used = true;
         objects[5].members[0] = 0x12;
         objects[6].used = true;
         // Members 10 to 12 appear in columns 12 to 14, two columns after their index, as for
         // members 1 to 9; only member 0 is in column 1.
         objects[6].members = { 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xb, 12, 13 };
      }
      Broadcast(notifyUpdateData);

      const struct
      {
         int row;
         int column;
         const wchar_t* text;
      } cases[] = {
         { 2, 0, L"0002" }, { 2, 1, L"0x0123" }, { 2, 3, L"0000" }, { 2, 4, L"02a" }, { 2, 5, L"03" },
         { 2, 6, L"005" }, { 2, 7, L"12" }, { 2, 9, L"40" }, { 2, 11, L"1" },
         { 3, 0, L"0003" }, { 3, 1, L"none" }, { 3, 2, L"" }, { 3, 7, L"" },
         { 4, 0, L"0004" }, { 4, 1, L"" }, { 4, 2, L"unallocated" },
         // "ench" is hexadecimal, "is_quant" and "hidden" decimal
         { 6, 12, L"b" }, { 6, 13, L"12" }, { 6, 14, L"13" },
         // position 0 is never read from the host
         { 0, 1, L"0x0000" }, { 0, 4, L"000" },
      };
      for (const auto& c : cases)
         EXPECT_EQ(GetListCellText(list, c.row, c.column), c.text) << c.row << "/" << c.column;
      // the name is game string block 4 numbered by the item id
      EXPECT_EQ(GetListCellText(list, 5, 2), L"string 18 of block 4");
   }

   TEST_F(ViewWindowsTest, ObjectEditReachesTheHost)
   {
      unsigned int level = m_frame.GetDebugClient().GetWorkingLevel();
      {
         SimHostLock lock(m_host);
         auto& objects = m_host.GetGame().levels[level].objects;
         objects[2].used = true;
         objects[2].members = { 0x123, 0, 0x2a, 3, 5, 12, 7, 40, 2, 1, 0, 1, 0 };
         objects[3].used = true;
         objects[3].members[0] = 0xffff;
      }
      Broadcast(notifyUpdateData);

      // "item_id" starts with its shown text and writes it back unchanged
      ClickObjectCell(2, 1);
      HWND edit = ObjectEditor();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(EditText(edit), L"0x0123");
      m_host.ClearCalls();
      // The same text goes back, and still counts as one write.
      TypeAndEnter(edit, L"0x0123");
      EXPECT_EQ(ObjectEditor(), nullptr);
      EXPECT_EQ(m_host.CountCalls("SetObjectListInfo"), 1u);

      // "x" is member 5, decimal; the cell keeps the old value until a refresh
      ClickObjectCell(2, 7);
      edit = ObjectEditor();
      ASSERT_NE(edit, nullptr);
      TypeAndEnter(edit, L"33");
      HWND list = m_objects.GetList().GetHandle();
      {
         SimHostLock lock(m_host);
         EXPECT_EQ(m_host.GetGame().levels[level].objects[2].members[5], 33u);
         // The edit changes member 5 alone; member 0 keeps its value.
         EXPECT_EQ(m_host.GetGame().levels[level].objects[2].members[0], 0x123u);
      }
      // The cell shows the old value until the next refresh.
      EXPECT_EQ(GetListCellText(list, 2, 7), L"12");
      Broadcast(notifyUpdateData);
      EXPECT_EQ(GetListCellText(list, 2, 7), L"33");

      // "quality" is hexadecimal, member 2
      ClickObjectCell(2, 4);
      edit = ObjectEditor();
      ASSERT_NE(edit, nullptr);
      // Read as hexadecimal, "1f" is 0x1f.
      TypeAndEnter(edit, L"1f");
      {
         SimHostLock lock(m_host);
         EXPECT_EQ(m_host.GetGame().levels[level].objects[2].members[2], 0x1fu);
      }

      // an empty slot and the name column open no editor
      ClickObjectCell(3, 7);
      EXPECT_EQ(ObjectEditor(), nullptr);
      ClickObjectCell(2, 2);
      EXPECT_EQ(ObjectEditor(), nullptr);
      EXPECT_TRUE(SaveWindowPng(m_parent.GetHandle(), L"gxscope-views-objects.png"));
   }

   TEST_F(ViewWindowsTest, PositionClickAnnouncesAndAnnouncementScrolls)
   {
      Broadcast(notifyUpdateData);
      HWND list = m_objects.GetList().GetHandle();
      m_recorder.received.clear();
      // Column 0 is the position column, which opens no editor.
      ClickObjectCell(5, 0);
      EXPECT_EQ(ObjectEditor(), nullptr);
      ASSERT_EQ(m_recorder.received.size(), 1u);
      EXPECT_EQ(m_recorder.received[0].code, notifySelectedObject);
      // The announcement carries the clicked row's position as its first parameter.
      EXPECT_EQ(m_recorder.received[0].param1, 5u);
      EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 5);

      // from elsewhere: far down the list
      Broadcast(notifySelectedObject, 900);
      EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 900);
      int top = static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
      int perPage = static_cast<int>(::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
      EXPECT_LE(top, 900);
      // Row 900 must lie within the page, allowing for a partly shown row at its bottom.
      EXPECT_LT(900, top + perPage + 1);
   }
}
