// Typing into the in-place editors of the player info and object list
// windows as a person does, in the frame: a click on the value cell opens
// the editor, each character is a key pressed on the focused window and run
// through the frame's loop (accelerators, tabs, dialog keys, the active
// document's keys) before it is translated, and Enter or Escape ends the
// edit. The tile map is the active document throughout, so that its zoom
// keys "+" and "-" are in play.

#include "FrameFixture.hpp"
#include "ObjectListWindow.hpp"
#include "PlayerInfoWindow.hpp"
#include "Resource.hpp"
#include "TileMapViewChildFrame.hpp"
#include "WindowDriver.hpp"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <cstring>
#include <optional>
#include <string>

namespace
{
   // the object slot whose members the object list edits
   const unsigned int c_object = 5;

   class InplaceEditTypingTest : public FrameFixture
   {
   protected:
      void SetUp() override
      {
         FrameFixture::SetUp();
         if (HasFatalFailure())
            return;
         {
            SimHostLock lock(m_host);
            SimObject& object = m_host.GetGame().levels[m_frame.GetDebugClient().GetWorkingLevel()].objects[c_object];
            object.used = true;
            object.members = { 0x123, 0x45, 0x2a, 3, 5, 12, 7, 40, 2, 1, 0, 1, 0 };
         }
         m_frame.OnCommand(ID_VIEW_TILEMAP);
         m_frame.OnCommand(ID_VIEW_PLAYERINFO);
         m_frame.OnCommand(ID_VIEW_OBJECTLIST);
         Pump();
         ASSERT_TRUE(m_frame.GetTileMapFrame().IsWindow());
         ASSERT_EQ(reinterpret_cast<HWND>(::SendMessageW(m_frame.GetMDIClient(), WM_MDIGETACTIVE, 0, 0)),
            m_frame.GetTileMapFrame().GetHandle());
         ASSERT_NE(PlayerInfo(), nullptr);
         ASSERT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_OBJECTLIST));
      }

      PlayerInfoWindow* PlayerInfo()
      {
         for (DebugWindowBase* window : m_frame.GetDebugWindows())
         {
            if (auto player = dynamic_cast<PlayerInfoWindow*>(window))
               return player;
         }
         return nullptr;
      }

      int TileSize() { return m_frame.GetTileMapFrame().GetView().GetModel().GetTileWidth(); }

      // a click on a list at a point of its client area
      void ClickAt(HWND list, int x, int y)
      {
         POINT point = { x, y };
         ::ClientToScreen(list, &point);
         ClickFrame(m_frame, point);
         Pump();
      }

      static RECT RowBounds(HWND list, int row)
      {
         ::SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
         RECT bounds = {};
         bounds.left = LVIR_BOUNDS;
         ::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
         return bounds;
      }

      // a click into the value column of a player info item's row
      void ClickPlayerValue(int itemId)
      {
         PropertyListCtrl& list = PlayerInfo()->GetList();
         int row = 0;
         while (row < list.GetRowCount() && (list.IsGroupRow(row) || list.GetRowId(row) != itemId))
            ++row;
         ASSERT_LT(row, list.GetRowCount()) << itemId;
         RECT bounds = RowBounds(list.GetHandle(), row);
         int nameWidth = static_cast<int>(::SendMessageW(list.GetHandle(), LVM_GETCOLUMNWIDTH, 0, 0));
         ClickAt(list.GetHandle(), nameWidth + 10, (bounds.top + bounds.bottom) / 2);
      }

      // a click into a cell of the object list
      void ClickObjectCell(int row, int column)
      {
         HWND list = m_frame.GetObjectListWindow().GetList().GetHandle();
         RECT bounds = RowBounds(list, row);
         int left = bounds.left;
         for (int index = 0; index < column; ++index)
            left += static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, index, 0));
         ClickAt(list, left + 5, (bounds.top + bounds.bottom) / 2);
      }

      HWND PlayerEditor() { return FindChildOfClass(PlayerInfo()->GetList().GetHandle(), L"GxPropertyListEdit"); }
      HWND ObjectEditor()
      {
         return FindChildOfClass(m_frame.GetObjectListWindow().GetList().GetHandle(), L"GxEditListInplaceEdit");
      }

      // a player info item's value in the game: ids 0 to 3 are the
      // position, the others attributes
      double PlayerGameValue(int itemId)
      {
         SimHostLock lock(m_host);
         const SimGame& game = m_host.GetGame();
         if (itemId < c_playerInfoPosCount)
            return game.position[static_cast<std::size_t>(itemId)];
         return game.attributes[static_cast<std::size_t>(itemId - c_playerInfoPosCount)];
      }

      unsigned int ObjectGameMember(unsigned int member)
      {
         SimHostLock lock(m_host);
         return m_host.GetGame().levels[m_frame.GetDebugClient().GetWorkingLevel()].objects[c_object].members[member];
      }

      // types into the editor that has the focus and ends the edit with the
      // key; the editor must show what was typed (Backspace taking back a
      // character), nothing eaten by the frame's keys or the map's zoom, and
      // the focus goes back to the list for the next key
      void TypeAndEnd(HWND editor, const wchar_t* typed, const wchar_t* shown, UINT endKey)
      {
         ASSERT_NE(editor, nullptr);
         ASSERT_EQ(::GetFocus(), editor);
         TypeFrameText(m_frame, typed);
         EXPECT_EQ(::GetFocus(), editor);
         EXPECT_EQ(GetWindowTextOf(editor), shown);
         EXPECT_EQ(TileSize(), c_tileMapDefaultTileSize);
         HWND list = ::GetParent(editor);
         PressFrameKey(m_frame, endKey);
         EXPECT_FALSE(::IsWindow(editor));
         EXPECT_EQ(::GetFocus(), list);
      }
   };

   // Enter writes what was typed by the field's rule (a position is a
   // number with sign and fraction; an attribute is unsigned, a negative
   // one wraps, its leading digits count and a text without any is 0);
   // Escape leaves the game as it was
   TEST_F(InplaceEditTypingTest, PlayerInfoTakesTypedValues)
   {
      const struct
      {
         int itemId;
         const wchar_t* typed;
         const wchar_t* shown;
         UINT endKey;
         // none: as it was before the edit
         std::optional<double> inGame;
      } cases[] = {
         { 0, L"-12", L"-12", VK_RETURN, -12.0 },
         { 2, L"+7.25", L"+7.25", VK_RETURN, 7.25 },
         { 1, L"-3", L"-3", VK_ESCAPE, std::nullopt },
         { 9, L"+7", L"+7", VK_RETURN, 7.0 },
         { 10, L"-12", L"-12", VK_RETURN, 4294967284.0 },
         { 11, L"12abc", L"12abc", VK_RETURN, 12.0 },
         { 12, L"Zq", L"Zq", VK_RETURN, 0.0 },
         { 13, L"-34", L"-34", VK_ESCAPE, std::nullopt },
         { 14, L"5x\b6", L"56", VK_RETURN, 56.0 },
      };
      for (const auto& c : cases)
      {
         SCOPED_TRACE(testing::Message() << c.itemId << " " << testing::PrintToString(std::wstring(c.typed)));
         const double before = PlayerGameValue(c.itemId);
         ClickPlayerValue(c.itemId);
         TypeAndEnd(PlayerEditor(), c.typed, c.shown, c.endKey);
         EXPECT_EQ(PlayerEditor(), nullptr);
         EXPECT_DOUBLE_EQ(PlayerGameValue(c.itemId), c.inGame.value_or(before));
      }
   }

   // a hexadecimal column takes letters as digits, in either case; a
   // decimal one stops at the first letter; Escape writes nothing
   TEST_F(InplaceEditTypingTest, ObjectListTakesTypedValues)
   {
      const struct
      {
         int column;
         unsigned int member;
         const wchar_t* typed;
         const wchar_t* shown;
         UINT endKey;
         // none: as it was before the edit
         std::optional<unsigned int> inGame;
      } cases[] = {
         { 1, 0, L"1aB", L"1aB", VK_RETURN, 0x1ab },           // item_id
         { 4, 2, L"+1f", L"+1f", VK_RETURN, 0x1f },            // quality
         { 11, 9, L"-Fe", L"-Fe", VK_RETURN, 0u - 0xfe },      // flags
         { 7, 5, L"-12", L"-12", VK_RETURN, 0u - 12 },         // x
         { 8, 6, L"+7", L"+7", VK_RETURN, 7 },                 // y
         { 10, 8, L"9zz", L"9zz", VK_RETURN, 9 },              // heading
         { 9, 7, L"3\b4", L"4", VK_RETURN, 4 },                // z
         { 3, 1, L"-Fe", L"-Fe", VK_ESCAPE, std::nullopt },    // link
      };
      for (const auto& c : cases)
      {
         SCOPED_TRACE(testing::Message() << c.column << " " << testing::PrintToString(std::wstring(c.typed)));
         const unsigned int before = ObjectGameMember(c.member);
         ClickObjectCell(static_cast<int>(c_object), c.column);
         TypeAndEnd(ObjectEditor(), c.typed, c.shown, c.endKey);
         EXPECT_EQ(ObjectEditor(), nullptr);
         EXPECT_EQ(ObjectGameMember(c.member), c.inGame.value_or(before));
      }
   }
}

