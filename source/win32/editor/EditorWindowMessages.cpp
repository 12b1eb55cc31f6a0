// The editor window's messages: window messages (painting, focus, keyboard,
// mouse, scrolling) and the component's own message set.

#include "EditorWindow.hpp"

#include "EditorGeometry.hpp"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace Editor
{
   namespace
   {
      bool KeyDown(int key)
      {
         return (::GetKeyState(key) & 0x8000) != 0;
      }
   }

   LRESULT EditorWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
   {
      if (message >= EDM_BASE && message < EDM_LAST)
         return EditorProc(message, wParam, lParam);

      switch (message)
      {
      case WM_CREATE:
         UpdateScrollBars();
         return 0;

      case WM_PAINT:
      {
         PAINTSTRUCT ps;
         HDC dc = ::BeginPaint(m_hwnd, &ps);
         Paint(dc, ps.rcPaint);
         ::EndPaint(m_hwnd, &ps);
         return 0;
      }

      case WM_ERASEBKGND:
         return 1;

      case WM_SIZE:
         UpdateScrollBars();
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;

      case WM_SETFOCUS:
         m_hasFocus = true;
         UpdateFonts();
         ::CreateCaret(m_hwnd, nullptr, 2, m_lineHeight);
         UpdateCaret();
         ::ShowCaret(m_hwnd);
         return 0;

      case WM_KILLFOCUS:
         m_hasFocus = false;
         ::DestroyCaret();
         return 0;

      case WM_GETDLGCODE:
         return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;

      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      {
         ::SetFocus(m_hwnd);
         const std::size_t pos = PositionFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
         if (message == WM_LBUTTONDBLCLK)
         {
            SetSelection(m_document.WordStep(std::min(pos + 1, m_document.GetLength()), false),
               m_document.WordStep(pos, true));
            return 0;
         }
         MoveCaret(pos, (wParam & MK_SHIFT) != 0);
         m_selecting = true;
         ::SetCapture(m_hwnd);
         return 0;
      }

      case WM_MOUSEMOVE:
         if (m_selecting)
            MoveCaret(PositionFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
         return 0;

      case WM_LBUTTONUP:
         if (m_selecting)
         {
            m_selecting = false;
            ::ReleaseCapture();
         }
         return 0;

      case WM_MOUSEWHEEL:
         ScrollTo(static_cast<long long>(m_firstLine) - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3, m_xOffset);
         return 0;

      case WM_VSCROLL:
         return OnVerticalScroll(wParam);

      case WM_HSCROLL:
         return OnHorizontalScroll(wParam);

      case WM_KEYDOWN:
         if (OnKeyDown(wParam))
            return 0;
         return ::DefWindowProcW(m_hwnd, message, wParam, lParam);

      case WM_CHAR:
         return OnChar(static_cast<wchar_t>(wParam));

      case WM_COPY: return EditorProc(EDM_COPY, 0, 0);
      case WM_CUT: return EditorProc(EDM_CUT, 0, 0);
      case WM_PASTE: return EditorProc(EDM_PASTE, 0, 0);
      case WM_CLEAR: return EditorProc(EDM_CLEAR, 0, 0);
      case WM_UNDO: return EditorProc(EDM_UNDO, 0, 0);

      case WM_GETTEXTLENGTH:
         return static_cast<LRESULT>(ToWide(m_document.GetText()).size());

      case WM_GETTEXT:
      {
         if (wParam == 0 || lParam == 0)
            return 0;
         const std::wstring wide = ToWide(m_document.GetText());
         const std::size_t count = std::min<std::size_t>(wide.size(), wParam - 1);
         std::memcpy(reinterpret_cast<wchar_t*>(lParam), wide.data(), count * sizeof(wchar_t));
         reinterpret_cast<wchar_t*>(lParam)[count] = L'\0';
         return static_cast<LRESULT>(count);
      }

      default:
         return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
      }
   }

   long long EditorWindow::ScrollTarget(int bar, WPARAM request, long long current, long long line, long long page,
      long long end) const
   {
      switch (LOWORD(request))
      {
      case SB_LINEUP: return current - line;
      case SB_LINEDOWN: return current + line;
      case SB_PAGEUP: return current - page;
      case SB_PAGEDOWN: return current + page;
      case SB_TOP: return 0;
      case SB_BOTTOM: return end;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
      {
         SCROLLINFO info = { sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
         ::GetScrollInfo(m_hwnd, bar, &info);
         return info.nTrackPos;
      }
      default: return current;
      }
   }

   LRESULT EditorWindow::OnVerticalScroll(WPARAM wParam)
   {
      const long long first = ScrollTarget(SB_VERT, wParam, static_cast<long long>(m_firstLine), 1,
         std::max(1, LinesOnScreen() - 1), static_cast<long long>(m_document.GetLineCount()));
      ScrollTo(first, m_xOffset);
      return 0;
   }

   LRESULT EditorWindow::OnHorizontalScroll(WPARAM wParam)
   {
      // the text has no known width: the right end is where the view is
      const long long x = ScrollTarget(SB_HORZ, wParam, m_xOffset, m_spaceWidth * 4, 200, m_xOffset);
      ScrollTo(static_cast<long long>(m_firstLine), static_cast<int>(x));
      return 0;
   }

   LRESULT EditorWindow::OnChar(wchar_t c)
   {
      if (KeyDown(VK_CONTROL) && !KeyDown(VK_MENU))
         return 0;   // control keys were handled as key strokes
      if (c == L'\b')
      {
         if (m_anchor == m_caret)
            m_anchor = m_document.PreviousCharPosition(m_caret);
         DeleteSelection();
         return 0;
      }
      if (c == L'\r')
      {
         // the document's own line break style; the new line keeps the
         // indentation of the one above
         ReplaceSelection(m_document.LineBreakKeepingIndent(SelectionStart()));
         return 0;
      }
      if (c == L'\t')
      {
         if (m_useTabs)
            ReplaceSelection("\t");
         else
            ReplaceSelection(std::string(m_document.SpacesToNextTabStop(SelectionStart(), m_tabWidth), ' '));
         return 0;
      }
      if (c < L' ')
         return 0;
      TypeCharacters(FromWide(std::wstring(1, c)));
      return 0;
   }

   LRESULT EditorWindow::EditorProc(UINT message, WPARAM wParam, LPARAM lParam)
   {
      const auto marker = static_cast<int>(wParam);
      const bool markerValid = marker >= 0 && marker < 32;

      switch (message)
      {
      // --- text
      case EDM_GETLENGTH:
         return static_cast<LRESULT>(m_document.GetLength());
      case EDM_GETTEXTRANGE:
      {
         auto* range = reinterpret_cast<EditorTextRange*>(lParam);
         if (range == nullptr || range->text == nullptr)
            return 0;
         const std::string part = m_document.GetRange(range->start, range->end);
         std::memcpy(range->text, part.data(), part.size());
         range->text[part.size()] = '\0';
         return static_cast<LRESULT>(part.size());
      }
      case EDM_SETTEXT:
         SetSelection(0, m_document.GetLength(), false);
         return ReplaceSelection(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "") ? 1 : 0;
      case EDM_CLEARALL:
         SetSelection(0, m_document.GetLength(), false);
         return DeleteSelection() ? 1 : 0;
      case EDM_APPENDTEXT:
      {
         if (lParam == 0 || wParam == 0)
            return 1;
         if (m_document.IsReadOnly())
         {
            Notify(EDN_MODIFYATTEMPTRO);
            return 0;
         }
         const bool atSavePoint = m_document.IsAtSavePoint();
         m_document.AppendText(reinterpret_cast<const char*>(lParam), wParam);
         AfterEdit(atSavePoint);
         return 1;
      }
      case EDM_INSERTTEXT:
      {
         if (lParam == 0)
            return 0;
         if (m_document.IsReadOnly())
         {
            Notify(EDN_MODIFYATTEMPTRO);
            return 0;
         }
         const bool atSavePoint = m_document.IsAtSavePoint();
         const std::size_t pos = static_cast<INT_PTR>(wParam) < 0 ? m_caret : std::min<std::size_t>(wParam, m_document.GetLength());
         const std::string text = reinterpret_cast<const char*>(lParam);
         m_document.InsertText(pos, text);
         if (m_caret >= pos)
            m_caret += text.size();
         if (m_anchor >= pos)
            m_anchor += text.size();
         AfterEdit(atSavePoint);
         return 1;
      }
      case EDM_REPLACESEL:
         return ReplaceSelection(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "") ? 1 : 0;
      case EDM_GETCHARAT:
         return static_cast<unsigned char>(m_document.GetCharAt(wParam));
      case EDM_GETBRACEMATCH:
         return static_cast<LRESULT>(m_braceMatch);
      case EDM_GETSTYLEAT:
         return wParam < m_styles.size() ? m_styles[wParam] : 0;

      // --- caret and selection
      case EDM_GETCURRENTPOS:
         return static_cast<LRESULT>(m_caret);
      case EDM_GETANCHOR:
         return static_cast<LRESULT>(m_anchor);
      case EDM_SETSEL:
      {
         const std::size_t caret = lParam < 0 ? m_document.GetLength() : static_cast<std::size_t>(lParam);
         SetSelection(static_cast<INT_PTR>(wParam) < 0 ? caret : wParam, caret);
         return 0;
      }
      case EDM_GOTOPOS:
         SetSelection(wParam, wParam);
         return 0;
      case EDM_SELECTALL:
         SetSelection(0, m_document.GetLength());
         return 0;
      case EDM_GETSELTEXT:
      {
         const std::string part = m_document.GetRange(SelectionStart(), SelectionEnd());
         if (lParam != 0)
         {
            std::memcpy(reinterpret_cast<char*>(lParam), part.data(), part.size());
            reinterpret_cast<char*>(lParam)[part.size()] = '\0';
         }
         return static_cast<LRESULT>(part.size());
      }

      // --- lines and scrolling
      case EDM_GETLINECOUNT:
         return static_cast<LRESULT>(m_document.GetLineCount());
      case EDM_LINEFROMPOSITION:
         return static_cast<LRESULT>(m_document.LineFromPosition(wParam));
      case EDM_POSITIONFROMLINE:
         return static_cast<LRESULT>(m_document.PositionFromLine(wParam));
      case EDM_GETLINEENDPOSITION:
         return static_cast<LRESULT>(m_document.LineEndPosition(wParam));
      case EDM_GETFIRSTVISIBLELINE:
         return static_cast<LRESULT>(m_firstLine);
      case EDM_LINESONSCREEN:
         UpdateFonts();
         return LinesOnScreen();
      case EDM_SHOWLINEINCONTEXT:
         UpdateFonts();
         ScrollTo(static_cast<long long>(FirstLineWithContext(wParam, static_cast<std::size_t>(LinesOnScreen()),
                     m_document.GetLineCount())),
            m_xOffset);
         return 0;
      case EDM_LINESCROLL:
         UpdateFonts();
         ScrollTo(static_cast<long long>(m_firstLine) + static_cast<INT_PTR>(lParam),
            m_xOffset + static_cast<int>(static_cast<INT_PTR>(wParam)) * m_spaceWidth);
         return 0;

      // --- save point, undo
      case EDM_SETSAVEPOINT:
      {
         const bool atSavePoint = m_document.IsAtSavePoint();
         m_document.SetSavePoint();
         if (!atSavePoint)
            Notify(EDN_SAVEPOINTREACHED);
         return 0;
      }
      case EDM_GETMODIFY:
         return m_document.IsAtSavePoint() ? 0 : 1;
      case EDM_SETUNDOCOLLECTION:
         m_document.SetUndoCollection(wParam != 0);
         return 0;
      case EDM_GETUNDOCOLLECTION:
         return m_document.IsCollectingUndo() ? 1 : 0;
      case EDM_EMPTYUNDOBUFFER:
         m_document.EmptyUndoBuffer();
         return 0;
      case EDM_BEGINUNDOACTION:
         m_document.BeginUndoAction();
         return 0;
      case EDM_ENDUNDOACTION:
         m_document.EndUndoAction();
         return 0;
      case EDM_UNDO:
      case EDM_REDO:
      {
         const bool atSavePoint = m_document.IsAtSavePoint();
         const long long caret = message == EDM_UNDO ? m_document.Undo() : m_document.Redo();
         if (caret < 0)
            return 0;
         m_caret = m_anchor = static_cast<std::size_t>(caret);
         AfterEdit(atSavePoint);
         SetSelection(m_caret, m_caret);
         return 1;
      }
      case EDM_CANUNDO:
         return m_document.CanUndo() ? 1 : 0;
      case EDM_CANREDO:
         return m_document.CanRedo() ? 1 : 0;

      // --- clipboard
      case EDM_COPY:
         return Copy() ? 1 : 0;
      case EDM_CUT:
         if (m_document.IsReadOnly() || !Copy())
            return 0;
         return DeleteSelection() ? 1 : 0;
      case EDM_PASTE:
         return Paste() ? 1 : 0;
      case EDM_CLEAR:
         return DeleteSelection() ? 1 : 0;

      // --- code page, read-only, tabs
      case EDM_SETCODEPAGE:
         m_document.SetCodePage(static_cast<int>(wParam));
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_GETCODEPAGE:
         return m_document.GetCodePage();
      case EDM_SETREADONLY:
         m_document.SetReadOnly(wParam != 0);
         return 0;
      case EDM_GETREADONLY:
         return m_document.IsReadOnly() ? 1 : 0;
      case EDM_SETTABWIDTH:
         m_tabWidth = std::max(1, static_cast<int>(wParam));
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_GETTABWIDTH:
         return m_tabWidth;
      case EDM_SETUSETABS:
         m_useTabs = wParam != 0;
         return 0;
      case EDM_GETUSETABS:
         return m_useTabs ? 1 : 0;

      // --- markers
      case EDM_MARKERDEFINE:
         if (markerValid)
            m_marker[marker].symbol = static_cast<int>(lParam);
         return 0;
      case EDM_MARKERSETFORE:
         if (markerValid)
            m_marker[marker].fore = static_cast<COLORREF>(lParam);
         return 0;
      case EDM_MARKERSETBACK:
         if (markerValid)
            m_marker[marker].back = static_cast<COLORREF>(lParam);
         return 0;
      case EDM_MARKERADD:
      {
         const bool added = m_document.AddMarker(wParam, static_cast<int>(lParam));
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return added ? 1 : 0;
      }
      case EDM_MARKERDELETE:
         m_document.DeleteMarker(wParam, static_cast<int>(lParam));
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_MARKERDELETEALL:
         m_document.DeleteAllMarkers(static_cast<int>(static_cast<INT_PTR>(wParam)));
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_MARKERGET:
         return static_cast<LRESULT>(m_document.GetMarkers(wParam));
      case EDM_MARKERNEXT:
         return static_cast<LRESULT>(m_document.NextMarkerLine(wParam, static_cast<std::uint32_t>(lParam)));

      // --- margin and edge
      case EDM_SETMARGINWIDTHN:
         if (wParam == 0)
         {
            m_marginWidth = std::max(0, static_cast<int>(lParam));
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
         }
         return 0;
      case EDM_GETMARGINWIDTHN:
         UpdateFonts();
         return wParam == 0 ? m_marginWidth : wParam == 1 ? LineNumberWidth() : 0;
      case EDM_SETLINENUMBERS:
         m_lineNumbers = wParam != 0;
         UpdateCaret();
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_GETLINENUMBERS:
         return m_lineNumbers ? 1 : 0;
      case EDM_SETEDGECOLUMN:
         m_edgeColumn = static_cast<int>(wParam);
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_GETEDGECOLUMN:
         return m_edgeColumn;
      case EDM_SETEDGEMODE:
         m_edgeMode = static_cast<int>(wParam);
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_GETEDGEMODE:
         return m_edgeMode;
      case EDM_SETEDGECOLOUR:
         m_edgeColour = static_cast<COLORREF>(wParam);
         return 0;

      // --- styles
      case EDM_STYLESETFONT:
      case EDM_STYLESETSIZE:
      case EDM_STYLESETFORE:
      case EDM_STYLESETBACK:
      case EDM_STYLESETBOLD:
      case EDM_STYLEGETFORE:
      case EDM_STYLEGETBOLD:
      case EDM_STYLECLEARALL:
         return StyleProc(message, wParam, lParam);

      // --- lexer
      case EDM_SETILEXER:
         if (m_lexer != nullptr)
            m_lexer->Release();
         m_lexer = reinterpret_cast<EditorLexer*>(lParam);
         if (m_lexer != nullptr)
            for (std::size_t list = 0; list < m_keywordLists.size(); ++list)
               if (!m_keywordLists[list].empty())
                  m_lexer->SetKeywords(static_cast<int>(list), m_keywordLists[list].c_str());
         Colourise();
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;
      case EDM_SETKEYWORDS:
         if (wParam < m_keywordLists.size() && lParam != 0)
            m_keywordLists[wParam] = reinterpret_cast<const char*>(lParam);
         if (m_lexer != nullptr && lParam != 0)
         {
            m_lexer->SetKeywords(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
            Colourise();
            ::InvalidateRect(m_hwnd, nullptr, FALSE);
         }
         return 0;
      case EDM_COLOURISE:
         Colourise();
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return 0;

      // --- search
      case EDM_FINDTEXT:
         return lParam != 0 ? static_cast<LRESULT>(Find(wParam, *reinterpret_cast<EditorFindText*>(lParam))) : -1;

      default:
         return 0;
      }
   }

   // a style's font, size or weight changed: new fonts on the next paint;
   // a colour only repaints
   LRESULT EditorWindow::StyleProc(UINT message, WPARAM wParam, LPARAM lParam)
   {
      const auto style = static_cast<int>(wParam);
      const bool styleValid = style >= 0 && style < EDITOR_STYLE_COUNT;
      const auto repaint = [this] {
         ::InvalidateRect(m_hwnd, nullptr, FALSE);
         return LRESULT(0);
      };
      switch (message)
      {
      case EDM_STYLESETFONT:
         if (styleValid && lParam != 0)
         {
            m_style[style].font = reinterpret_cast<const char*>(lParam);
            m_fontsValid = false;
         }
         return repaint();
      case EDM_STYLESETSIZE:
         if (styleValid && lParam > 0)
         {
            m_style[style].size = static_cast<int>(lParam);
            m_fontsValid = false;
         }
         return repaint();
      case EDM_STYLESETFORE:
         if (styleValid)
            m_style[style].fore = static_cast<COLORREF>(lParam);
         return repaint();
      case EDM_STYLESETBACK:
         if (styleValid)
            m_style[style].back = static_cast<COLORREF>(lParam);
         return repaint();
      case EDM_STYLESETBOLD:
         if (styleValid)
         {
            m_style[style].bold = lParam != 0;
            m_fontsValid = false;
         }
         return repaint();
      case EDM_STYLEGETFORE:
         return styleValid ? static_cast<LRESULT>(m_style[style].fore) : 0;
      case EDM_STYLEGETBOLD:
         return styleValid && m_style[style].bold ? 1 : 0;
      case EDM_STYLECLEARALL:
      {
         const Style base = m_style[EDITOR_STYLE_DEFAULT];
         for (int i = 0; i < EDITOR_STYLE_COUNT; ++i)
            if (i != EDITOR_STYLE_DEFAULT)
            {
               m_style[i].font = base.font;
               m_style[i].size = base.size;
               m_style[i].fore = base.fore;
               m_style[i].back = base.back;
               m_style[i].bold = base.bold;
            }
         m_fontsValid = false;
         return repaint();
      }

      default:
         return 0;
      }
   }
}
