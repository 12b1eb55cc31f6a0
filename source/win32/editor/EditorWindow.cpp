#include "EditorWindow.hpp"

#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Editor
{
   namespace
   {
      const COLORREF c_selectionBack = RGB(192, 208, 240);
      const COLORREF c_marginBack = RGB(232, 232, 232);

      bool IsWordByte(char c)
      {
         const unsigned char u = static_cast<unsigned char>(c);
         return std::isalnum(u) || c == '_' || u >= 0x80;
      }

      char LowerByte(char c)
      {
         return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
   }

   EditorWindow::EditorWindow(HWND hwnd)
      : m_hwnd(hwnd)
   {
      m_style[EDITOR_STYLE_DEFAULT] = Style();
   }

   EditorWindow::~EditorWindow()
   {
      if (m_lexer != nullptr)
         m_lexer->Release();
      for (auto& style : m_style)
         if (style.handle != nullptr)
            ::DeleteObject(style.handle);
   }

   bool EditorWindow::RegisterClass(HINSTANCE instance)
   {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof(wc);
      // global: programs that load the library create editors with their own instance
      wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
      wc.lpfnWndProc = StaticWindowProc;
      wc.hInstance = instance;
      wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
      wc.lpszClassName = EDITOR_WINDOW_CLASS;
      return ::RegisterClassExW(&wc) != 0;
   }

   void EditorWindow::UnregisterClass(HINSTANCE instance)
   {
      ::UnregisterClassW(EDITOR_WINDOW_CLASS, instance);
   }

   LRESULT CALLBACK EditorWindow::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      auto* editor = reinterpret_cast<EditorWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      if (editor == nullptr)
      {
         if (message != WM_NCCREATE)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
         editor = new EditorWindow(hwnd);
         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
      }
      if (message == WM_NCDESTROY)
      {
         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
         delete editor;
         return ::DefWindowProcW(hwnd, message, wParam, lParam);
      }
      return editor->WindowProc(message, wParam, lParam);
   }

   // ------------------------------------------------------------------ edits

   void EditorWindow::Notify(UINT code)
   {
      NMHDR header = {};
      header.hwndFrom = m_hwnd;
      header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hwnd));
      header.code = code;
      const HWND parent = ::GetParent(m_hwnd);
      if (parent != nullptr)
         ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
   }

   void EditorWindow::Colourise()
   {
      m_styles.assign(m_document.GetLength(), 0);
      if (m_lexer != nullptr && !m_styles.empty())
         m_lexer->Lex(m_document.GetText().data(), m_styles.size(), m_styles.data());
   }

   void EditorWindow::AfterEdit(bool atSavePointBefore)
   {
      Colourise();
      m_caret = std::min(m_caret, m_document.GetLength());
      m_anchor = std::min(m_anchor, m_document.GetLength());
      UpdateScrollBars();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
      Notify(EDN_MODIFIED);
      const bool atSavePoint = m_document.IsAtSavePoint();
      if (atSavePoint != atSavePointBefore)
         Notify(atSavePoint ? EDN_SAVEPOINTREACHED : EDN_SAVEPOINTLEFT);
   }

   bool EditorWindow::ReplaceSelection(const std::string& text)
   {
      if (m_document.IsReadOnly())
      {
         Notify(EDN_MODIFYATTEMPTRO);
         return false;
      }
      const bool atSavePoint = m_document.IsAtSavePoint();
      const std::size_t start = SelectionStart();
      m_document.BeginUndoAction();
      m_document.DeleteRange(start, SelectionEnd() - start);
      m_document.InsertText(start, text);
      m_document.EndUndoAction();
      m_caret = m_anchor = start + text.size();
      AfterEdit(atSavePoint);
      SetSelection(m_caret, m_caret);
      return true;
   }

   bool EditorWindow::TypeCharacters(const std::string& text)
   {
      if (SelectionStart() != SelectionEnd() || m_document.IsReadOnly())
         return ReplaceSelection(text);
      const bool atSavePoint = m_document.IsAtSavePoint();
      m_document.TypeText(m_caret, text);
      m_caret = m_anchor = m_caret + text.size();
      AfterEdit(atSavePoint);
      SetSelection(m_caret, m_caret);
      return true;
   }

   bool EditorWindow::DeleteSelection()
   {
      if (SelectionStart() == SelectionEnd())
         return true;
      return ReplaceSelection(std::string());
   }

   // ------------------------------------------------------ caret, selection

   void EditorWindow::SetSelection(std::size_t anchor, std::size_t caret, bool ensureVisible)
   {
      m_anchor = std::min(anchor, m_document.GetLength());
      m_caret = std::min(caret, m_document.GetLength());
      m_caretX = XFromPosition(m_caret);
      if (ensureVisible)
         EnsureCaretVisible();
      UpdateCaret();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
   }

   void EditorWindow::MoveCaret(std::size_t pos, bool extend)
   {
      SetSelection(extend ? m_anchor : pos, pos);
   }

   std::size_t EditorWindow::WordStep(std::size_t pos, bool forward) const
   {
      const std::string& text = m_document.GetText();
      if (forward)
      {
         if (pos < text.size() && IsWordByte(text[pos]))
            while (pos < text.size() && IsWordByte(text[pos]))
               ++pos;
         else if (pos < text.size())
            pos = m_document.NextCharPosition(pos);
         while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
         return pos;
      }
      while (pos > 0 && (text[pos - 1] == ' ' || text[pos - 1] == '\t'))
         --pos;
      if (pos > 0 && IsWordByte(text[pos - 1]))
         while (pos > 0 && IsWordByte(text[pos - 1]))
            --pos;
      else
         pos = m_document.PreviousCharPosition(pos);
      return pos;
   }

   void EditorWindow::EnsureCaretVisible()
   {
      const std::size_t line = m_document.LineFromPosition(m_caret);
      long long first = static_cast<long long>(m_firstLine);
      const int onScreen = std::max(1, LinesOnScreen());
      if (static_cast<long long>(line) < first)
         first = static_cast<long long>(line);
      else if (static_cast<long long>(line) >= first + onScreen)
         first = static_cast<long long>(line) - onScreen + 1;

      RECT client;
      ::GetClientRect(m_hwnd, &client);
      const int textWidth = std::max(1, static_cast<int>(client.right) - TextLeft());
      const int x = XFromPosition(m_caret);
      int xOffset = m_xOffset;
      if (x < xOffset)
         xOffset = std::max(0, x - textWidth / 4);
      else if (x >= xOffset + textWidth - m_spaceWidth)
         xOffset = x - textWidth + textWidth / 4;
      ScrollTo(first, xOffset);
   }

   void EditorWindow::UpdateCaret()
   {
      if (!m_hasFocus)
         return;
      const std::size_t line = m_document.LineFromPosition(m_caret);
      const int x = TextLeft() + XFromPosition(m_caret) - m_xOffset;
      const int y = (static_cast<int>(line) - static_cast<int>(m_firstLine)) * LineHeight();
      ::SetCaretPos(x, y);
   }

   // ----------------------------------------------------------------- layout

   void EditorWindow::UpdateFonts()
   {
      if (m_fontsValid)
         return;
      for (auto& style : m_style)
         if (style.handle != nullptr)
         {
            ::DeleteObject(style.handle);
            style.handle = nullptr;
         }
      m_fontsValid = true;

      // one line height for all: the tallest font among the styles in use
      HDC dc = ::GetDC(m_hwnd);
      int height = 0;
      for (int i = 0; i < EDITOR_STYLE_COUNT; ++i)
      {
         HGDIOBJ old = ::SelectObject(dc, FontOfStyle(i));
         TEXTMETRICW metrics;
         ::GetTextMetricsW(dc, &metrics);
         height = std::max(height, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
         if (i == EDITOR_STYLE_DEFAULT)
         {
            SIZE size;
            ::GetTextExtentPoint32W(dc, L" ", 1, &size);
            m_spaceWidth = std::max(1, static_cast<int>(size.cx));
         }
         ::SelectObject(dc, old);
      }
      ::ReleaseDC(m_hwnd, dc);
      m_lineHeight = std::max(1, height);
   }

   HFONT EditorWindow::FontOfStyle(int style)
   {
      if (style < 0 || style >= EDITOR_STYLE_COUNT)
         style = EDITOR_STYLE_DEFAULT;
      Style& s = m_style[style];
      if (s.handle == nullptr)
      {
         HDC dc = ::GetDC(m_hwnd);
         const int height = -::MulDiv(s.size, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
         ::ReleaseDC(m_hwnd, dc);
         // style fonts are equal more often than not: share the handle
         for (const Style& other : m_style)
            if (&other != &s && other.handle != nullptr && other.font == s.font && other.size == s.size &&
                other.bold == s.bold)
            {
               LOGFONTW logFont;
               ::GetObjectW(other.handle, sizeof(logFont), &logFont);
               s.handle = ::CreateFontIndirectW(&logFont);
               return s.handle;
            }
         const std::wstring face = ToWide(s.font);
         s.handle = ::CreateFontW(height, 0, 0, 0, s.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, face.c_str());
      }
      return s.handle;
   }

   int EditorWindow::LinesOnScreen() const
   {
      RECT client;
      ::GetClientRect(m_hwnd, &client);
      return std::max(0, static_cast<int>(client.bottom) / m_lineHeight);
   }

   void EditorWindow::LayoutLine(HDC dc, std::size_t line, std::vector<std::size_t>& positions, std::vector<int>& xs)
   {
      positions.clear();
      xs.clear();
      const std::size_t start = m_document.PositionFromLine(line);
      const std::size_t end = m_document.LineEndPosition(line);
      const std::string& text = m_document.GetText();
      int x = 0;
      int currentStyle = -1;
      HGDIOBJ old = nullptr;
      std::size_t pos = start;
      while (pos < end)
      {
         positions.push_back(pos);
         xs.push_back(x);
         const std::size_t next = std::min(m_document.NextCharPosition(pos), end);
         if (text[pos] == '\t')
         {
            const int tab = std::max(1, m_tabWidth * m_spaceWidth);
            x = (x / tab + 1) * tab;
         }
         else
         {
            const int style = pos < m_styles.size() ? m_styles[pos] : 0;
            if (style != currentStyle)
            {
               HGDIOBJ previous = ::SelectObject(dc, FontOfStyle(style));
               if (old == nullptr)
                  old = previous;
               currentStyle = style;
            }
            const std::wstring wide = ToWide(text.substr(pos, next - pos));
            SIZE size = {};
            ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            x += size.cx;
         }
         pos = next;
      }
      positions.push_back(end);
      xs.push_back(x);
      if (old != nullptr)
         ::SelectObject(dc, old);
   }

   int EditorWindow::XFromPosition(std::size_t pos)
   {
      UpdateFonts();
      const std::size_t line = m_document.LineFromPosition(pos);
      HDC dc = ::GetDC(m_hwnd);
      std::vector<std::size_t> positions;
      std::vector<int> xs;
      LayoutLine(dc, line, positions, xs);
      ::ReleaseDC(m_hwnd, dc);
      for (std::size_t i = 0; i < positions.size(); ++i)
         if (positions[i] >= pos)
            return xs[i];
      return xs.back();
   }

   std::size_t EditorWindow::PositionFromPoint(int x, int y)
   {
      UpdateFonts();
      long long line = static_cast<long long>(m_firstLine) + (y < 0 ? -1 : y / m_lineHeight);
      line = std::clamp<long long>(line, 0, static_cast<long long>(m_document.GetLineCount()) - 1);
      const int textX = x - TextLeft() + m_xOffset;
      HDC dc = ::GetDC(m_hwnd);
      std::vector<std::size_t> positions;
      std::vector<int> xs;
      LayoutLine(dc, static_cast<std::size_t>(line), positions, xs);
      ::ReleaseDC(m_hwnd, dc);
      // the nearest character boundary
      for (std::size_t i = 0; i + 1 < positions.size(); ++i)
         if (textX < (xs[i] + xs[i + 1]) / 2)
            return positions[i];
      return positions.back();
   }

   void EditorWindow::UpdateScrollBars()
   {
      UpdateFonts();
      SCROLLINFO info = {};
      info.cbSize = sizeof(info);
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
      info.nMin = 0;
      info.nMax = static_cast<int>(m_document.GetLineCount()) - 1 + std::max(0, LinesOnScreen() - 1);
      info.nPage = static_cast<UINT>(std::max(1, LinesOnScreen()));
      info.nPos = static_cast<int>(m_firstLine);
      ::SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);

      RECT client;
      ::GetClientRect(m_hwnd, &client);
      info.nMax = std::max(2000, m_xOffset + static_cast<int>(client.right));
      info.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.right) - TextLeft()));
      info.nPos = m_xOffset;
      ::SetScrollInfo(m_hwnd, SB_HORZ, &info, TRUE);
   }

   void EditorWindow::ScrollTo(long long firstLine, int xOffset)
   {
      const long long maxFirst = static_cast<long long>(m_document.GetLineCount()) - 1;
      firstLine = std::clamp<long long>(firstLine, 0, std::max<long long>(0, maxFirst));
      xOffset = std::max(0, xOffset);
      if (static_cast<std::size_t>(firstLine) == m_firstLine && xOffset == m_xOffset)
         return;
      m_firstLine = static_cast<std::size_t>(firstLine);
      m_xOffset = xOffset;
      UpdateScrollBars();
      UpdateCaret();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
   }

   // --------------------------------------------------------------- painting

   void EditorWindow::PaintMarker(HDC dc, const Marker& marker, const RECT& area)
   {
      const int size = std::min(area.right - area.left, area.bottom - area.top) - 2;
      const int cx = (area.left + area.right) / 2;
      const int cy = (area.top + area.bottom) / 2;
      const int half = std::max(2, size / 2);
      HBRUSH brush = ::CreateSolidBrush(marker.back);
      HPEN pen = ::CreatePen(PS_SOLID, 1, marker.fore);
      HGDIOBJ oldBrush = ::SelectObject(dc, brush);
      HGDIOBJ oldPen = ::SelectObject(dc, pen);
      switch (marker.symbol)
      {
      case EDITOR_MARK_CIRCLE:
         ::Ellipse(dc, cx - half, cy - half, cx + half, cy + half);
         break;
      case EDITOR_MARK_ROUNDRECT:
         ::RoundRect(dc, cx - half, cy - half / 2 - 1, cx + half, cy + half / 2 + 1, 4, 4);
         break;
      case EDITOR_MARK_SMALLRECT:
         ::Rectangle(dc, cx - half / 2, cy - half / 2, cx + half / 2, cy + half / 2);
         break;
      case EDITOR_MARK_ARROW:
      case EDITOR_MARK_SHORTARROW:
      {
         const int left = marker.symbol == EDITOR_MARK_ARROW ? cx - half : cx - half / 2;
         const POINT points[] = { { left, cy - half }, { cx + half, cy }, { left, cy + half } };
         ::Polygon(dc, points, 3);
         break;
      }
      default:
         break;
      }
      ::SelectObject(dc, oldBrush);
      ::SelectObject(dc, oldPen);
      ::DeleteObject(brush);
      ::DeleteObject(pen);
   }

   void EditorWindow::Paint(HDC target, const RECT& update)
   {
      UpdateFonts();
      RECT client;
      ::GetClientRect(m_hwnd, &client);
      const int width = std::max(1, static_cast<int>(client.right));
      const int height = std::max(1, static_cast<int>(client.bottom));

      // drawn off screen and copied at once: no flicker while typing
      HDC dc = ::CreateCompatibleDC(target);
      HBITMAP bitmap = ::CreateCompatibleBitmap(target, width, height);
      HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
      ::SetBkMode(dc, TRANSPARENT);

      HBRUSH background = ::CreateSolidBrush(m_style[EDITOR_STYLE_DEFAULT].back);
      ::FillRect(dc, &client, background);
      ::DeleteObject(background);

      const std::string& text = m_document.GetText();
      const std::size_t selStart = SelectionStart();
      const std::size_t selEnd = SelectionEnd();
      const int left = TextLeft();
      std::vector<std::size_t> positions;
      std::vector<int> xs;

      // text area, clipped right of the margin
      HRGN textRegion = ::CreateRectRgn(left, 0, width, height);
      ::SelectClipRgn(dc, textRegion);
      for (std::size_t line = m_firstLine; line < m_document.GetLineCount(); ++line)
      {
         const int y = static_cast<int>(line - m_firstLine) * m_lineHeight;
         if (y >= height)
            break;
         RECT lineRect = { left, y, width, y + m_lineHeight };

         const std::uint32_t markers = m_document.GetMarkers(line);
         for (int number = 0; number < 32; ++number)
            if ((markers & (1u << number)) != 0 && m_marker[number].symbol == EDITOR_MARK_BACKGROUND)
            {
               HBRUSH brush = ::CreateSolidBrush(m_marker[number].back);
               ::FillRect(dc, &lineRect, brush);
               ::DeleteObject(brush);
            }

         LayoutLine(dc, line, positions, xs);
         const std::size_t lineEnd = positions.back();
         // selection: the characters, and the line break when selected
         for (std::size_t i = 0; i < positions.size(); ++i)
         {
            const std::size_t pos = positions[i];
            const bool last = i + 1 == positions.size();
            const bool selected = last ? (selStart <= lineEnd && selEnd > lineEnd) : (pos >= selStart && pos < selEnd);
            if (!selected)
               continue;
            RECT r = { left + xs[i] - m_xOffset, y, left + (last ? xs[i] + m_spaceWidth : xs[i + 1]) - m_xOffset,
               y + m_lineHeight };
            HBRUSH brush = ::CreateSolidBrush(c_selectionBack);
            ::FillRect(dc, &r, brush);
            ::DeleteObject(brush);
         }

         // runs of one style, drawn as wide text
         std::size_t i = 0;
         while (i + 1 < positions.size())
         {
            const std::size_t runStart = positions[i];
            const int style = runStart < m_styles.size() ? m_styles[runStart] : 0;
            if (text[runStart] == '\t')
            {
               ++i;
               continue;
            }
            std::size_t j = i + 1;
            while (j + 1 < positions.size() && text[positions[j]] != '\t' &&
                   (positions[j] < m_styles.size() ? m_styles[positions[j]] : 0) == style)
               ++j;
            const std::wstring run = ToWide(text.substr(runStart, positions[j] - runStart));
            const Style& s = m_style[style < EDITOR_STYLE_COUNT ? style : 0];
            HGDIOBJ oldFont = ::SelectObject(dc, FontOfStyle(style));
            ::SetTextColor(dc, s.fore);
            ::TextOutW(dc, left + xs[i] - m_xOffset, y, run.c_str(), static_cast<int>(run.size()));
            ::SelectObject(dc, oldFont);
            i = j;
         }
      }

      if (m_edgeMode == 1 && m_edgeColumn > 0)
      {
         const int x = left + m_edgeColumn * m_spaceWidth - m_xOffset;
         HPEN pen = ::CreatePen(PS_SOLID, 1, m_edgeColour);
         HGDIOBJ oldPen = ::SelectObject(dc, pen);
         ::MoveToEx(dc, x, 0, nullptr);
         ::LineTo(dc, x, height);
         ::SelectObject(dc, oldPen);
         ::DeleteObject(pen);
      }
      ::SelectClipRgn(dc, nullptr);
      ::DeleteObject(textRegion);

      // margin with the markers of each line
      if (m_marginWidth > 0)
      {
         RECT margin = { 0, 0, m_marginWidth, height };
         HBRUSH brush = ::CreateSolidBrush(c_marginBack);
         ::FillRect(dc, &margin, brush);
         ::DeleteObject(brush);
         for (std::size_t line = m_firstLine; line < m_document.GetLineCount(); ++line)
         {
            const int y = static_cast<int>(line - m_firstLine) * m_lineHeight;
            if (y >= height)
               break;
            const std::uint32_t markers = m_document.GetMarkers(line);
            for (int number = 0; number < 32; ++number)
               if ((markers & (1u << number)) != 0 && m_marker[number].symbol != EDITOR_MARK_BACKGROUND)
               {
                  RECT area = { m_marginWidth - m_lineHeight - 2, y, m_marginWidth - 2, y + m_lineHeight };
                  PaintMarker(dc, m_marker[number], area);
               }
         }
      }

      ::BitBlt(target, update.left, update.top, update.right - update.left, update.bottom - update.top, dc,
         update.left, update.top, SRCCOPY);
      ::SelectObject(dc, oldBitmap);
      ::DeleteObject(bitmap);
      ::DeleteDC(dc);
   }

   // ------------------------------------------------------------- conversion

   std::wstring EditorWindow::ToWide(const std::string& bytes) const
   {
      if (bytes.empty())
         return std::wstring();
      const UINT codePage = m_document.GetCodePage() == 65001 ? CP_UTF8 : CP_ACP;
      const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
      std::wstring wide(static_cast<std::size_t>(std::max(0, length)), L'\0');
      if (length > 0)
         ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
      return wide;
   }

   std::string EditorWindow::FromWide(const std::wstring& text) const
   {
      if (text.empty())
         return std::string();
      const UINT codePage = m_document.GetCodePage() == 65001 ? CP_UTF8 : CP_ACP;
      const int length = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
         nullptr, nullptr);
      std::string bytes(static_cast<std::size_t>(std::max(0, length)), '\0');
      if (length > 0)
         ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
            nullptr);
      return bytes;
   }

   bool EditorWindow::Copy()
   {
      if (SelectionStart() == SelectionEnd())
         return false;
      const std::wstring wide = ToWide(m_document.GetRange(SelectionStart(), SelectionEnd()));
      if (!::OpenClipboard(m_hwnd))
         return false;
      ::EmptyClipboard();
      HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
      bool done = false;
      if (memory != nullptr)
      {
         void* data = ::GlobalLock(memory);
         std::memcpy(data, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
         ::GlobalUnlock(memory);
         done = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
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
      if (memory == nullptr)
         return false;
      return ReplaceSelection(FromWide(wide));
   }

   long long EditorWindow::Find(WPARAM flags, EditorFindText& find) const
   {
      if (find.text == nullptr || find.text[0] == '\0')
         return -1;
      const std::string& text = m_document.GetText();
      const std::string needle = find.text;
      const bool matchCase = (flags & EDITOR_FIND_MATCHCASE) != 0;
      const bool wholeWord = (flags & EDITOR_FIND_WHOLEWORD) != 0;
      const bool backwards = find.end < find.start;
      const std::size_t low = std::min(std::min(find.start, find.end), text.size());
      const std::size_t high = std::min(std::max(find.start, find.end), text.size());
      if (high - low < needle.size())
         return -1;

      auto matchesAt = [&](std::size_t pos) {
         for (std::size_t k = 0; k < needle.size(); ++k)
         {
            const char a = text[pos + k];
            const char b = needle[k];
            if (matchCase ? a != b : LowerByte(a) != LowerByte(b))
               return false;
         }
         if (wholeWord)
         {
            if (pos > 0 && IsWordByte(text[pos - 1]) && IsWordByte(needle.front()))
               return false;
            const std::size_t after = pos + needle.size();
            if (after < text.size() && IsWordByte(text[after]) && IsWordByte(needle.back()))
               return false;
         }
         return true;
      };

      const std::size_t lastStart = high - needle.size();
      for (std::size_t n = 0; n <= lastStart - low; ++n)
      {
         const std::size_t pos = backwards ? lastStart - n : low + n;
         if (matchesAt(pos))
         {
            find.foundStart = pos;
            find.foundEnd = pos + needle.size();
            return static_cast<long long>(pos);
         }
      }
      return -1;
   }
}
