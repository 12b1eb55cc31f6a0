/*
 * Registers the editor's window class, ties one EditorWindow object to each window, and holds the
 * routines that the message handlers share: edits, caret and selection, layout, scrolling, the
 * clipboard and search. Every text change goes through Edit. Edit reads the save point state, runs
 * the change on the selection, and when something changed it restyles the whole document, finds
 * braces again, refreshes the scroll bars, repaints and notifies the parent. Layout measures one
 * line at a time by byte position, using the font of each byte's style, so XFromPosition and
 * PositionFromPoint rebuild that line's boundaries on every call after UpdateFonts has measured
 * the fonts. All scrolling ends in ScrollTo, which clamps the target and then refreshes the scroll
 * bars, the caret and the paint.
 */
#include "EditorWindow.hpp"

#include "CodePageText.hpp"
#include "EditorGeometry.hpp"

#include "toolkit/Gdi.hpp"
#include "toolkit/HandlerFailure.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace Editor
{
   EditorWindow::EditorWindow(HWND hwnd)
      : m_hwnd(hwnd)
   {
      // Resets the default style to the Style member defaults: Courier New at 10 points, black on
      // white, not bold.
      m_style[EDITOR_STYLE_DEFAULT] = Style();
   }

   EditorWindow::~EditorWindow()
   {
      // The lexer is not deleted here; when one is installed it is released through its own
      // Release.
      if (m_lexer != nullptr)
         m_lexer->Release();
   }

   bool EditorWindow::RegisterClass(HINSTANCE instance)
   {
      // No background brush is set, so the class erases nothing and painting has to cover every
      // pixel. CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive at all.
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof(wc);
      // global: programs that load the library create editors with their own instance
      wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
      wc.lpfnWndProc = ClassWindowProc;
      wc.hInstance = instance;
      wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
      wc.lpszClassName = EDITOR_WINDOW_CLASS;
      // RegisterClassExW returns a zero atom on failure, which includes a class of this name that
      // is already registered for the instance.
      return ::RegisterClassExW(&wc) != 0;
   }

   void EditorWindow::UnregisterClass(HINSTANCE instance)
   {
      ::UnregisterClassW(EDITOR_WINDOW_CLASS, instance);
   }

   // The editor keeps a class procedure of its own rather than becoming a
   // Toolkit::Window. Its class is a global class of the component, and any
   // program creates its windows by name, with no create parameter: the
   // window has to make its object at WM_NCCREATE and owns it, whereas a
   // Toolkit::Window is made and owned by an object of the program and found
   // in the create parameters. A Toolkit::Window also enters the toolkit
   // module of the library it is linked into (AppModule), which inside
   // Scintilla.dll would be a second module that no program's loop knows.
   // What the editor shares with the toolkit is its error boundary: the one
   // catch below reports through Toolkit::ReportHandlerFailure, and no C++
   // exception crosses into the window system.
   LRESULT CALLBACK EditorWindow::ClassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      try
      {
         // the window owns its object from WM_NCCREATE to WM_NCDESTROY; the
         // window's user data holds it in between
         if (message == WM_NCCREATE)
         {
            // The object is built first and only then released into the user data, so a throwing
            // allocation stores nothing and the catch below reports it.
            auto owned = std::make_unique<EditorWindow>(hwnd);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owned.release()));
         }
         // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object here and go
         // to DefWindowProcW.
         auto* editor = reinterpret_cast<EditorWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
         if (editor == nullptr)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
         // The user data is cleared before the object is destroyed, so a message that arrives
         // during destruction finds null instead of a freed object.
         if (message == WM_NCDESTROY)
         {
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            // The unique_ptr deletes the object when this scope ends, after DefWindowProcW has
            // handled WM_NCDESTROY.
            const std::unique_ptr<EditorWindow> released(editor);
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
         }
         // Every other message, WM_NCCREATE included, goes through the handler tables.
         return editor->Dispatch(message, wParam, lParam);
      }
      catch (...)
      {
         // Throws from construction, from Dispatch or from any handler all end here, and the
         // message gets whatever result ReportHandlerFailure gives.
         return Toolkit::ReportHandlerFailure(hwnd, message, wParam);
      }
   }

   // ------------------------------------------------------------------ edits

   void EditorWindow::Notify(UINT code)
   {
      // The header can live on the stack because SendMessageW returns only after the parent has
      // handled the notification.
      NMHDR header = {};
      header.hwndFrom = m_hwnd;
      header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd));
      header.code = code;
      const HWND parent = ::GetParent(m_hwnd);
      // A window without a parent sends no notification.
      if (parent != nullptr)
         ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
   }

   void EditorWindow::Colourise()
   {
      // Restyles everything on each call: every byte is reset to style 0, then the lexer, if there
      // is one, writes one style per byte. Without a lexer every byte stays style 0.
      m_styles.assign(m_document.GetLength(), 0);
      // The empty check keeps Lex from being called on a zero-length buffer.
      if (m_lexer != nullptr && !m_styles.empty())
         m_lexer->Lex(m_document.GetText().data(), m_styles.size(), m_styles.data());
   }

   void EditorWindow::AfterEdit(bool atSavePointBefore)
   {
      // Styles are rebuilt before brace matching, because brace matching reads m_styles. Scroll
      // bars come after both, since the line count may have changed.
      Colourise();
      UpdateBraceHighlight();
      UpdateScrollBars();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
      Notify(EDN_MODIFIED);
      const bool atSavePoint = m_document.IsAtSavePoint();
      // Example: at the save point, typing sends EDN_MODIFIED and then EDN_SAVEPOINTLEFT. An undo
      // back to that point sends EDN_MODIFIED and then EDN_SAVEPOINTREACHED.
      if (atSavePoint != atSavePointBefore)
         Notify(atSavePoint ? EDN_SAVEPOINTREACHED : EDN_SAVEPOINTLEFT);
   }

   EditOutcome EditorWindow::Edit(const std::function<EditOutcome()>& edit, bool showCaret)
   {
      // The state is read before the edit runs, so AfterEdit can tell whether the edit crossed the
      // save point.
      const bool atSavePoint = m_document.IsAtSavePoint();
      const EditOutcome outcome = edit();
      if (outcome == EditOutcome::refused)
         Notify(EDN_MODIFYATTEMPTRO);
      // A refused edit, or any other outcome except made, returns with no restyle, repaint or
      // notification apart from the refusal itself.
      if (outcome != EditOutcome::made)
         return outcome;
      AfterEdit(atSavePoint);
      if (showCaret)
         SetSelection(m_selection.Caret(), m_selection.Caret());
      return outcome;
   }

   bool EditorWindow::ReplaceSelection(const std::string& text)
   {
      // Any outcome except a refusal counts as success, so an edit that changed nothing still
      // returns true.
      return Edit([&] { return m_selection.Replace(text); }, true) != EditOutcome::refused;
   }

   bool EditorWindow::TypeCharacters(const std::string& text)
   {
      return Edit([&] { return m_selection.Type(text); }, true) != EditOutcome::refused;
   }

   bool EditorWindow::DeleteSelection()
   {
      return Edit([&] { return m_selection.Delete(); }, true) != EditOutcome::refused;
   }

   bool EditorWindow::Undo()
   {
      // Unlike the edits above, this succeeds only when something was actually undone, so an empty
      // history gives false.
      return Edit([&] { return m_selection.Undo(); }, true) == EditOutcome::made;
   }

   bool EditorWindow::Redo()
   {
      return Edit([&] { return m_selection.Redo(); }, true) == EditOutcome::made;
   }

   bool EditorWindow::Cut()
   {
      // A read-only document, an empty selection or a failed copy all stop the cut before the
      // delete, so text leaves the document only after it is on the clipboard.
      if (m_document.IsReadOnly() || !Copy())
         return false;
      return DeleteSelection();
   }

   // ------------------------------------------------------ caret, selection

   void EditorWindow::SetSelection(std::size_t anchor, std::size_t caret, bool ensureVisible)
   {
      m_selection.Set(anchor, caret);
      // The caret's x is taken here, so vertical moves that follow keep this column.
      m_caretX = XFromPosition(m_selection.Caret());
      // Scrolling comes before UpdateCaret, so the caret is placed against the new first line and
      // offset.
      if (ensureVisible)
         EnsureCaretVisible();
      UpdateCaret();
      UpdateBraceHighlight();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
   }

   void EditorWindow::UpdateBraceHighlight()
   {
      // Both ends are reset first, so a non-empty selection, or no brace near the caret, clears
      // the highlight.
      m_brace = m_braceMatch = -1;
      if (!m_selection.IsEmpty())
         return;
      const std::size_t caret = m_selection.Caret();
      // The byte at the caret is tried first, then the byte before it; at position 0 the same byte
      // is tried twice. Example: in "(a)" with the caret at 3, if position 3 gives no match,
      // position 2 (the ')') pairs with 0.
      for (const std::size_t pos : { caret, caret > 0 ? caret - 1 : caret })
      {
         const long long match = m_document.MatchingBrace(pos, &m_styles);
         if (match >= 0)
         {
            m_brace = static_cast<long long>(pos);
            m_braceMatch = match;
            return;
         }
      }
   }

   void EditorWindow::MoveCaret(std::size_t pos, bool extend)
   {
      // With extend the anchor stays put, so shift-moves and drags grow the selection from where
      // it began. Without extend both ends land on pos.
      SetSelection(extend ? m_selection.Anchor() : pos, pos);
   }

   void EditorWindow::EnsureCaretVisible()
   {
      const std::size_t line = m_document.LineFromPosition(m_selection.Caret());
      long long first = static_cast<long long>(m_firstLine);
      // At least one line, so a window shorter than one line still scrolls the caret's line to the
      // top.
      const int onScreen = std::max(1, LinesOnScreen());
      if (static_cast<long long>(line) < first)
         first = static_cast<long long>(line);
      else if (static_cast<long long>(line) >= first + onScreen)
         first = static_cast<long long>(line) - onScreen + 1;

      RECT client;
      ::GetClientRect(m_hwnd, &client);
      const int textWidth = std::max(1, static_cast<int>(client.right) - TextLeft());
      const int x = XFromPosition(m_selection.Caret());
      int xOffset = m_xOffset;
      // Left of the view, the caret is placed a quarter of the text width in. Within one space of
      // the right edge, it is placed a quarter from the right. Example: width 400, offset 0, x 500
      // gives offset 500 - 400 + 100 = 200, so the caret shows at 300.
      if (x < xOffset)
         xOffset = std::max(0, x - textWidth / 4);
      else if (x >= xOffset + textWidth - m_spaceWidth)
         xOffset = x - textWidth + textWidth / 4;
      ScrollTo(first, xOffset);
   }

   void EditorWindow::UpdateCaret()
   {
      // Only the focused window has a caret (OnSetFocus creates it), so without focus there is
      // nothing to move.
      if (!m_hasFocus)
         return;
      const std::size_t line = m_document.LineFromPosition(m_selection.Caret());
      const int x = TextLeft() + XFromPosition(m_selection.Caret()) - m_xOffset;
      // y is negative when the caret's line is above the first visible line.
      const int y = (static_cast<int>(line) - static_cast<int>(m_firstLine)) * LineHeight();
      ::SetCaretPos(x, y);
   }

   // ----------------------------------------------------------------- layout

   void EditorWindow::UpdateFonts()
   {
      // Measures only while m_fontsValid is false; after that, later calls return at once.
      if (m_fontsValid)
         return;
      // one line height for all: the tallest font among the styles in use
      const Toolkit::ClientDC client(m_hwnd);
      const HDC dc = client.Get();
      // The font cache is cleared with the DC's vertical resolution before any style's font is
      // taken from it.
      m_fonts.Clear(::GetDeviceCaps(dc, LOGPIXELSY));
      m_fontsValid = true;
      int height = 0;
      for (int i = 0; i < EDITOR_STYLE_COUNT; ++i)
      {
         // Each style's font is selected in turn, and SelectedObject restores the DC's previous
         // font at the end of each pass.
         const Toolkit::SelectedObject font(dc, FontOfStyle(i));
         TEXTMETRICW metrics;
         ::GetTextMetricsW(dc, &metrics);
         height = std::max(height, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
         if (i == EDITOR_STYLE_DEFAULT)
         {
            SIZE size;
            ::GetTextExtentPoint32W(dc, L" ", 1, &size);
            // Space and digit widths come from the default style only. The space width sets tab
            // stops and the caret's right-edge slack; the digit width sets the line number margin.
            m_spaceWidth = std::max(1, static_cast<int>(size.cx));
            ::GetTextExtentPoint32W(dc, L"0", 1, &size);
            m_digitWidth = std::max(1, static_cast<int>(size.cx));
         }
      }
      m_lineHeight = std::max(1, height);
   }

   HFONT EditorWindow::FontOfStyle(int style)
   {
      // A style number out of range falls back to the default style instead of indexing past
      // m_style.
      if (style < 0 || style >= EDITOR_STYLE_COUNT)
         style = EDITOR_STYLE_DEFAULT;
      const Style& s = m_style[style];
      return m_fonts.Get(s.font, s.size, s.bold);
   }

   int EditorWindow::LineNumberWidth() const
   {
      return m_lineNumbers ? LineNumberMarginWidth(m_document.GetLineCount(), m_digitWidth) : 0;
   }

   int EditorWindow::LinesOnScreen() const
   {
      RECT client;
      ::GetClientRect(m_hwnd, &client);
      // Only whole lines count. Example: a client area 250 high with 16-pixel lines gives 15.
      return std::max(0, static_cast<int>(client.bottom) / m_lineHeight);
   }

   void EditorWindow::LayoutLine(HDC dc, std::size_t line, std::vector<std::size_t>& positions, std::vector<int>& xs)
   {
      // The vectors end one entry longer than the line has characters: the last entry is the line
      // end and the line's total width.
      positions.clear();
      xs.clear();
      const std::size_t start = m_document.PositionFromLine(line);
      const std::size_t end = m_document.LineEndPosition(line);
      const std::string& text = m_document.GetText();
      int x = 0;
      int currentStyle = -1;
      // the font of the style being measured; the DC's own comes back at the end
      std::optional<Toolkit::SelectedObject> font;
      std::size_t pos = start;
      while (pos < end)
      {
         positions.push_back(pos);
         xs.push_back(x);
         // A multibyte character advances as a whole, clamped to the line end so no character is
         // measured past it.
         const std::size_t next = std::min(m_document.NextCharPosition(pos), end);
         if (text[pos] == '\t')
         {
            const int tab = std::max(1, m_tabWidth * m_spaceWidth);
            // Tabs jump to the next multiple of tab width times space width. Example: with 8 and
            // 8, x 10 becomes 64 and x 64 becomes 128.
            x = (x / tab + 1) * tab;
         }
         else
         {
            // A byte without a style entry is measured as style 0.
            const int style = pos < m_styles.size() ? m_styles[pos] : 0;
            if (style != currentStyle)
            {
               // The font is selected again only when the style changes, so a run of one style is
               // selected once.
               font.emplace(dc, FontOfStyle(style));
               currentStyle = style;
            }
            // Each character is converted through the document's code page and measured on its
            // own, so the widths of the characters are simply summed.
            const std::wstring wide = ToWide(text.substr(pos, next - pos));
            SIZE size = {};
            ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            x += size.cx;
         }
         pos = next;
      }
      positions.push_back(end);
      xs.push_back(x);
   }

   int EditorWindow::XFromPosition(std::size_t pos)
   {
      // Returns the x of the first boundary at or past pos, so a position inside a multibyte
      // character maps to the next character's start. If there is no such boundary, it returns the
      // line's width. The layout is rebuilt on every call.
      UpdateFonts();
      const std::size_t line = m_document.LineFromPosition(pos);
      std::vector<std::size_t> positions;
      std::vector<int> xs;
      LayoutLine(Toolkit::ClientDC(m_hwnd).Get(), line, positions, xs);
      for (std::size_t i = 0; i < positions.size(); ++i)
         if (positions[i] >= pos)
            return xs[i];
      return xs.back();
   }

   std::size_t EditorWindow::PositionFromPoint(int x, int y)
   {
      UpdateFonts();
      // A y above the client area counts as the line before the first visible one; both cases are
      // then clamped to the document's lines.
      long long line = static_cast<long long>(m_firstLine) + (y < 0 ? -1 : y / m_lineHeight);
      line = std::clamp<long long>(line, 0, static_cast<long long>(m_document.GetLineCount()) - 1);
      // textX is in text coordinates: the margin is taken off and the horizontal scroll is added
      // back.
      const int textX = x - TextLeft() + m_xOffset;
      std::vector<std::size_t> positions;
      std::vector<int> xs;
      LayoutLine(Toolkit::ClientDC(m_hwnd).Get(), static_cast<std::size_t>(line), positions, xs);
      // the nearest character boundary
      for (std::size_t i = 0; i + 1 < positions.size(); ++i)
         if (textX < (xs[i] + xs[i + 1]) / 2)
            return positions[i];
      // Past the middle of the last character, the point maps to the line end. Example: positions
      // 10, 11, 12 at x 0, 8, 16 map x 3 to 10, x 5 to 11 and x 20 to 12.
      return positions.back();
   }

   void EditorWindow::UpdateScrollBars()
   {
      UpdateFonts();
      SCROLLINFO info = {};
      info.cbSize = sizeof(info);
      // SIF_DISABLENOSCROLL greys out a bar that cannot scroll instead of hiding it, so the client
      // area keeps its size.
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
      info.nMin = 0;
      // The range runs one page past the last line, so the last line can scroll to the top.
      // Example: 100 lines with 20 on screen give range 0..118 and page 20, so the top line
      // reaches 99.
      info.nMax = static_cast<int>(m_document.GetLineCount()) - 1 + std::max(0, LinesOnScreen() - 1);
      info.nPage = static_cast<UINT>(std::max(1, LinesOnScreen()));
      info.nPos = static_cast<int>(m_firstLine);
      ::SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);

      RECT client;
      ::GetClientRect(m_hwnd, &client);
      // The text's width is not known, so the horizontal range is at least 2000 pixels and grows
      // to keep the current view inside it.
      info.nMax = std::max(2000, m_xOffset + static_cast<int>(client.right));
      info.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.right) - TextLeft()));
      info.nPos = m_xOffset;
      ::SetScrollInfo(m_hwnd, SB_HORZ, &info, TRUE);
   }

   void EditorWindow::ScrollTo(long long firstLine, int xOffset)
   {
      const long long maxFirst = static_cast<long long>(m_document.GetLineCount()) - 1;
      // std::clamp needs its low bound at or below its high bound; the max keeps that true even
      // for a line count of 0.
      firstLine = std::clamp<long long>(firstLine, 0, std::max<long long>(0, maxFirst));
      xOffset = std::max(0, xOffset);
      // An unchanged position returns before the scroll bars, the caret or the paint are touched.
      if (static_cast<std::size_t>(firstLine) == m_firstLine && xOffset == m_xOffset)
         return;
      m_firstLine = static_cast<std::size_t>(firstLine);
      m_xOffset = xOffset;
      UpdateScrollBars();
      UpdateCaret();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
   }

   // -------------------------------------------------------------- clipboard

   std::wstring EditorWindow::ToWide(const std::string& bytes) const
   {
      return BytesToWide(m_document.GetCodePage(), bytes);
   }

   std::string EditorWindow::FromWide(const std::wstring& text) const
   {
      return WideToBytes(m_document.GetCodePage(), text);
   }

   bool EditorWindow::Copy()
   {
      // With nothing selected the clipboard is left untouched.
      if (m_selection.IsEmpty())
         return false;
      // The text is converted to UTF-16 before the clipboard is opened, so the clipboard is held
      // only while the data is stored.
      const std::wstring wide = ToWide(m_document.GetRange(m_selection.Start(), m_selection.End()));
      if (!::OpenClipboard(m_hwnd))
         return false;
      ::EmptyClipboard();
      // The size includes room for the terminating null, which the memcpy copies too.
      HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
      bool done = false;
      if (memory != nullptr)
      {
         void* data = ::GlobalLock(memory);
         std::memcpy(data, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
         ::GlobalUnlock(memory);
         done = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
         // Once SetClipboardData succeeds the clipboard owns the memory; only a failure leaves it
         // to be freed here.
         if (!done)
            ::GlobalFree(memory);
      }
      ::CloseClipboard();
      return done;
   }

   bool EditorWindow::Paste()
   {
      if (!::OpenClipboard(m_hwnd))
         return false;
      std::wstring wide;
      HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
      if (memory != nullptr)
      {
         const auto* data = static_cast<const wchar_t*>(::GlobalLock(memory));
         if (data != nullptr)
         {
            // never past the block the clipboard handed out
            const std::size_t limit = ::GlobalSize(memory) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < limit && data[length] != L'\0')
               ++length;
            wide.assign(data, length);
            ::GlobalUnlock(memory);
         }
      }
      ::CloseClipboard();
      // No Unicode text on the clipboard counts as a failed paste.
      if (memory == nullptr)
         return false;
      // The text is converted back to the document's code page and replaces the selection as one
      // edit.
      return ReplaceSelection(FromWide(wide));
   }

   long long EditorWindow::Find(WPARAM flags, EditorFindText& find) const
   {
      // A null text finds nothing.
      if (find.text == nullptr)
         return -1;
      const std::string needle = find.text;
      const long long found = m_document.Find(needle, find.start, find.end, (flags & EDITOR_FIND_MATCHCASE) != 0,
         (flags & EDITOR_FIND_WHOLEWORD) != 0);
      if (found >= 0)
      {
         find.foundStart = static_cast<std::size_t>(found);
         // The match ends at its start plus the needle's length in bytes, and the return value is
         // the start or -1.
         find.foundEnd = find.foundStart + needle.size();
      }
      return found;
   }
}