namespace
{
   void PutOnClipboard(const std::wstring& text)
   {
      ASSERT_TRUE(::OpenClipboard(nullptr));
      ::EmptyClipboard();
      HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
      ASSERT_NE(memory, nullptr);
      std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
      ::GlobalUnlock(memory);
      EXPECT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
      ::CloseClipboard();
   }

   // The frame's clipboard and undo keys (Ctrl+V, Shift+Insert, Ctrl+Z, ...)
   // act in the editor that has the focus, not in the active document
   TEST_F(InplaceEditTypingTest, ClipboardKeysActInTheEditor)
   {
      PutOnClipboard(L"77");
      ClickPlayerValue(9);
      HWND editor = PlayerEditor();
      ASSERT_NE(editor, nullptr);
      ASSERT_EQ(::GetFocus(), editor);
      const std::wstring original = GetWindowTextOf(editor);
      ASSERT_NE(original, L"77");
      ::SendMessageW(editor, EM_SETSEL, 0, -1);
      PressFrameKey(m_frame, 'V', true);
      EXPECT_EQ(GetWindowTextOf(editor), L"77");
      PressFrameKey(m_frame, 'Z', true);
      EXPECT_EQ(GetWindowTextOf(editor), original);
      ::SendMessageW(editor, EM_SETSEL, 0, -1);
      PressFrameKey(m_frame, VK_INSERT, false, true);
      TypeFrameText(m_frame, L"1");
      EXPECT_EQ(GetWindowTextOf(editor), L"771");
      PressFrameKey(m_frame, VK_RETURN);
      EXPECT_DOUBLE_EQ(PlayerGameValue(9), 771.0);

      // a cut value goes to the clipboard and pastes into the next editor
      ClickObjectCell(static_cast<int>(c_object), 8);
      editor = ObjectEditor();
      ASSERT_NE(editor, nullptr);
      ::SendMessageW(editor, EM_SETSEL, 0, -1);
      TypeFrameText(m_frame, L"42");
      ::SendMessageW(editor, EM_SETSEL, 0, -1);
      PressFrameKey(m_frame, 'X', true);
      EXPECT_EQ(GetWindowTextOf(editor), L"");
      PressFrameKey(m_frame, 'V', true);
      PressFrameKey(m_frame, 'V', true);
      EXPECT_EQ(GetWindowTextOf(editor), L"4242");
      EXPECT_EQ(TileSize(), c_tileMapDefaultTileSize);
      PressFrameKey(m_frame, VK_RETURN);
      EXPECT_EQ(ObjectGameMember(6), 4242u);
   }
}
