#include "DockingBox.hpp"
#include "Gdi.hpp"
#include "DockBar.hpp"

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_className = L"ToolkitDockingBox";
      const DWORD c_dockedStyle = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      const DWORD c_floatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
      const int c_dragThreshold = 6;
   }

   DockingBox::~DockingBox()
   {
      if (m_site != nullptr && m_bar != nullptr)
         m_site->Remove(*this);
   }

   HWND DockingBox::CreateBox(HWND frame, const RECT& rect, const std::wstring& caption)
   {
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
      bool wasDocked = IsDocked();
      if (m_site != nullptr && wasDocked)
         m_site->Remove(*this);
      SetFloatingStyle(true);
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
      OnUndocked();
   }

   void DockingBox::DockAgain()
   {
      if (m_site == nullptr)
         return;
      ::SetRectEmpty(&m_floatingRect);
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
      return { client.right - size - 3, 3, client.right - 3, 3 + size };
   }

   void DockingBox::PaintCaption(HDC dc)
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      RECT caption = { 0, 0, client.right, c_dockCaptionHeight };
      bool active = ::GetFocus() != nullptr && (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()));
      ::SetBkColor(dc, active ? RGB(64, 110, 180) : RGB(214, 219, 228));
      ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &caption, nullptr, 0, nullptr);

      HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, active ? RGB(255, 255, 255) : RGB(30, 30, 30));
      RECT text = { 5, 0, client.right - c_dockCaptionHeight, c_dockCaptionHeight };
      ::DrawTextW(dc, m_caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      ::SelectObject(dc, oldFont);

      // the close button: a cross
      RECT button = GetCloseButtonRect();
      Pen pen(::CreatePen(PS_SOLID, 2, active ? RGB(255, 255, 255) : RGB(60, 60, 60)));
      SelectedObject selectedPen(dc, pen.Get());
      ::MoveToEx(dc, button.left + 3, button.top + 3, nullptr);
      ::LineTo(dc, button.right - 3, button.bottom - 3);
      ::MoveToEx(dc, button.right - 3, button.top + 3, nullptr);
      ::LineTo(dc, button.left + 3, button.bottom - 3);
   }

   LRESULT DockingBox::OnSize(UINT type, int width, int height)
   {
      (void)height;
      if (type != SIZE_MINIMIZED)
         OnLayoutContent(GetContentRect());
      if (IsDocked())
      {
         RECT caption = { 0, 0, width, c_dockCaptionHeight };
         ::InvalidateRect(m_hWnd, &caption, FALSE);
      }
      else if (!::IsRectEmpty(&m_floatingRect))
         ::GetWindowRect(m_hWnd, &m_floatingRect);
      return 0;
   }

   LRESULT DockingBox::OnPaint()
   {
      PAINTSTRUCT paint = {};
      HDC dc = ::BeginPaint(m_hWnd, &paint);
      if (IsDocked())
         PaintCaption(dc);
      ::EndPaint(m_hWnd, &paint);
      return 0;
   }

   LRESULT DockingBox::OnLButtonDown(POINT point, UINT)
   {
      if (!IsDocked() || point.y >= c_dockCaptionHeight)
         return Default();
      RECT close = GetCloseButtonRect();
      if (::PtInRect(&close, point))
      {
         Close();
         return 0;
      }
      m_dragPending = true;
      m_dragStart = point;
      ::SetCapture(m_hWnd);
      return 0;
   }

   LRESULT DockingBox::OnMouseMove(POINT point, UINT)
   {
      if (!m_dragPending)
         return Default();
      if (abs(point.x - m_dragStart.x) > c_dragThreshold || abs(point.y - m_dragStart.y) > c_dragThreshold)
      {
         m_dragPending = false;
         ::ReleaseCapture();
         RECT rect = {};
         ::GetWindowRect(m_hWnd, &rect);
         ::OffsetRect(&rect, point.x - m_dragStart.x, point.y - m_dragStart.y);
         Float(rect);
      }
      return 0;
   }

   LRESULT DockingBox::OnLButtonUp(POINT, UINT)
   {
      if (!m_dragPending)
         return Default();
      m_dragPending = false;
      ::ReleaseCapture();
      return 0;
   }

   LRESULT DockingBox::OnLButtonDoubleClick(POINT point, UINT)
   {
      if (!IsDocked() || point.y >= c_dockCaptionHeight)
         return Default();
      RECT rect = {};
      ::GetWindowRect(m_hWnd, &rect);
      Float(rect);
      return 0;
   }

   LRESULT DockingBox::OnClose()
   {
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
      if (message == WM_MOVE && !IsDocked() && !::IsRectEmpty(&m_floatingRect))
         ::GetWindowRect(m_hWnd, &m_floatingRect);
      if (message == WM_NCLBUTTONDBLCLK && !IsDocked() && wParam == HTCAPTION)
      {
         DockAgain();
         return 0;
      }
      return Window::OnMessage(message, wParam, lParam);
   }
}
