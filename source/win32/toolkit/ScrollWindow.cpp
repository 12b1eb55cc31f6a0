/*
 * A window that scrolls content larger than itself. The sizes and the offset live in members, and
 * GetAxis combines them with the current client size for the arithmetic of ScrollGeometry. Every
 * move goes through SetPosition, which clamps, updates the bar and repaints. Scroll bar messages,
 * the wheel and the keys become ScrollRequests in OnScroll. Painting and WM_PRINTCLIENT both draw
 * through PaintClientPart, which shifts the origin so that DoPaint works in content coordinates.
 * Sizes set before the window exists reach the bars in OnCreate.
 */
#include "ScrollWindow.hpp"
#include "Gdi.hpp"

#include <windowsx.h>

namespace Toolkit
{
   namespace
   {
      // the window's client size without the scroll bars' influence on it
      SIZE GetClientSize(HWND window)
      {
         RECT client = {};
         ::GetClientRect(window, &client);
         return SIZE{ client.right, client.bottom };
      }

      // the scroll keys: a key may move both axes
      struct KeyScroll
      {
         WPARAM key;
         int bar;
         WORD code;
      };

      // Home and End appear once per axis, so one press moves both bars; the arrow and page keys
      // move only one.
      const KeyScroll c_keyScrolls[] = {
         { VK_UP, SB_VERT, SB_LINEUP },
         { VK_DOWN, SB_VERT, SB_LINEDOWN },
         { VK_PRIOR, SB_VERT, SB_PAGEUP },
         { VK_NEXT, SB_VERT, SB_PAGEDOWN },
         { VK_LEFT, SB_HORZ, SB_LINEUP },
         { VK_RIGHT, SB_HORZ, SB_LINEDOWN },
         { VK_HOME, SB_HORZ, SB_TOP },
         { VK_HOME, SB_VERT, SB_TOP },
         { VK_END, SB_HORZ, SB_BOTTOM },
         { VK_END, SB_VERT, SB_BOTTOM },
      };

      bool RequestFromCode(WORD code, ScrollRequest& request)
      {
         switch (code)
         {
         case SB_LINEUP:
            request = ScrollRequest::lineBack;
            return true;
         case SB_LINEDOWN:
            request = ScrollRequest::lineForward;
            return true;
         case SB_PAGEUP:
            request = ScrollRequest::pageBack;
            return true;
         case SB_PAGEDOWN:
            request = ScrollRequest::pageForward;
            return true;
         case SB_TOP:
            request = ScrollRequest::start;
            return true;
         case SB_BOTTOM:
            request = ScrollRequest::end;
            return true;
         case SB_THUMBTRACK:
         case SB_THUMBPOSITION:
            request = ScrollRequest::absolute;
            return true;
         default:
            return false; // SB_ENDSCROLL
         }
      }
   }

   void ScrollWindow::SetScrollSizes(SIZE total, SIZE page, SIZE line)
   {
      m_total = total;
      m_page = page;
      m_line = line;
      m_offset = POINT{ 0, 0 };
      if (!IsWindow())
         return;
      UpdateScrollBars();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
   }

   void ScrollWindow::ScrollTo(POINT offset)
   {
      SetPosition(SB_HORZ, offset.x);
      SetPosition(SB_VERT, offset.y);
   }

   ScrollAxis ScrollWindow::GetAxis(int bar) const
   {
      SIZE client = GetClientSize(m_hWnd);
      ScrollAxis axis;
      bool horizontal = bar == SB_HORZ;
      axis.total = horizontal ? m_total.cx : m_total.cy;
      axis.page = horizontal ? m_page.cx : m_page.cy;
      axis.line = horizontal ? m_line.cx : m_line.cy;
      axis.client = horizontal ? client.cx : client.cy;
      axis.position = horizontal ? m_offset.x : m_offset.y;
      return axis;
   }

   void ScrollWindow::UpdateScrollBars()
   {
      // showing one bar narrows the client area for the other: twice settles it
      for (int pass = 0; pass < 2; ++pass)
      {
         for (int bar : { SB_HORZ, SB_VERT })
         {
            ScrollAxis axis = GetAxis(bar);
            // The offset is clamped here as well, so after the window grows or the content shrinks
            // it never points past the end.
            int position = ClampScrollPosition(axis.position, axis.total, axis.client);
            (bar == SB_HORZ ? m_offset.x : m_offset.y) = position;

            SCROLLINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // The range is 0..total-1 with a page of client pixels, so the bar's largest position
            // equals GetMaxScrollPosition. For example, total 500 and client 300 give range
            // 0..499, page 300 and a top position of 200.
            info.nMax = axis.total > 0 ? axis.total - 1 : 0;
            // a page as large as the content hides the bar
            info.nPage = static_cast<UINT>(axis.client > 0 ? axis.client : 0);
            info.nPos = position;
            ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
         }
      }
   }

