#pragma once
// Where the dock bars on the four edges of a frame and the windows inside a
// bar go, and how the boxes of a bar share its length. Plain geometry: no
// window is involved, so it builds and is tested without Windows headers.

#include "PixelRect.hpp"

#include <array>
#include <cstddef>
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
   // the caption a docked box draws over its content
   const int c_dockCaptionHeight = 20;
   // the gap between two boxes of a bar; the bar's own window shows through
   // it, and a drag there moves the boundary between the two
   const int c_dockBoxGap = 3;
   // what a box keeps along its bar when a neighbour grows: its caption and a
   // little of its content
   const int c_minDockBoxLength = c_dockCaptionHeight + 12;
   // the share of the first box in a bar; later boxes get the average
   const int c_firstDockShare = 100;

   struct DockLayout
   {
      // empty for sides without a bar
      std::array<PixelRect, c_dockSideCount> bars;
      PixelRect center;
   };

   // true for the left and right bars, whose boxes stand one above the other
   bool IsVerticalDockSide(DockSide side);

   // thickness 0 means no bar on that side. The top and bottom bars span the
   // whole width, the left and right bars the height between them; bars give
   // way so that the center keeps c_minCenterSize.
   DockLayout ComputeDockLayout(const PixelRect& area, const std::array<int, c_dockSideCount>& thickness);

   // the thickness of a bar (splitter included) once a box asking for
   // boxThickness joined it: a bar never shrinks for a newcomer
   int GrowDockThickness(int barThickness, int boxThickness);

   // the boxes of one bar share its length in proportion to their shares,
   // gap pixels apart; bar excludes the splitter. Shares that add up to
   // nothing count as equal.
   std::vector<PixelRect> SplitDockBar(const PixelRect& bar, DockSide side, const std::vector<int>& shares, int gap);
   // the share of a box joining a bar whose boxes have these shares: the
   // average, so that equal boxes stay equal
   int NewDockShare(const std::vector<int>& shares);
   // each part's length along its bar
   std::vector<int> DockPartLengths(const std::vector<PixelRect>& parts, DockSide side);
   // the boundary whose gap holds the point: index i lies between parts i and
   // i + 1; -1 when the point is in no gap
   int FindDockBoundary(const std::vector<PixelRect>& parts, DockSide side, int x, int y);
   // the lengths after the boundary between parts boundary and boundary + 1
   // moved by delta: the two keep their sum, each keeps at least minimum, the
   // others are untouched. Unchanged when the two cannot both keep minimum.
   std::vector<int> MoveDockBoundary(std::vector<int> lengths, std::size_t boundary, int delta, int minimum);

   // the splitter's strip of a bar rectangle
   PixelRect DockSplitterRect(const PixelRect& bar, DockSide side);
   // the bar rectangle without the splitter
   PixelRect DockContentRect(const PixelRect& bar, DockSide side);
}
