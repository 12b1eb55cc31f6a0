/*
 * Implements the dock bars and the dock site over them. A bar keeps box pointers and their shares
 * in two vectors of equal length with matching indexes, and places its boxes by splitting its
 * content rectangle by those shares. A press hit-tests the splitter first, then the gaps between
 * boxes. It records a snapshot of thickness, part lengths and screen position, and every move
 * recomputes from that snapshot until release or loss of capture. The site owns one bar per side,
 * indexed by DockSide, reparents boxes into bars and back to the frame, and asks the frame to lay
 * out again by sending it WM_SIZE.
 */
#include "DockBar.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      // Registered in DockSite::Create and used by all four bars.
      const wchar_t* const c_className = L"ToolkitDockBar";
   }

   DockBar::DockBar(DockSite& site, DockSide side)
      : m_site(site)
      , m_side(side)
   {
   }

   void DockBar::SetShares(const std::vector<int>& shares)
   {
      // Rejecting the whole list keeps exactly one share per box.
      if (shares.size() != m_boxes.size() || std::any_of(shares.begin(), shares.end(), [](int share) { return share < 1; }))
         return;
      m_shares = shares;
      LayoutBoxes();
   }

   void DockBar::Add(DockingBox& box, int thickness, std::size_t index)
   {
      // Adding a box already in the bar keeps its place and share, but its thickness still goes to
      // GrowDockThickness.
      if (std::find(m_boxes.begin(), m_boxes.end(), &box) == m_boxes.end())
      {
         // The default index, the largest size_t, clamps to the end.
         index = std::min(index, m_boxes.size());
         // The share is computed from the existing shares before the new one is inserted.
         m_shares.insert(m_shares.begin() + static_cast<std::ptrdiff_t>(index), NewDockShare(m_shares));
         m_boxes.insert(m_boxes.begin() + static_cast<std::ptrdiff_t>(index), &box);
      }
      m_thickness = GrowDockThickness(m_thickness, thickness);
   }

   void DockBar::Remove(DockingBox& box)
   {
      auto found = std::find(m_boxes.begin(), m_boxes.end(), &box);
      if (found == m_boxes.end())
         return;
      // The index is taken from found before m_boxes is erased, because the erase invalidates
      // found.
      m_shares.erase(m_shares.begin() + (found - m_boxes.begin()));
      m_boxes.erase(found);
      // an empty bar starts anew with the next box's size
      if (m_boxes.empty())
         m_thickness = 0;
   }

   std::vector<PixelRect> DockBar::GetBoxRects() const
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      return SplitDockBar(DockContentRect(ToPixelRect(client), m_side), m_side, m_shares, c_dockBoxGap);
   }

   void DockBar::LayoutBoxes()
   {
      // Relies on one rectangle per share; because the vectors run in parallel, a box and its
      // rectangle share an index.
      std::vector<PixelRect> parts = GetBoxRects();
      for (std::size_t index = 0; index < m_boxes.size(); ++index)
      {
         const PixelRect& rect = parts[index];
         ::SetWindowPos(m_boxes[index]->GetHandle(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      }
   }

   DockBar::Drag DockBar::HitTest(POINT point, int& boundary) const
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      // The splitter is tested first, so a press on it always drags the thickness.
      if (DockSplitterRect(ToPixelRect(client), m_side).Contains(point.x, point.y))
         return Drag::thickness;
      boundary = FindDockBoundary(GetBoxRects(), m_side, point.x, point.y);
      // FindDockBoundary gives -1 when the point isn't on a gap.
      return boundary >= 0 ? Drag::boundary : Drag::none;
   }

   LRESULT DockBar::OnSize(UINT, int, int)
   {
      LayoutBoxes();
      return 0;
   }

   LRESULT DockBar::OnLButtonDown(POINT point, UINT)
   {
      int boundary = -1;
      Drag drag = HitTest(point, boundary);
      if (drag == Drag::none)
         return 0;
      m_drag = drag;
      m_dragBoundary = boundary;
      m_dragThickness = m_thickness;
      // The snapshot lets each move apply the total distance from the press to the original sizes,
      // instead of adding up small steps.
      m_dragLengths = DockPartLengths(GetBoxRects(), m_side);
      ::ClientToScreen(m_hWnd, &point);
      // The start is kept in screen coordinates because a thickness drag moves and resizes the bar
      // itself, which would shift client coordinates under the pointer.
      m_dragStart = point;
      ::SetCapture(m_hWnd);
      return 0;
   }

   LRESULT DockBar::OnMouseMove(POINT point, UINT)
   {
      if (m_drag == Drag::none)
         return Default();
      ::ClientToScreen(m_hWnd, &point);
      const bool vertical = IsVerticalDockSide(m_side);
      if (m_drag == Drag::boundary)
      {
         // the boundary runs across the bar and moves along it
         int delta = vertical ? point.y - m_dragStart.y : point.x - m_dragStart.x;
         // Shares are recomputed from the lengths at the press, with c_minDockBoxLength passed as
         // the smallest length.
         m_shares = MoveDockBoundary(m_dragLengths, static_cast<std::size_t>(m_dragBoundary), delta, c_minDockBoxLength);
         LayoutBoxes();
         return 0;
      }
      int delta = 0;
      // The sign is chosen so that moving toward the frame's centre thickens the bar. Example: a
      // right bar pressed at x 800 and dragged to 780 gives delta 20.
      switch (m_side)
      {
      case dockLeft: delta = point.x - m_dragStart.x; break;
      case dockRight: delta = m_dragStart.x - point.x; break;
      case dockTop: delta = point.y - m_dragStart.y; break;
      case dockBottom: delta = m_dragStart.y - point.y; break;
      }
      // The floor keeps room for the splitter and caption. Example: a drag from 100 with delta
      // -200 stops at c_dockSplitterSize + c_dockCaptionHeight.
      m_thickness = std::max(c_dockSplitterSize + c_dockCaptionHeight, m_dragThickness + delta);
      // The new thickness takes effect only when the site lays the bars out again.
      m_site.RequestLayout();
      return 0;
   }

   LRESULT DockBar::OnLButtonUp(POINT, UINT)
   {
      if (m_drag == Drag::none)
         return Default();
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED, so that handler sees no
      // drag.
      m_drag = Drag::none;
      ::ReleaseCapture();
      return 0;
   }

   LRESULT DockBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // wParam is the window under the cursor, so these cursors are set only over the bar itself,
      // not over its boxes.
      if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == m_hWnd)
      {
         POINT point = {};
         ::GetCursorPos(&point);
         ::ScreenToClient(m_hWnd, &point);
         int boundary = -1;
         Drag drag = HitTest(point, boundary);
         // Left and right bars are vertical, so their splitter moves left-right and a boundary on
         // them moves up and down; top and bottom bars are the reverse.
         if (drag != Drag::none)
         {
            // the splitter moves across the bar, a boundary along it
            bool horizontalMove = IsVerticalDockSide(m_side) == (drag == Drag::thickness);
            ::SetCursor(::LoadCursorW(nullptr, horizontalMove ? IDC_SIZEWE : IDC_SIZENS));
            // TRUE stops the default handling from setting its own cursor again.
            return TRUE;
         }
      }
      else if (message == WM_CAPTURECHANGED && m_drag != Drag::none)
      {
         m_drag = Drag::none;
         return 0;
      }
      return Window::OnMessage(message, wParam, lParam);
   }

   bool DockSite::Create(HWND frame)
   {
      // COLOR_BTNFACE + 1 is the system-colour form of a class background brush.
      if (!Window::RegisterWindowClass(c_className, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
         return false;
      m_frame = frame;
      for (int side = 0; side < c_dockSideCount; ++side)
      {
         // A bar's index in m_bars is its DockSide value.
         m_bars[side] = std::make_unique<DockBar>(*this, static_cast<DockSide>(side));
         CreateArgs args;
         args.parent = frame;
         args.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
         args.rect = { 0, 0, 0, 0 };
         // A failure returns at once and leaves the bars already created in place.
         if (m_bars[side]->Create(c_className, args) == nullptr)
            return false;
      }
      return m_hint.CreateHint(frame);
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
      if (m_hint.IsWindow())
         ::DestroyWindow(m_hint.GetHandle());
      m_frame = nullptr;
   }

   void DockSite::Dock(DockingBox& box, DockSide side, int thickness, std::size_t index)
   {
      // Bars exist only after Create.
      if (m_bars[side] == nullptr)
         return;
      // Docking again on the same side also goes through Remove, so the box moves to the new
      // index.
      if (box.m_bar != nullptr)
         Remove(box);
      box.m_site = this;
      // The box becomes a child of the bar before it is laid out, so its positions are in the
      // bar's client coordinates.
      box.SetFloatingStyle(false);
      ::SetParent(box.GetHandle(), m_bars[side]->GetHandle());
      ::SetRectEmpty(&box.m_floatingRect);
      box.m_bar = m_bars[side].get();
      box.m_lastSide = side;
      box.m_lastThickness = thickness;
      // The SetWindowPos with SWP_FRAMECHANGED that follows makes the box recompute its frame for
      // the style SetFloatingStyle set.
      m_bars[side]->Add(box, thickness, index);
      ::SetWindowPos(box.GetHandle(), nullptr, 0, 0, 0, 0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
      RequestLayout();
      // RequestLayout resizes the bar, but a bar whose size doesn't change gets no WM_SIZE, so its
      // boxes are placed here as well.
      m_bars[side]->LayoutBoxes();
   }

   void DockSite::Remove(DockingBox& box)
   {
      if (box.m_bar == nullptr)
         return;
      DockBar* bar = box.m_bar;
      // Cleared before bar->Remove so the box no longer points to the bar it is leaving.
      box.m_bar = nullptr;
      bar->Remove(box);
      ::ShowWindow(box.GetHandle(), SW_HIDE);
      ::SetParent(box.GetHandle(), m_frame);
      // An emptied bar reports thickness 0 to this layout, and the remaining boxes share the freed
      // length.
      RequestLayout();
      bar->LayoutBoxes();
   }

   std::array<int, c_dockSideCount> DockSite::GetThicknesses() const
   {
      std::array<int, c_dockSideCount> thickness = {};
      for (int side = 0; side < c_dockSideCount; ++side)
         thickness[side] = m_bars[side] != nullptr ? m_bars[side]->GetThickness() : 0;
      return thickness;
   }

   RECT DockSite::Layout(const RECT& area)
   {
      m_area = area;
      const std::array<int, c_dockSideCount> thickness = GetThicknesses();
      DockLayout layout = ComputeDockLayout(ToPixelRect(area), thickness);
      for (int side = 0; side < c_dockSideCount; ++side)
      {
         if (m_bars[side] == nullptr)
            continue;
         const PixelRect& rect = layout.bars[side];
         // An empty rectangle hides the bar; a non-empty one shows it.
         bool shown = !rect.IsEmpty();
         ::SetWindowPos(m_bars[side]->GetHandle(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
            SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      }
      return ToRect(layout.center);
   }

   void DockSite::RequestLayout()
   {
      if (m_frame == nullptr)
         return;
      // Left and top of a client rectangle are 0, so right and bottom are the width and height the
      // frame gets as a WM_SIZE.
      RECT client = {};
      ::GetClientRect(m_frame, &client);
      ::SendMessageW(m_frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
   }

   std::optional<DockTarget> DockSite::FindDockTarget(POINT screenPoint, SIZE boxSize) const
   {
      if (m_frame == nullptr)
         return std::nullopt;
      // the geometry works in frame client coordinates, the drag in screen ones
      POINT origin = {};
      ::ClientToScreen(m_frame, &origin);
      const std::array<int, c_dockSideCount> thickness = GetThicknesses();
      // m_area is the area of the last Layout, and before any Layout it is empty.
      PixelRect area = ToPixelRect(m_area);
      // Example: a client origin at screen (100, 50) and a point at (130, 400) give (30, 350).
      std::optional<DockSide> side =
         FindDockDropSide(area, thickness, screenPoint.x - origin.x, screenPoint.y - origin.y);
      // No side, or a side whose bar was not created, means no target.
      if (!side || m_bars[*side] == nullptr)
         return std::nullopt;
      DockTarget target = { *side, DockThicknessOf(*side, boxSize.cx, boxSize.cy), {} };
      // The rectangle is computed in frame client coordinates and then offset by the origin back
      // to the screen.
      target.rect = ToRect(GetDockDropRect(area, thickness, m_bars[*side]->GetShares(), *side, target.thickness));
      ::OffsetRect(&target.rect, origin.x, origin.y);
      return target;
   }

   void DockSite::ShowDockHint(const std::optional<DockTarget>& target)
   {
      // The hint window exists only after Create succeeded.
      if (!m_hint.IsWindow())
         return;
      if (target)
         m_hint.ShowAt(target->rect);
      else
         m_hint.Hide();
   }
}
