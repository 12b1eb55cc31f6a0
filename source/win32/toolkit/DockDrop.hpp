#pragma once
// Where a dragged docking box lands: the side of the frame a point drops on
// and the rectangle the box gets there, which the drag shows as its hint.
// Plain geometry in the coordinates the dock area is given in.

#include "DockLayout.hpp"

#include <optional>

namespace Toolkit
{
   // how near an edge of the dock area the mouse has to be to dock a box there
   const int c_dockDropMargin = 24;

   // the side a point drops on: over a shown bar that bar's side, within
   // c_dockDropMargin of an edge of the area the nearest edge (left, top,
   // right, bottom first on a tie); nothing elsewhere, and the box floats
   std::optional<DockSide> FindDockDropSide(const PixelRect& area, const std::array<int, c_dockSideCount>& thickness,
      int x, int y);

   // the thickness a box of that size asks for on a side: its width on the
   // left and right, its height on top and bottom
   int DockThicknessOf(DockSide side, int width, int height);

   // the rectangle a box gets when it docks on side, asking for boxThickness,
   // behind the boxes there with their shares: what DockSite::Dock makes of it
   PixelRect GetDockDropRect(const PixelRect& area, std::array<int, c_dockSideCount> thickness,
      const std::vector<int>& shares, DockSide side, int boxThickness);
}
