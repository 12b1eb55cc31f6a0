// The edit list and the property list against a parent that answers the end
// of an edit as the test says: refused texts keep the editor open on Enter,
// focus loss always closes, and the answers decide what is written.
#include "EditListViewCtrl.hpp"
#include "PropertyListCtrl.hpp"
#include "WindowDriver.hpp"
#include "toolkit/Window.hpp"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace
{
   // Drains every queued message without waiting, so what a click or key posted has been handled
   // before the checks run; it returns as soon as the queue is empty.
   void Pump()
   {
      MSG message;
      while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      {
         ::TranslateMessage(&message);
         ::DispatchMessageW(&message);
      }
   }

   // answers the end of an edit with endAnswer, reflects everything else
   class AnsweringParent : public Toolkit::Window
   {
   public:
      HWND Create()
      {
         RegisterWindowClass(L"GxAnsweringParent", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
         Toolkit::CreateArgs args;
         args.title = L"edit controls";
         args.rect = RECT{ 0, 0, 500, 300 };
         return Toolkit::Window::Create(L"GxAnsweringParent", args);
      }

      // The value returned for LVN_ENDLABELEDITW; the tests expect 0 to keep the editor open on
      // Enter, 1 to write the text into the cell and any other non-zero value to close without
      // writing.
      LRESULT endAnswer = 1;
      std::vector<std::wstring> endTexts;
      int beginCount = 0;

   protected:
      LRESULT OnNotify(NMHDR& header) override
      {
         if (header.code == LVN_ENDLABELEDITW)
         {
            auto info = reinterpret_cast<NMLVDISPINFOW*>(&header);
            // A null pszText is stored as an empty string, so the vector gets exactly one entry
            // per end notification.
            endTexts.push_back(info->item.pszText != nullptr ? info->item.pszText : L"");
            return endAnswer;
         }
         if (header.code == LVN_BEGINLABELEDITW)
            ++beginCount;
         return Toolkit::Window::OnNotify(header);
      }
   };

   // Records each OnUpdatedValue call as "row/column=text", e.g. "2/1=42", so a whole sequence of
   // updates compares as one vector.
   class Callback : public IEditListViewCallback
   {
   public:
      void OnUpdatedValue(int row, int column, const std::wstring& text) override
      {
         updates.push_back(std::to_wstring(row) + L"/" + std::to_wstring(column) + L"=" + text);
      }
      std::vector<std::wstring> updates;
   };

   class EditControlsTest : public testing::Test
   {
   protected:
      void SetUp() override
      {
         // The list-view class is registered by InitCommonControlsEx here, before MakeEditList
         // creates the list.
         INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_LISTVIEW_CLASSES };
         ::InitCommonControlsEx(&controls);
         ASSERT_NE(m_parent.Create(), nullptr);
         ::ShowWindow(m_parent.GetHandle(), SW_SHOWNORMAL);
      }

      // three columns of width 60, 80 and 100, four rows "r<row>c<column>"
      void MakeEditList()
      {
         ASSERT_NE(m_list.Create(m_parent.GetHandle(), RECT{ 0, 0, 400, 200 },
                      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS),
            nullptr);
         HWND list = m_list.GetHandle();
         ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
         // Columns then span x 0 to 59, 60 to 139 and 140 to 239, so clicks at x 30, 100 and 200
         // fall into columns 0, 1 and 2, and x 390 lies right of the last column.
         const int widths[] = { 60, 80, 100 };
         for (int column = 0; column < 3; ++column)
         {
            LVCOLUMNW lvColumn = {};
            lvColumn.mask = LVCF_TEXT | LVCF_WIDTH;
            lvColumn.pszText = const_cast<wchar_t*>(L"c");
            lvColumn.cx = widths[column];
            ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&lvColumn));
         }
         for (int row = 0; row < 4; ++row)
         {
            for (int column = 0; column < 3; ++column)
            {
               std::wstring text = L"r" + std::to_wstring(row) + L"c" + std::to_wstring(column);
               LVITEMW item = {};
               item.mask = LVIF_TEXT;
               item.iItem = row;
               item.iSubItem = column;
               // pszText points into this iteration's string, which lives until the SendMessageW
               // below has used it; column 0 inserts the row and the other columns set its subitem
               // texts.
               item.pszText = text.data();
               ::SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row,
                  reinterpret_cast<LPARAM>(&item));
            }
         }
         // Init hands the list the callback that receives OnUpdatedValue when a reflected end of
         // edit is accepted.
         m_list.Init(&m_callback);
      }

      void ClickCell(int row, int x)
      {
         RECT bounds = {};
         // For LVM_GETITEMRECT the left member carries the kind of rectangle in; the call replaces
         // it with the row's bounds, whose vertical middle is where the click lands.
         bounds.left = LVIR_BOUNDS;
         ::SendMessageW(m_list.GetHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
         ::SendMessageW(m_list.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (bounds.top + bounds.bottom) / 2));
         Pump();
      }

      HWND Editor() { return FindChildOfClass(m_list.GetHandle(), L"GxEditListInplaceEdit"); }

      void Enter(HWND edit, const wchar_t* text)
      {
         ::SetWindowTextW(edit, text);
         ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
         Pump();
      }

      // Starting from -1 with LVNI_SELECTED returns the first selected row, or -1 when none is
      // selected.
      int Selected() { return static_cast<int>(::SendMessageW(m_list.GetHandle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }

      AnsweringParent m_parent;
      EditListViewCtrl m_list;
      Callback m_callback;
   };

   TEST_F(EditControlsTest, EditListCountsColumnsAndChecksBounds)
   {
      MakeEditList();
      EXPECT_EQ(m_list.GetColumnCount(), 3);
      m_list.SetColumnEditable(2);
      EXPECT_TRUE(m_list.IsColumnEditable(2));
      EXPECT_FALSE(m_list.IsColumnEditable(0));
      // Index 3 is one past the three columns, so the bounds check throws.
      EXPECT_THROW(m_list.SetColumnEditable(3), std::out_of_range);
   }

   TEST_F(EditControlsTest, EditListClickRules)
   {
      MakeEditList();
      m_list.SetColumnEditable(1);

      // a non-editable column other than 0 leaves the selection alone
      ClickCell(2, 200);
      EXPECT_EQ(Editor(), nullptr);
      EXPECT_EQ(Selected(), -1);
      // column 0 of a single-selection list selects
      ClickCell(2, 30);
      EXPECT_EQ(Editor(), nullptr);
      EXPECT_EQ(Selected(), 2);
      // right of the last column and below the last row: nothing at all
      int begins = m_parent.beginCount;
      // x 390 is past column 2's right edge at 240, and y 190 is expected to lie below the fourth
      // row; neither click may begin an edit or move the selection off row 2.
      ClickCell(1, 390);
      ::SendMessageW(m_list.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 190));
      Pump();
      EXPECT_EQ(m_parent.beginCount, begins);
      EXPECT_EQ(Selected(), 2);

      // an editable cell: the editor starts with the cell's text, over the cell
      ClickCell(1, 100);
      HWND edit = Editor();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(Selected(), 1);
      wchar_t text[64] = {};
      ::GetWindowTextW(edit, text, 64);
      EXPECT_STREQ(text, L"r1c1");
      RECT rect = {};
      ::GetWindowRect(edit, &rect);
      ::MapWindowPoints(nullptr, m_list.GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
      // Column 1 runs from x 60 to 140; the editor is expected 3 pixels in from its left edge and
      // flush with its right edge.
      EXPECT_EQ(rect.left, 63);
      EXPECT_EQ(rect.right, 140);
   }

   TEST_F(EditControlsTest, EditListCommitAnswers)
   {
      MakeEditList();
      m_list.SetColumnEditable(1);
      m_list.SetColumnEditable(2);

      // 0 refuses: Enter keeps the editor with the typed text
      m_parent.endAnswer = 0;
      ClickCell(0, 100);
      HWND edit = Editor();
      ASSERT_NE(edit, nullptr);
      Enter(edit, L"typed");
      // With the answer 0 the same editor window is still open after Enter and still holds the
      // refused text.
      EXPECT_EQ(Editor(), edit);
      wchar_t text[64] = {};
      ::GetWindowTextW(edit, text, 64);
      EXPECT_STREQ(text, L"typed");
      // Escape closes without a commit
      size_t commits = m_parent.endTexts.size();
      ::SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
      Pump();
      EXPECT_EQ(Editor(), nullptr);
      // Escape sends no end notification to the parent, so the count of end texts is unchanged.
      EXPECT_EQ(m_parent.endTexts.size(), commits);
      EXPECT_EQ(m_list.GetOpenEditor(), nullptr);

      // focus loss commits and closes even when refused
      ClickCell(0, 100);
      edit = Editor();
      ASSERT_NE(edit, nullptr);
      ::SetWindowTextW(edit, L"lost");
      ::SetFocus(m_parent.GetHandle());
      Pump();
      EXPECT_EQ(Editor(), nullptr);
      EXPECT_EQ(m_parent.endTexts.back(), L"lost");
      // The parent saw "lost" but answered 0, so the cell keeps its original text although the
      // editor closed.
      EXPECT_EQ(GetListCellText(m_list.GetHandle(), 0, 1), L"r0c1");

      // 1 accepts and writes the cell
      m_parent.endAnswer = 1;
      ClickCell(3, 100);
      Enter(Editor(), L"one");
      EXPECT_EQ(Editor(), nullptr);
      EXPECT_EQ(GetListCellText(m_list.GetHandle(), 3, 1), L"one");

      // any other non-zero accepts without writing
      m_parent.endAnswer = 2;
      ClickCell(3, 200);
      Enter(Editor(), L"two");
      EXPECT_EQ(Editor(), nullptr);
      // Answer 2 closes the editor and the parent saw "two", yet the cell keeps "r3c2".
      EXPECT_EQ(GetListCellText(m_list.GetHandle(), 3, 2), L"r3c2");
      EXPECT_EQ(m_parent.endTexts.back(), L"two");
   }

   TEST_F(EditControlsTest, EditListReflectedEndGoesToTheCallback)
   {
      MakeEditList();
      m_list.SetColumnEditable(1);
      // the parent leaves the end of an edit to the list
      NMLVDISPINFOW info = {};
      info.hdr.hwndFrom = m_list.GetHandle();
      info.hdr.code = LVN_ENDLABELEDITW;
      info.item.iItem = 2;
      info.item.iSubItem = 1;
      wchar_t text[] = L"42";
      info.item.pszText = text;
      // Sending the reflected message straight to the list makes it handle the end of edit as if
      // the parent had passed it on; for row 2 it calls back with "2/1=42" and returns 1.
      EXPECT_EQ(::SendMessageW(m_list.GetHandle(), Toolkit::c_reflectedNotifyMessage, 0, reinterpret_cast<LPARAM>(&info)), 1);
      EXPECT_EQ(m_callback.updates, std::vector<std::wstring>{ L"2/1=42" });
      info.item.iItem = -1;
      // With iItem -1 the list returns 0 and makes no callback, leaving the single earlier update.
      EXPECT_EQ(::SendMessageW(m_list.GetHandle(), Toolkit::c_reflectedNotifyMessage, 0, reinterpret_cast<LPARAM>(&info)), 0);
      EXPECT_EQ(m_callback.updates.size(), 1u);
   }

   // Both tables end with an entry whose id is -1, where the loops in the property list test stop
   // without adding it.
   const PropertyList::PropertyGroupEntry c_groups[] = { { 0, L"Group", 1 }, { -1, nullptr, 0 } };
   // The second item's editor kind is 1, which the test treats as neither text nor custom, so
   // BeginEdit on its row opens no editor.
   const PropertyList::PropertyItemEntry c_items[] = {
      { 0, 0, PropertyList::editorText, nullptr, L"first", L"" },
      { 1, 0, 1, nullptr, L"fixed", L"" },
      { -1, -1, PropertyList::editorText, nullptr, nullptr, nullptr },
   };

   TEST_F(EditControlsTest, PropertyListRefusedTextStaysAndDefaultStorage)
   {
      PropertyListCtrl list;
      ASSERT_NE(list.Create(m_parent.GetHandle(), RECT{ 0, 0, 300, 200 }), nullptr);
      for (const auto* group = c_groups; group->id != -1; ++group)
         list.AddGroup(group->id, *group);
      for (const auto* item = c_items; item->id != -1; ++item)
         list.AddItem(item->id, *item);
      list.Init();
      // Three rows for one group and its two items; row 3 is past the end, so BeginEdit throws
      // std::invalid_argument.
      ASSERT_EQ(list.GetRowCount(), 3);
      EXPECT_THROW(list.BeginEdit(3), std::invalid_argument);

      m_parent.endAnswer = 0;
      // Pump runs the queued messages before the editor is looked up among the list's children.
      list.BeginEdit(1);
      Pump();
      HWND edit = FindChildOfClass(list.GetHandle(), L"GxPropertyListEdit");
      ASSERT_NE(edit, nullptr);
      // the default storage starts empty
      wchar_t text[64] = L"x";
      ::GetWindowTextW(edit, text, 64);
      EXPECT_STREQ(text, L"");
      Enter(edit, L"refused");
      // Answer 0 keeps the same editor window open after Enter.
      EXPECT_EQ(FindChildOfClass(list.GetHandle(), L"GxPropertyListEdit"), edit);

      m_parent.endAnswer = 1;
      Enter(edit, L"kept");
      EXPECT_EQ(FindChildOfClass(list.GetHandle(), L"GxPropertyListEdit"), nullptr);
      EXPECT_EQ(list.GetCurrentEditor(), nullptr);
      // Reopening row 1 shows the text accepted before, so the default storage kept it.
      list.BeginEdit(1);
      Pump();
      edit = FindChildOfClass(list.GetHandle(), L"GxPropertyListEdit");
      ASSERT_NE(edit, nullptr);
      ::GetWindowTextW(edit, text, 64);
      EXPECT_STREQ(text, L"kept");
      ::SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
      Pump();

      // an item whose editor kind is neither text nor custom opens none
      list.BeginEdit(2);
      Pump();
      EXPECT_EQ(FindChildOfClass(list.GetHandle(), L"GxPropertyListEdit"), nullptr);
   }
}
