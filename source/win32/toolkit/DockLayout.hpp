#pragma once
// Where the dock bars on the four edges of a frame and the windows inside a
// bar go. Plain geometry: no window is involved.

#include <windows.h>
#include <array>
#include <vector>

namespace Toolkit
{
   enum DockSide
   {
      dockLeft = 0,
      dockTop = 1,
      dockRight = 2,
      dockBottom = 3,
   };

   const int c_dockSideCount = 4;
   // the splitter on a bar's inner edge, between the bar and the document area
   const int c_dockSplitterSize = 4;
   // what the document area keeps at least in each direction
   const int c_minCenterSize = 48;

   struct DockLayout
   {
      // empty for sides without a bar
      std::array<RECT, c_dockSideCount> bars;
      RECT center;
   };

   // thickness 0 means no bar on that side. The top and bottom bars span the
   // whole width, the left and right bars the height between them; bars give
   // way so that the center keeps c_minCenterSize.
   DockLayout ComputeDockLayout(const RECT& area, const std::array<int, c_dockSideCount>& thickness);

   // the windows of one bar share its length in equal parts, gap pixels apart;
   // bar excludes the splitter
   std::vector<RECT> SplitDockBar(const RECT& bar, DockSide side, std::size_t count, int gap);

   // the splitter's strip of a bar rectangle
   RECT DockSplitterRect(const RECT& bar, DockSide side);
   // the bar rectangle without the splitter
   RECT DockContentRect(const RECT& bar, DockSide side);
}
