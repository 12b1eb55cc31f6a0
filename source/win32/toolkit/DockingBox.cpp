/*
 * Moves a docking box between its bar and floating. Presses on the docked caption and on the
 * floating caption feed one captured drag: BeginDrag, DragTo, then EndDrag or CancelDrag, and both
 * of those go through StopDragging. A drag stays pending until the mouse passes a threshold. It
 * then floats the box and moves it under the mouse while the site shows the dock hint. Releasing
 * the button docks the box at the target; Escape or a lost capture restores what m_origin
 * recorded. Float, Close and DockAgain change the window's style and hand its placement to the
 * site.
 */
#include "DockingBox.hpp"
#include "Gdi.hpp"
#include "DockBar.hpp"

#include <windowsx.h>

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_className = L"ToolkitDockingBox";
      const DWORD c_dockedStyle = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      const DWORD c_floatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
      const int c_dragThreshold = 6;

      // where a box dropped at a screen point would dock, at its current size
      std::optional<DockTarget> FindTarget(const DockSite* site, HWND box, POINT screenPoint)
      {
         if (site == nullptr)
            return std::nullopt;
         RECT rect = {};
         ::GetWindowRect(box, &rect);
         return site->FindDockTarget(screenPoint, { rect.right - rect.left, rect.bottom - rect.top });
      }
   }

   DockingBox::~DockingBox()
   {
      // Only a box that is in a bar has anything for the site to remove.
      if (m_site != nullptr && m_bar != nullptr)
         m_site->Remove(*this);
   }

   HWND DockingBox::CreateBox(HWND frame, const RECT& rect, const std::wstring& caption)
   {
      // CS_DBLCLKS is what lets the caption receive OnLButtonDoubleClick; the class brush paints
      // the area behind the content.
      if (!RegisterWindowClass(c_className, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
         return nullptr;
      m_caption = caption;
      CreateArgs args;
      args.parent = frame;
      args.title = caption;
      args.style = c_dockedStyle;
      args.rect = rect;
      return Create(c_className, args);
   }

   void DockingBox::SetFloatingStyle(bool floating)
   {
      // The frame comes from the site when there is one; otherwise it is the box's top-level
      // ancestor.
      HWND frame = m_site != nullptr ? m_site->GetFrame() : ::GetAncestor(m_hWnd, GA_ROOT);
      if (floating)
      {
         ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, c_floatingStyle);
         ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
         ::SetParent(m_hWnd, nullptr);
         // owned by the frame: it stays above it and goes with it
         ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(frame));
      }
      else
      {
         ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, 0);
         ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, c_dockedStyle);
      }
   }

   void DockingBox::Float(const RECT& screenRect)
   {
      // This is read before Remove, so OnUndocked below fires only if the box was in a bar when
      // Float began.
      bool wasDocked = IsDocked();
      if (m_site != nullptr && wasDocked)
         m_site->Remove(*this);
      SetFloatingStyle(true);
      // A non-empty m_floatingRect is what OnSize and WM_MOVE check before they keep the floating
      // position up to date.
      m_floatingRect = screenRect;
      ::SetWindowPos(m_hWnd, nullptr, screenRect.left, screenRect.top, screenRect.right - screenRect.left,
         screenRect.bottom - screenRect.top, SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
      if (m_site != nullptr)
         m_site->RequestLayout();
      if (wasDocked)
         OnUndocked();
   }

   void DockingBox::Close()
   {
      ::ShowWindow(m_hWnd, SW_HIDE);
      if (m_site != nullptr && IsDocked())
         m_site->Remove(*this);
      ::SetRectEmpty(&m_floatingRect);
      if (m_site != nullptr)
         m_site->RequestLayout();
      // Unlike Float, Close calls OnUndocked in every case, whether the box was docked or
      // floating.
      OnUndocked();
   }

   void DockingBox::DockAgain()
   {
      if (m_site == nullptr)
         return;
      ::SetRectEmpty(&m_floatingRect);
      // Uses the side and thickness recorded last; they are left and 200 until something records
      // others.
      m_site->Dock(*this, m_lastSide, m_lastThickness);
   }

   RECT DockingBox::GetContentRect() const
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      if (IsDocked())
         client.top = client.top + c_dockCaptionHeight < client.bottom ? client.top + c_dockCaptionHeight : client.bottom;
      return client;
   }

   RECT DockingBox::GetCloseButtonRect() const
   {
      if (!IsDocked())
         return {};
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      int size = c_dockCaptionHeight - 6;
      // E.g. client width 200: size is 14 and the button spans 183..197 by 3..17, a square inset 3
      // pixels from the top right corner.
      return { client.right - size - 3, 3, client.right - 3, 3 + size };
   }

   void DockingBox::PaintCaption(HDC dc)
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      RECT caption = { 0, 0, client.right, c_dockCaptionHeight };
      // The caption counts as active when the focus is on the box or on any window inside it.
      bool active = ::GetFocus() != nullptr && (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()));
      ::SetBkColor(dc, active ? RGB(64, 110, 180) : RGB(214, 219, 228));
      ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &caption, nullptr, 0, nullptr);

      {
         SelectedObject font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
         ::SetBkMode(dc, TRANSPARENT);
         ::SetTextColor(dc, active ? RGB(255, 255, 255) : RGB(30, 30, 30));
         // The text stops one caption height short of the right edge, which leaves room for the
         // close button.
         RECT text = { 5, 0, client.right - c_dockCaptionHeight, c_dockCaptionHeight };
         ::DrawTextW(dc, m_caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      }

      // the close button: a cross
      RECT button = GetCloseButtonRect();
      Pen pen(::CreatePen(PS_SOLID, 2, active ? RGB(255, 255, 255) : RGB(60, 60, 60)));
      // pen is declared first, so by reverse destruction order it outlives its selection into the
      // dc.
      SelectedObject selectedPen(dc, pen.Get());
      ::MoveToEx(dc, button.left + 3, button.top + 3, nullptr);
      ::LineTo(dc, button.right - 3, button.bottom - 3);
      ::MoveToEx(dc, button.right - 3, button.top + 3, nullptr);
      ::LineTo(dc, button.left + 3, button.bottom - 3);
   }

   LRESULT DockingBox::OnSize(UINT type, int width, int height)
   {
      (void)height;
      // Layout is skipped while the window is minimized.
      if (type != SIZE_MINIMIZED)
         OnLayoutContent(GetContentRect());
      if (IsDocked())
      {
         // Only the caption is repainted, because a new width moves the close button and changes
         // where the text is cut.
         RECT caption = { 0, 0, width, c_dockCaptionHeight };
         ::InvalidateRect(m_hWnd, &caption, FALSE);
      }
      else if (!::IsRectEmpty(&m_floatingRect))
         ::GetWindowRect(m_hWnd, &m_floatingRect);
      return 0;
   }

   LRESULT DockingBox::OnPaint()
   {
      PaintDC paint(m_hWnd);
      if (IsDocked())
         PaintCaption(paint.Get());
      return 0;
   }

   void DockingBox::BeginDrag(POINT screenPoint)
   {
      m_origin = {};
      m_origin.docked = IsDocked();
      ::GetWindowRect(m_hWnd, &m_origin.floatingRect);
      if (m_bar != nullptr)
      {
         const std::vector<DockingBox*>& boxes = m_bar->GetBoxes();
         m_origin.side = m_bar->GetSide();
         // The box's position in the bar's list, so that CancelDrag can put it back at the same
         // index.
         m_origin.index = static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), this) - boxes.begin());
         // The bar's thickness minus its splitter is the box thickness that Dock asks for, undoing
         // GrowDockThickness.
         m_origin.thickness = m_bar->GetThickness() - c_dockSplitterSize;
         m_origin.shares = m_bar->GetShares();
      }
      m_drag = Drag::pending;
      m_dragStart = screenPoint;
      ::SetCapture(m_hWnd);
   }

   void DockingBox::DragTo(POINT screenPoint)
   {
      if (m_drag == Drag::pending)
      {
         // Within 6 pixels on both axes the press stays pending, so a plain click or a double
         // click on the caption does not float the box.
         if (abs(screenPoint.x - m_dragStart.x) <= c_dragThreshold && abs(screenPoint.y - m_dragStart.y) <= c_dragThreshold)
            return;
         RECT rect = {};
         ::GetWindowRect(m_hWnd, &rect);
         // Measured before Float; the window keeps the same rectangle, so the same offset still
         // puts it under the mouse.
         m_grab = { m_dragStart.x - rect.left, m_dragStart.y - rect.top };
         if (IsDocked())
         {
            // floating keeps the size the box had in its bar, and DockAgain
            // the bar's thickness as it is now
            m_drag = Drag::none;
            m_lastThickness = m_origin.thickness;
            // While Float re-parents the window, m_drag is none, so any capture change it causes
            // is not intercepted by WM_CAPTURECHANGED; the SetCapture below then takes the mouse
            // back.
            Float(rect);
         }
         // the box takes the keyboard so that Escape reaches it, and the
         // mouse again after floating
         m_focusBeforeDrag = ::GetFocus();
         m_drag = Drag::moving;
         ::SetFocus(m_hWnd);
         ::SetCapture(m_hWnd);
      }
      if (m_drag != Drag::moving)
         return;
      MoveTo(screenPoint);
      if (m_site != nullptr)
         m_site->ShowDockHint(FindTarget(m_site, m_hWnd, screenPoint));
   }

   void DockingBox::MoveTo(POINT screenPoint)
   {
      ::SetWindowPos(m_hWnd, nullptr, screenPoint.x - m_grab.x, screenPoint.y - m_grab.y, 0, 0,
         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
   }

   void DockingBox::EndDrag(POINT screenPoint)
   {
      std::optional<DockTarget> target;
      if (m_drag == Drag::moving)
      {
         MoveTo(screenPoint);
         // The target is found while the drag is still running, but Dock is called only after
         // StopDragging has hidden the hint and released the capture.
         target = FindTarget(m_site, m_hWnd, screenPoint);
      }
      StopDragging();
      // A target implies m_site is not null, because FindTarget returns nothing without a site.
      if (target)
         m_site->Dock(*this, target->side, target->thickness);
   }

   void DockingBox::CancelDrag()
   {
      StopDragging();
      if (m_origin.docked && m_site != nullptr)
      {
         // The box goes back to the side, index and thickness saved in BeginDrag; the saved shares
         // then replace whatever shares the Dock call gave the bar.
         m_site->Dock(*this, m_origin.side, m_origin.thickness, m_origin.index);
         m_bar->SetShares(m_origin.shares);
      }
      else
      {
         // A floating origin only needs moving back, since the drag never resizes the box.
         const RECT& rect = m_origin.floatingRect;
         ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
   }

   void DockingBox::StopDragging()
   {
      // Only a drag that passed the threshold showed a hint and moved the focus, so a pending drag
      // only has its capture to give back.
      bool moved = m_drag == Drag::moving;
      // set first: giving up the capture reports back through WM_CAPTURECHANGED
      m_drag = Drag::none;
      if (::GetCapture() == m_hWnd)
         ::ReleaseCapture();
      if (!moved)
         return;
      if (m_site != nullptr)
         m_site->ShowDockHint(std::nullopt);
      // The window that had the focus before the drag may have been destroyed during it.
      if (m_focusBeforeDrag != nullptr && ::IsWindow(m_focusBeforeDrag))
         ::SetFocus(m_focusBeforeDrag);
      m_focusBeforeDrag = nullptr;
   }

   LRESULT DockingBox::OnLButtonDown(POINT point, UINT)
   {
      // Clicks below the caption, and every client click on a floating box, go to default
      // handling.
      if (!IsDocked() || point.y >= c_dockCaptionHeight)
         return Default();
      RECT close = GetCloseButtonRect();
      if (::PtInRect(&close, point))
      {
         Close();
         return 0;
      }
      ::ClientToScreen(m_hWnd, &point);
      // BeginDrag works in screen coordinates, like the floating caption's non-client press.
      BeginDrag(point);
      return 0;
   }

   LRESULT DockingBox::OnMouseMove(POINT point, UINT)
   {
      if (m_drag == Drag::none)
         return Default();
      ::ClientToScreen(m_hWnd, &point);
      DragTo(point);
      return 0;
   }

   LRESULT DockingBox::OnLButtonUp(POINT point, UINT)
   {
      if (m_drag == Drag::none)
         return Default();
      ::ClientToScreen(m_hWnd, &point);
      EndDrag(point);
      return 0;
   }

   LRESULT DockingBox::OnKeyDown(UINT key, LPARAM flags)
   {
      // Escape only cancels a drag that is moving; during a pending drag it goes to the base
      // handler.
      if (m_drag == Drag::moving && key == VK_ESCAPE)
      {
         CancelDrag();
         return 0;
      }
      return Window::OnKeyDown(key, flags);
   }

   LRESULT DockingBox::OnLButtonDoubleClick(POINT point, UINT)
   {
      if (!IsDocked() || point.y >= c_dockCaptionHeight)
         return Default();
      RECT rect = {};
      ::GetWindowRect(m_hWnd, &rect);
      // The box floats at the rectangle it has in the bar, so it stays where it was on the screen.
      Float(rect);
      return 0;
   }

   LRESULT DockingBox::OnClose()
   {
      // Closing the floating window through the system hides the box, the same as the close
      // button, instead of destroying it.
      Close();
      return 0;
   }

   LRESULT DockingBox::OnSetFocus(HWND)
   {
      // the caption shows whether the box has the focus
      if (IsDocked())
         ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return Default();
   }

   LRESULT DockingBox::OnKillFocus(HWND)
   {
      if (IsDocked())
         ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return Default();
   }

   LRESULT DockingBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // Runs before any other handling. A closed or never-floated box has an empty rectangle and
      // is not tracked.
      if (message == WM_MOVE && !IsDocked() && !::IsRectEmpty(&m_floatingRect))
         ::GetWindowRect(m_hWnd, &m_floatingRect);
      if (message == WM_NCLBUTTONDBLCLK && !IsDocked() && wParam == HTCAPTION)
      {
         DockAgain();
         return 0;
      }
      // the floating caption runs our drag rather than the system move loop
      if (message == WM_NCLBUTTONDOWN && !IsDocked() && wParam == HTCAPTION)
      {
         // The non-client lParam is already in screen coordinates. Returning 0 means the message
         // never reaches default handling, so the system move loop does not start.
         BeginDrag({ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
         return 0;
      }
      // someone else took the mouse: the drag cannot go on (taking it again
      // ourselves reports a change too)
      if (message == WM_CAPTURECHANGED && m_drag != Drag::none && reinterpret_cast<HWND>(lParam) != m_hWnd)
      {
         // A moving drag goes back where it started; a pending drag simply ends.
         if (m_drag == Drag::moving)
            CancelDrag();
         m_drag = Drag::none;
         return 0;
      }
      return Window::OnMessage(message, wParam, lParam);
   }
}
