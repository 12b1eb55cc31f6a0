// The editor window's window messages: painting, focus, mouse, scrolling,
// keyboard and the window text.

#include "EditorWindow.hpp"

#include "toolkit/Gdi.hpp"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace Editor
{
   namespace
   {
      bool KeyDown(int key)
      {
         // The high bit of GetKeyState is set while the key is down, as of the message being
         // handled.
         return (::GetKeyState(key) & 0x8000) != 0;
      }
   }

   LRESULT EditorWindow::OnCreate(WPARAM, LPARAM)
   {
      // Sets the scroll bar ranges as soon as the window exists.
      UpdateScrollBars();
      return 0;
   }

   LRESULT EditorWindow::OnPaint(WPARAM, LPARAM)
   {
      const Toolkit::PaintDC paint(m_hwnd);
      Paint(paint.Get(), paint.PaintRect());
      return 0;
   }

   LRESULT EditorWindow::OnEraseBackground(WPARAM, LPARAM)
   {
      // Paint covers the whole window from its off-screen copy
      return 1;
   }

   LRESULT EditorWindow::OnSize(WPARAM, LPARAM)
   {
      // A new size changes how many lines fit on screen and the page sizes, so the scroll bars are
      // refreshed and the window is repainted.
      UpdateScrollBars();
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
      return 0;
   }

   LRESULT EditorWindow::OnSetFocus(WPARAM, LPARAM)
   {
      m_hasFocus = true;
      // Fonts are measured first so the caret is one current line high. m_hasFocus is set first
      // because UpdateCaret does nothing without it.
      UpdateFonts();
      ::CreateCaret(m_hwnd, nullptr, 2, m_lineHeight);
      UpdateCaret();
      ::ShowCaret(m_hwnd);
      return 0;
   }

   LRESULT EditorWindow::OnKillFocus(WPARAM, LPARAM)
   {
      // The caret exists only while the window has focus, so it is destroyed here and UpdateCaret
      // skips until focus returns.
      m_hasFocus = false;
      ::DestroyCaret();
      return 0;
   }

   LRESULT EditorWindow::OnGetDialogCode(WPARAM, LPARAM)
   {
      // Asks a dialog to pass on every key, Tab and the arrows included, so they edit text instead
      // of moving focus.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
   }

   LRESULT EditorWindow::OnLButtonDown(WPARAM keys, LPARAM point)
   {
      ::SetFocus(m_hwnd);
      // Shift-click extends the selection from the anchor. Capture keeps mouse moves arriving
      // during a drag outside the window until OnLButtonUp releases it.
      MoveCaret(PositionFromPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)), (keys & MK_SHIFT) != 0);
      m_selecting = true;
      ::SetCapture(m_hwnd);
      return 0;
   }

   LRESULT EditorWindow::OnLButtonDoubleClick(WPARAM, LPARAM point)
   {
      // the word under the mouse
      ::SetFocus(m_hwnd);
      const std::size_t pos = PositionFromPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
      // The anchor comes from a backward word step begun one byte past the point, kept within the
      // length; the caret comes from a forward step at the point.
      SetSelection(m_document.WordStep(std::min(pos + 1, m_document.GetLength()), false),
         m_document.WordStep(pos, true));
      return 0;
   }

   LRESULT EditorWindow::OnMouseMove(WPARAM, LPARAM point)
   {
      if (m_selecting)
         MoveCaret(PositionFromPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)), true);
      return 0;
   }

   LRESULT EditorWindow::OnLButtonUp(WPARAM, LPARAM)
   {
      if (m_selecting)
      {
         m_selecting = false;
         ::ReleaseCapture();
      }
      return 0;
   }

   LRESULT EditorWindow::OnMouseWheel(WPARAM delta, LPARAM)
   {
      // Each WHEEL_DELTA notch scrolls three lines, up for a positive delta. Example: a delta of
      // 240 moves the first line up by 6, while a delta under 120 moves nothing.
      ScrollTo(static_cast<long long>(m_firstLine) - GET_WHEEL_DELTA_WPARAM(delta) / WHEEL_DELTA * 3, m_xOffset);
      return 0;
   }

   long long EditorWindow::ScrollTarget(int bar, WPARAM request, long long current, long long line, long long page,
      long long end) const
   {
      // The result is not clamped here; ScrollTo clamps it. Thumb requests read the track position
      // from the bar rather than the request.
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

   LRESULT EditorWindow::OnVerticalScroll(WPARAM request, LPARAM)
   {
      // A page is one line less than the screen, so one line stays in view across a page.
      const long long first = ScrollTarget(SB_VERT, request, static_cast<long long>(m_firstLine), 1,
         std::max(1, LinesOnScreen() - 1), static_cast<long long>(m_document.GetLineCount()));
      ScrollTo(first, m_xOffset);
      return 0;
   }

   LRESULT EditorWindow::OnHorizontalScroll(WPARAM request, LPARAM)
   {
      // the text has no known width: the right end is where the view is
      const long long x = ScrollTarget(SB_HORZ, request, m_xOffset, m_spaceWidth * 4, 200, m_xOffset);
      ScrollTo(static_cast<long long>(m_firstLine), static_cast<int>(x));
      return 0;
   }

   LRESULT EditorWindow::OnKeyDown(WPARAM key, LPARAM flags)
   {
      if (PressKey(key))
         return 0;
      return ::DefWindowProcW(m_hwnd, WM_KEYDOWN, key, flags);
   }

   LRESULT EditorWindow::OnChar(WPARAM character, LPARAM)
   {
      const auto c = static_cast<wchar_t>(character);
      // Ctrl with Alt passes through here, since AltGr produces both.
      if (KeyDown(VK_CONTROL) && !KeyDown(VK_MENU))
         return 0;   // control keys were handled as key strokes
      if (c == L'\b')
      {
         // Backspace deletes backward through Edit, so a refusal is reported like any other edit.
         Edit([&] { return m_selection.DeleteBackward(); }, true);
         return 0;
      }
      if (c == L'\r')
      {
         // the document's own line break style; the new line keeps the
         // indentation of the one above
         ReplaceSelection(m_document.LineBreakKeepingIndent(m_selection.Start()));
         return 0;
      }
      if (c == L'\t')
      {
         if (m_useTabs)
            ReplaceSelection("\t");
         else
            ReplaceSelection(std::string(m_document.SpacesToNextTabStop(m_selection.Start(), m_tabWidth), ' '));
         return 0;
      }
      // Other control characters are dropped.
      if (c < L' ')
         return 0;
      // A printable character goes through TypeCharacters, so a run of typing becomes one undo
      // step.
      TypeCharacters(FromWide(std::wstring(1, c)));
      return 0;
   }

   LRESULT EditorWindow::OnGetTextLength(WPARAM, LPARAM)
   {
      // The length is counted in UTF-16 units, matching the wide text that OnGetText copies.
      return static_cast<LRESULT>(ToWide(m_document.GetText()).size());
   }

   LRESULT EditorWindow::OnGetText(WPARAM size, LPARAM buffer)
   {
      if (size == 0 || buffer == 0)
         return 0;
      const std::wstring wide = ToWide(m_document.GetText());
      // Copies at most size - 1 wide characters, always adds the terminating null, and returns the
      // count without it.
      const std::size_t count = std::min<std::size_t>(wide.size(), size - 1);
      std::memcpy(reinterpret_cast<wchar_t*>(buffer), wide.data(), count * sizeof(wchar_t));
      reinterpret_cast<wchar_t*>(buffer)[count] = L'\0';
      return static_cast<LRESULT>(count);
   }
}
