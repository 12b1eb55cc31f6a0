#include "DockBar.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_className = L"ToolkitDockBar";
      const int c_boxGap = 3;
   }

   DockBar::DockBar(DockSite& site, DockSide side)
      : m_site(site)
      , m_side(side)
   {
   }

   void DockBar::Add(DockingBox& box, int thickness)
   {
      if (std::find(m_boxes.begin(), m_boxes.end(), &box) == m_boxes.end())
         m_boxes.push_back(&box);
      m_thickness = std::max(m_thickness, thickness + c_dockSplitterSize);
   }

   void DockBar::Remove(DockingBox& box)
   {
      m_boxes.erase(std::remove(m_boxes.begin(), m_boxes.end(), &box), m_boxes.end());
      // an empty bar starts anew with the next box's size
      if (m_boxes.empty())
         m_thickness = 0;
   }

   void DockBar::LayoutBoxes()
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      std::vector<RECT> parts = SplitDockBar(DockContentRect(client, m_side), m_side, m_boxes.size(), c_boxGap);
      for (std::size_t index = 0; index < m_boxes.size(); ++index)
      {
         const RECT& rect = parts[index];
         ::SetWindowPos(m_boxes[index]->GetHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
            rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      }
   }

   LRESULT DockBar::OnSize(UINT, int, int)
   {
      LayoutBoxes();
      return 0;
   }

   LRESULT DockBar::OnLButtonDown(POINT point, UINT)
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      RECT splitter = DockSplitterRect(client, m_side);
      if (::PtInRect(&splitter, point))
      {
         m_dragging = true;
         ::ClientToScreen(m_hWnd, &point);
         m_dragStart = point;
         m_dragThickness = m_thickness;
         ::SetCapture(m_hWnd);
      }
      return 0;
   }

   LRESULT DockBar::OnMouseMove(POINT point, UINT)
   {
      if (!m_dragging)
         return Default();
      ::ClientToScreen(m_hWnd, &point);
      int delta = 0;
      switch (m_side)
      {
      case dockLeft: delta = point.x - m_dragStart.x; break;
      case dockRight: delta = m_dragStart.x - point.x; break;
      case dockTop: delta = point.y - m_dragStart.y; break;
      case dockBottom: delta = m_dragStart.y - point.y; break;
      }
      m_thickness = std::max(c_dockSplitterSize + c_dockCaptionHeight, m_dragThickness + delta);
      m_site.RequestLayout();
      return 0;
   }

   LRESULT DockBar::OnLButtonUp(POINT, UINT)
   {
      if (!m_dragging)
         return Default();
      m_dragging = false;
      ::ReleaseCapture();
      return 0;
   }

   LRESULT DockBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      if (message == WM_SETCURSOR)
      {
         POINT point = {};
         ::GetCursorPos(&point);
         ::ScreenToClient(m_hWnd, &point);
         RECT client = {};
         ::GetClientRect(m_hWnd, &client);
         RECT splitter = DockSplitterRect(client, m_side);
         if (::PtInRect(&splitter, point))
         {
            bool vertical = m_side == dockLeft || m_side == dockRight;
            ::SetCursor(::LoadCursorW(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
         }
      }
      else if (message == WM_CAPTURECHANGED && m_dragging)
      {
         m_dragging = false;
         return 0;
      }
      return Window::OnMessage(message, wParam, lParam);
   }

   bool DockSite::Create(HWND frame)
   {
      if (!Window::RegisterWindowClass(c_className, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
         return false;
      m_frame = frame;
      for (int side = 0; side < c_dockSideCount; ++side)
      {
         m_bars[side] = std::make_unique<DockBar>(*this, static_cast<DockSide>(side));
         CreateArgs args;
         args.parent = frame;
         args.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
         args.rect = { 0, 0, 0, 0 };
         if (m_bars[side]->Create(c_className, args) == nullptr)
            return false;
      }
      return true;
   }

   void DockSite::Destroy()
   {
      for (auto& bar : m_bars)
      {
         if (bar == nullptr)
            continue;
         // the boxes belong to their owners: they only leave the bar
         for (DockingBox* box : std::vector<DockingBox*>(bar->GetBoxes()))
            box->m_bar = nullptr;
         bar.reset();
      }
      m_frame = nullptr;
   }

   void DockSite::Dock(DockingBox& box, DockSide side, int thickness)
   {
      if (m_bars[side] == nullptr)
         return;
      if (box.m_bar != nullptr)
         Remove(box);
      box.m_site = this;
      box.SetFloatingStyle(false);
      ::SetParent(box.GetHandle(), m_bars[side]->GetHandle());
      ::SetRectEmpty(&box.m_floatingRect);
      box.m_bar = m_bars[side].get();
      box.m_lastSide = side;
      box.m_lastThickness = thickness;
      m_bars[side]->Add(box, thickness);
      ::SetWindowPos(box.GetHandle(), nullptr, 0, 0, 0, 0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
      RequestLayout();
      m_bars[side]->LayoutBoxes();
   }

   void DockSite::Remove(DockingBox& box)
   {
      if (box.m_bar == nullptr)
         return;
      DockBar* bar = box.m_bar;
      box.m_bar = nullptr;
      bar->Remove(box);
      ::ShowWindow(box.GetHandle(), SW_HIDE);
      ::SetParent(box.GetHandle(), m_frame);
      RequestLayout();
      bar->LayoutBoxes();
   }

   RECT DockSite::Layout(const RECT& area)
   {
      std::array<int, c_dockSideCount> thickness = {};
      for (int side = 0; side < c_dockSideCount; ++side)
         thickness[side] = m_bars[side] != nullptr ? m_bars[side]->GetThickness() : 0;
      DockLayout layout = ComputeDockLayout(area, thickness);
      for (int side = 0; side < c_dockSideCount; ++side)
      {
         if (m_bars[side] == nullptr)
            continue;
         const RECT& rect = layout.bars[side];
         bool shown = !::IsRectEmpty(&rect);
         ::SetWindowPos(m_bars[side]->GetHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
            rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      }
      return layout.center;
   }

   void DockSite::RequestLayout()
   {
      if (m_frame == nullptr)
         return;
      RECT client = {};
      ::GetClientRect(m_frame, &client);
      ::SendMessageW(m_frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
   }
}