   void ScrollWindow::SetPosition(int bar, int position)
   {
      ScrollAxis axis = GetAxis(bar);
      int target = GetScrollTarget(axis, ScrollRequest::absolute, position);
      // An unchanged target returns early, so a request at the end of the range, like a line down
      // at the bottom, neither moves the bar nor repaints.
      if (target == axis.position)
         return;
      (bar == SB_HORZ ? m_offset.x : m_offset.y) = target;
      ::SetScrollPos(m_hWnd, bar, target, TRUE);
      // DoPaint draws every pixel it is asked for; moving the old pixels
      // would save little and shows tearing under some window systems
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
   }

   void ScrollWindow::OnScroll(int bar, WORD code, int thumbRequest)
   {
      ScrollRequest request;
      if (!RequestFromCode(code, request))
         return;
      // Keys and the wheel pass 0, which only the absolute request reads.
      int target = thumbRequest;
      if (request == ScrollRequest::absolute)
      {
         // the 32-bit thumb position; the message carries only 16 bits
         SCROLLINFO info = {};
         info.cbSize = sizeof(info);
         info.fMask = SIF_TRACKPOS;
         // If GetScrollInfo fails, the 16-bit position from the message stays the target.
         if (::GetScrollInfo(m_hWnd, bar, &info))
            target = info.nTrackPos;
      }
      SetPosition(bar, GetScrollTarget(GetAxis(bar), request, target));
   }

   void ScrollWindow::PaintClientPart(HDC dc, const RECT& clientPart)
   {
      // Moving the origin to -offset puts the content point at offset in the client's top-left
      // corner. With offset (0, 200), a clientPart of (0, 0, 300, 100) becomes visible (0, 200,
      // 300, 300). The old origin is restored afterwards, so the DC is left as it was given.
      POINT oldOrigin = {};
      ::SetViewportOrgEx(dc, -m_offset.x, -m_offset.y, &oldOrigin);
      RECT visible = clientPart;
      ::OffsetRect(&visible, m_offset.x, m_offset.y);
      DoPaint(dc, visible);
      ::SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
   }

   LRESULT ScrollWindow::OnCreate(const CREATESTRUCTW&)
   {
      UpdateScrollBars();
      return Default();
   }

   LRESULT ScrollWindow::OnSize(UINT, int, int)
   {
      // A new client size changes the largest offset, so the bars and the clamped offset are
      // redone before the repaint.
      UpdateScrollBars();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
   }

   LRESULT ScrollWindow::OnMouseWheel(int delta, UINT, POINT)
   {
      // one notch moves one line step; partial rotations add up
      m_wheelRest += delta;
      // Positive rotation scrolls back (up). Two deltas of 60 add to 120, which is one line up
      // with a rest of 0. A delta of -250 gives two lines down and keeps -10.
      int lines = m_wheelRest / WHEEL_DELTA;
      m_wheelRest %= WHEEL_DELTA;
      for (; lines > 0; --lines)
         OnScroll(SB_VERT, SB_LINEUP, 0);
      for (; lines < 0; ++lines)
         OnScroll(SB_VERT, SB_LINEDOWN, 0);
      return 0;
   }

   LRESULT ScrollWindow::OnKeyDown(UINT key, LPARAM)
   {
      bool handled = false;
      for (const KeyScroll& keyScroll : c_keyScrolls)
      {
         if (keyScroll.key == key)
         {
            OnScroll(keyScroll.bar, keyScroll.code, 0);
            handled = true;
         }
      }
      return handled ? 0 : Default();
   }

   LRESULT ScrollWindow::OnEraseBackground(HDC)
   {
      // DoPaint covers the whole window; erasing first would flicker
      return 1;
   }

   LRESULT ScrollWindow::OnPaint()
   {
      PaintDC paint(m_hWnd);
      // If BeginPaint gives no DC nothing is drawn, but the PaintDC still ends the paint when it
      // goes.
      if (paint.Get() != nullptr)
         PaintClientPart(paint.Get(), paint.PaintRect());
      return 0;
   }

   LRESULT ScrollWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      switch (message)
      {
      case WM_HSCROLL:
         OnScroll(SB_HORZ, LOWORD(wParam), HIWORD(wParam));
         return 0;

      case WM_VSCROLL:
         OnScroll(SB_VERT, LOWORD(wParam), HIWORD(wParam));
         return 0;

      case WM_PRINTCLIENT:
      {
         RECT client = {};
         ::GetClientRect(m_hWnd, &client);
         // WM_PRINTCLIENT asks for the whole client area, drawn at the current offset into the DC
         // carried in wParam.
         PaintClientPart(reinterpret_cast<HDC>(wParam), client);
         return 0;
      }

      default:
         return Window::OnMessage(message, wParam, lParam);
      }
   }
}
