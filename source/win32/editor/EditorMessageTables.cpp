// The editor window's message tables: the window messages it answers, and
// every message of the component's own set, each with its named handler.

#include "EditorWindow.hpp"

#include <cstddef>

namespace Editor
{
   namespace
   {
      // the rows of the component's table stand in the order of the message
      // set, so that a message finds its row by its number
      template <class Binding, std::size_t count>
      constexpr bool InMessageOrder(const Binding (&table)[count])
      {
         // Each row must carry EDM_BASE plus its index: the first row EDM_BASE, the second
         // EDM_BASE + 1, and so on.
         for (std::size_t i = 0; i < count; ++i)
            if (table[i].message != EDM_BASE + i)
               return false;
         // The count check catches a table that stops short of the set or runs past it: rows for
         // EDM_BASE up to EDM_LAST - 1 number exactly EDM_LAST - EDM_BASE, so EDM_LAST itself is
         // one past the last message.
         return count == EDM_LAST - EDM_BASE;
      }
   }

   // Routes a message to its handler: the component's own set first, then the standard window
   // messages, and DefWindowProcW for everything else.
   LRESULT EditorWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // The editor lookup costs one bounds check and an index, while the window lookup scans its
      // rows.
      MessageHandler handler = EditorMessageHandler(message);
      if (handler == nullptr)
         handler = WindowMessageHandler(message);
      // A message that neither table names, such as WM_NCPAINT, gets the default handling of
      // Windows.
      if (handler == nullptr)
         return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
      // The handler is a member pointer called on this window, and its result becomes the
      // message's result.
      return (this->*handler)(wParam, lParam);
   }

   // A linear scan over 23 rows; the first row with the message gives its handler, and nullptr
   // means the window message is not handled here.
   EditorWindow::MessageHandler EditorWindow::WindowMessageHandler(UINT message)
   {
      // Unlike the editor table, the order of these rows does not matter. WM_COPY, WM_CUT,
      // WM_PASTE, WM_CLEAR and WM_UNDO reach the same handlers as their EDM_ forms.
      static constexpr MessageBinding c_windowMessages[] = {
         { WM_CREATE, &EditorWindow::OnCreate },
         { WM_PAINT, &EditorWindow::OnPaint },
         { WM_ERASEBKGND, &EditorWindow::OnEraseBackground },
         { WM_SIZE, &EditorWindow::OnSize },
         { WM_SETFOCUS, &EditorWindow::OnSetFocus },
         { WM_KILLFOCUS, &EditorWindow::OnKillFocus },
         { WM_GETDLGCODE, &EditorWindow::OnGetDialogCode },
         { WM_LBUTTONDOWN, &EditorWindow::OnLButtonDown },
         { WM_LBUTTONDBLCLK, &EditorWindow::OnLButtonDoubleClick },
         { WM_MOUSEMOVE, &EditorWindow::OnMouseMove },
         { WM_LBUTTONUP, &EditorWindow::OnLButtonUp },
         { WM_MOUSEWHEEL, &EditorWindow::OnMouseWheel },
         { WM_VSCROLL, &EditorWindow::OnVerticalScroll },
         { WM_HSCROLL, &EditorWindow::OnHorizontalScroll },
         { WM_KEYDOWN, &EditorWindow::OnKeyDown },
         { WM_CHAR, &EditorWindow::OnChar },
         { WM_COPY, &EditorWindow::OnCopy },
         { WM_CUT, &EditorWindow::OnCut },
         { WM_PASTE, &EditorWindow::OnPaste },
         { WM_CLEAR, &EditorWindow::OnClear },
         { WM_UNDO, &EditorWindow::OnUndo },
         { WM_GETTEXTLENGTH, &EditorWindow::OnGetTextLength },
         { WM_GETTEXT, &EditorWindow::OnGetText },
      };
      for (const MessageBinding& binding : c_windowMessages)
         if (binding.message == message)
            return binding.handler;
      // A window message without a row; Dispatch then passes it to DefWindowProcW.
      return nullptr;
   }

   // Finds a handler by indexing instead of searching, which the static_assert below makes valid.
   EditorWindow::MessageHandler EditorWindow::EditorMessageHandler(UINT message)
   {
      // The rows are grouped by topic, but the groups must follow the numbering of the set: a new
      // message needs its row at the place its number takes, or the build stops at the
      // static_assert.
      static constexpr MessageBinding c_editorMessages[] = {
         // --- text
         { EDM_GETLENGTH, &EditorWindow::OnGetLength },
         { EDM_GETTEXTRANGE, &EditorWindow::OnGetTextRange },
         { EDM_SETTEXT, &EditorWindow::OnSetText },
         { EDM_CLEARALL, &EditorWindow::OnClearAll },
         { EDM_APPENDTEXT, &EditorWindow::OnAppendText },
         { EDM_INSERTTEXT, &EditorWindow::OnInsertText },
         { EDM_REPLACESEL, &EditorWindow::OnReplaceSelection },
         { EDM_GETCHARAT, &EditorWindow::OnGetCharAt },
         { EDM_GETSTYLEAT, &EditorWindow::OnGetStyleAt },
         // --- caret and selection
         { EDM_GETCURRENTPOS, &EditorWindow::OnGetCurrentPos },
         { EDM_GETANCHOR, &EditorWindow::OnGetAnchor },
         { EDM_SETSEL, &EditorWindow::OnSetSelection },
         { EDM_GOTOPOS, &EditorWindow::OnGoToPos },
         { EDM_SELECTALL, &EditorWindow::OnSelectAll },
         { EDM_GETSELTEXT, &EditorWindow::OnGetSelectedText },
         // --- lines and scrolling
         { EDM_GETLINECOUNT, &EditorWindow::OnGetLineCount },
         { EDM_LINEFROMPOSITION, &EditorWindow::OnLineFromPosition },
         { EDM_POSITIONFROMLINE, &EditorWindow::OnPositionFromLine },
         { EDM_GETLINEENDPOSITION, &EditorWindow::OnGetLineEndPosition },
         { EDM_GETFIRSTVISIBLELINE, &EditorWindow::OnGetFirstVisibleLine },
         { EDM_LINESONSCREEN, &EditorWindow::OnLinesOnScreen },
         { EDM_LINESCROLL, &EditorWindow::OnLineScroll },
         // --- save point, undo history
         { EDM_SETSAVEPOINT, &EditorWindow::OnSetSavePoint },
         { EDM_GETMODIFY, &EditorWindow::OnGetModify },
         { EDM_SETUNDOCOLLECTION, &EditorWindow::OnSetUndoCollection },
         { EDM_GETUNDOCOLLECTION, &EditorWindow::OnGetUndoCollection },
         { EDM_EMPTYUNDOBUFFER, &EditorWindow::OnEmptyUndoBuffer },
         { EDM_BEGINUNDOACTION, &EditorWindow::OnBeginUndoAction },
         { EDM_ENDUNDOACTION, &EditorWindow::OnEndUndoAction },
         { EDM_UNDO, &EditorWindow::OnUndo },
         { EDM_REDO, &EditorWindow::OnRedo },
         { EDM_CANUNDO, &EditorWindow::OnCanUndo },
         { EDM_CANREDO, &EditorWindow::OnCanRedo },
         // --- clipboard
         { EDM_COPY, &EditorWindow::OnCopy },
         { EDM_CUT, &EditorWindow::OnCut },
         { EDM_PASTE, &EditorWindow::OnPaste },
         { EDM_CLEAR, &EditorWindow::OnClear },
         // --- code page, read-only mode, tabs
         { EDM_SETCODEPAGE, &EditorWindow::OnSetCodePage },
         { EDM_GETCODEPAGE, &EditorWindow::OnGetCodePage },
         { EDM_SETREADONLY, &EditorWindow::OnSetReadOnly },
         { EDM_GETREADONLY, &EditorWindow::OnGetReadOnly },
         { EDM_SETTABWIDTH, &EditorWindow::OnSetTabWidth },
         { EDM_GETTABWIDTH, &EditorWindow::OnGetTabWidth },
         { EDM_SETUSETABS, &EditorWindow::OnSetUseTabs },
         { EDM_GETUSETABS, &EditorWindow::OnGetUseTabs },
         // --- markers
         { EDM_MARKERDEFINE, &EditorWindow::OnMarkerDefine },
         { EDM_MARKERSETFORE, &EditorWindow::OnMarkerSetFore },
         { EDM_MARKERSETBACK, &EditorWindow::OnMarkerSetBack },
         { EDM_MARKERADD, &EditorWindow::OnMarkerAdd },
         { EDM_MARKERDELETE, &EditorWindow::OnMarkerDelete },
         { EDM_MARKERDELETEALL, &EditorWindow::OnMarkerDeleteAll },
         { EDM_MARKERGET, &EditorWindow::OnMarkerGet },
         { EDM_MARKERNEXT, &EditorWindow::OnMarkerNext },
         // --- margin and edge
         { EDM_SETMARGINWIDTHN, &EditorWindow::OnSetMarginWidth },
         { EDM_GETMARGINWIDTHN, &EditorWindow::OnGetMarginWidth },
         { EDM_SETEDGECOLUMN, &EditorWindow::OnSetEdgeColumn },
         { EDM_GETEDGECOLUMN, &EditorWindow::OnGetEdgeColumn },
         { EDM_SETEDGEMODE, &EditorWindow::OnSetEdgeMode },
         { EDM_GETEDGEMODE, &EditorWindow::OnGetEdgeMode },
         { EDM_SETEDGECOLOUR, &EditorWindow::OnSetEdgeColour },
         // --- styles
         { EDM_STYLESETFONT, &EditorWindow::OnStyleSetFont },
         { EDM_STYLESETSIZE, &EditorWindow::OnStyleSetSize },
         { EDM_STYLESETFORE, &EditorWindow::OnStyleSetFore },
         { EDM_STYLESETBACK, &EditorWindow::OnStyleSetBack },
         { EDM_STYLESETBOLD, &EditorWindow::OnStyleSetBold },
         { EDM_STYLEGETFORE, &EditorWindow::OnStyleGetFore },
         { EDM_STYLEGETBOLD, &EditorWindow::OnStyleGetBold },
         { EDM_STYLECLEARALL, &EditorWindow::OnStyleClearAll },
         // --- lexer
         { EDM_SETILEXER, &EditorWindow::OnSetLexer },
         { EDM_SETKEYWORDS, &EditorWindow::OnSetKeywords },
         { EDM_COLOURISE, &EditorWindow::OnColourise },
         // --- search
         { EDM_FINDTEXT, &EditorWindow::OnFindText },
         // --- line numbers, context, braces
         { EDM_SETLINENUMBERS, &EditorWindow::OnSetLineNumbers },
         { EDM_GETLINENUMBERS, &EditorWindow::OnGetLineNumbers },
         { EDM_SHOWLINEINCONTEXT, &EditorWindow::OnShowLineInContext },
         { EDM_GETBRACEMATCH, &EditorWindow::OnGetBraceMatch },
      };
      // Checked at compile time, so a missing or misplaced row fails the build instead of sending
      // a message to the wrong handler.
      static_assert(InMessageOrder(c_editorMessages), "one row for each editor message, in the order of the set");
      // A message outside EDM_BASE to EDM_LAST - 1 gives nullptr, so that Dispatch tries the
      // window table next.
      if (message < EDM_BASE || message >= EDM_LAST)
         return nullptr;
      // Within the range, the row at message - EDM_BASE belongs to this message: EDM_BASE + 5
      // finds the sixth row, EDM_INSERTTEXT.
      return c_editorMessages[message - EDM_BASE].handler;
   }
}
