/*
 * Turns a mouse point and a box size into a docking decision. FindDockDropSide picks the side and
 * GetDockDropRect returns the slot the box would get on that side. Both rebuild the layout with
 * ComputeDockLayout from the thickness array they are given, so the slot is derived from the same
 * layout rules as the frame itself.
 */
#include "DockDrop.hpp"

namespace Toolkit
{
   std::optional<DockSide> FindDockDropSide(const PixelRect& area, const std::array<int, c_dockSideCount>& thickness,
      int x, int y)
   {
      if (!area.Contains(x, y))
         return std::nullopt;
      const DockLayout layout = ComputeDockLayout(area, thickness);
      for (int side = 0; side < c_dockSideCount; ++side)
      {
         if (layout.bars[side].Contains(x, y))
            return static_cast<DockSide>(side);
      }
      // Each entry is the distance to the inner edge in DockSide order (left, top, right, bottom),
      // so the strict < below keeps the earlier side on a tie; e.g. x = area.left + 5 and y =
      // area.top + 5 gives left.
      const std::array<int, c_dockSideCount> distance = { x - area.left, y - area.top, area.right - 1 - x,
         area.bottom - 1 - y };
      std::optional<DockSide> nearest;
      for (int side = 0; side < c_dockSideCount; ++side)
      {
         if (distance[side] < c_dockDropMargin && (!nearest || distance[side] < distance[*nearest]))
            nearest = static_cast<DockSide>(side);
      }
      return nearest;
   }

   int DockThicknessOf(DockSide side, int width, int height)
   {
      return IsVerticalDockSide(side) ? width : height;
   }

   PixelRect GetDockDropRect(const PixelRect& area, std::array<int, c_dockSideCount> thickness,
      const std::vector<int>& shares, DockSide side, int boxThickness)
   {
      // thickness is taken by value, so growing this side here leaves the caller's array
      // unchanged.
      thickness[side] = GrowDockThickness(thickness[side], boxThickness);
      const DockLayout layout = ComputeDockLayout(area, thickness);
      std::vector<int> joined = shares;
      // The newcomer's share goes last, so the slot it gets is the last part of the split.
      joined.push_back(NewDockShare(shares));
      const std::vector<PixelRect> parts =
         SplitDockBar(DockContentRect(layout.bars[side], side), side, joined, c_dockBoxGap);
      return parts.back();
   }
}
