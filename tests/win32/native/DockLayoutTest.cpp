/*
 * Exercises the dock layout's geometry through table-driven cases. ComputeDockLayout cuts a frame
 * into four side bars and a centre, SplitDockBar divides one bar into boxes by their shares with
 * gaps between them, and DockPartLengths reads the boxes' lengths back along the bar. Further
 * tests cover adding a box (NewDockShare, GrowDockThickness), hitting and dragging the gap between
 * two boxes (FindDockBoundary, MoveDockBoundary), and the splitter strip on each bar's inner edge.
 * Rectangles are left, top, right, bottom with exclusive right and bottom edges, and
 * PixelRectPrint.hpp prints them when an expectation fails.
 */
#include "toolkit/DockLayout.hpp"

#include "PixelRectPrint.hpp"

#include <gtest/gtest.h>

namespace
{
   using Toolkit::PixelRect;
   using Toolkit::dockBottom;
   using Toolkit::dockLeft;
   using Toolkit::dockRight;
   using Toolkit::dockTop;

   TEST(DockLayoutTest, BarsAroundTheCenter)
   {
      // The frame is 1000 wide and 600 tall and starts at y 100, so every expected top or bottom
      // edge is offset by that 100.
      const PixelRect area = { 0, 100, 1000, 700 };
      const struct
      {
         std::array<int, Toolkit::c_dockSideCount> thickness; // left, top, right, bottom
         // A side of zero thickness expects a default PixelRect, not a zero-width strip along the
         // frame's edge.
         PixelRect left;
         PixelRect top;
         PixelRect right;
         PixelRect bottom;
         // In the three-bar case the right bar starts at 1000 - 304 = 696 and the bottom bar at
         // 700 - 104 = 596. In the too-thick cases a 5000-pixel left bar stops at x 952 and a
         // 900-pixel bottom bar starts at y 148, so either way the centre keeps 48 pixels.
         PixelRect center;
      } cases[] = {
         { { 0, 0, 0, 0 }, {}, {}, {}, {}, { 0, 100, 1000, 700 } },
         { { 254, 0, 0, 0 }, { 0, 100, 254, 700 }, {}, {}, {}, { 254, 100, 1000, 700 } },
         // top and bottom span the width; left and right fill between them
         { { 254, 0, 304, 104 }, { 0, 100, 254, 596 }, {}, { 696, 100, 1000, 596 }, { 0, 596, 1000, 700 },
            { 254, 100, 696, 596 } },
         { { 0, 50, 0, 0 }, {}, { 0, 100, 1000, 150 }, {}, {}, { 0, 150, 1000, 700 } },
         // a bar too thick for the frame leaves the center its minimum
         { { 5000, 0, 0, 0 }, { 0, 100, 952, 700 }, {}, {}, {}, { 952, 100, 1000, 700 } },
         { { 0, 0, 0, 900 }, {}, {}, {}, { 0, 148, 1000, 700 }, { 0, 100, 1000, 148 } },
      };
      for (const auto& c : cases)
      {
         // Each case builds a fresh layout from the same frame, so no state carries from one case
         // to the next.
         const Toolkit::DockLayout layout = Toolkit::ComputeDockLayout(area, c.thickness);
         EXPECT_EQ(layout.bars[dockLeft], c.left);
         EXPECT_EQ(layout.bars[dockTop], c.top);
         EXPECT_EQ(layout.bars[dockRight], c.right);
         EXPECT_EQ(layout.bars[dockBottom], c.bottom);
         EXPECT_EQ(layout.center, c.center);
      }
   }

   TEST(DockLayoutTest, BoxesShareTheirBarByTheirShares)
   {
      const struct
      {
         PixelRect bar;
         Toolkit::DockSide side;
         // In the shown cases only the ratio of the shares counts: three shares of 7 across 900
         // pixels give three parts of 300. An empty list gives no parts.
         std::vector<int> shares;
         int gap;
         // Parts share the bar's length minus the gaps. With 603 - 3 = 600 there are two parts of
         // 300. With shares of 300 and 100, 403 - 3 = 400 gives 300 and 100, and 803 - 3 = 800
         // gives 600 and 200. In the rounding case 110 - 10 - 2 = 98 pixels split as 32, 33 and
         // 33, so the last box ends exactly on the bar's edge at 110.
         std::vector<PixelRect> parts;
      } cases[] = {
         // equal shares: equal parts, the gap between them
         { { 0, 0, 250, 603 }, dockLeft, { 1, 1 }, 3, { { 0, 0, 250, 300 }, { 0, 303, 250, 603 } } },
         { { 0, 500, 900, 600 }, dockBottom, { 7, 7, 7 }, 0,
            { { 0, 500, 300, 600 }, { 300, 500, 600, 600 }, { 600, 500, 900, 600 } } },
         // three to one, and the same shares in a longer bar keep the proportion
         { { 0, 0, 100, 403 }, dockRight, { 300, 100 }, 3, { { 0, 0, 100, 300 }, { 0, 303, 100, 403 } } },
         { { 0, 0, 100, 803 }, dockRight, { 300, 100 }, 3, { { 0, 0, 100, 600 }, { 0, 603, 100, 803 } } },
         // rounding never leaves a pixel at the end
         { { 10, 0, 110, 50 }, dockTop, { 1, 1, 1 }, 1, { { 10, 0, 42, 50 }, { 43, 0, 76, 50 }, { 77, 0, 110, 50 } } },
         // shares that add up to nothing count as equal
         { { 0, 0, 250, 603 }, dockLeft, { 0, 0 }, 3, { { 0, 0, 250, 300 }, { 0, 303, 250, 603 } } },
         { { 0, 0, 250, 603 }, dockLeft, {}, 3, {} },
      };
      for (const auto& c : cases)
      {
         EXPECT_EQ(Toolkit::SplitDockBar(c.bar, c.side, c.shares, c.gap), c.parts) << c.bar.bottom;
         // DockPartLengths must give one length per part, including none for an empty list.
         EXPECT_EQ(Toolkit::DockPartLengths(c.parts, c.side).size(), c.parts.size());
      }
      // more gaps than room: the boxes shrink to nothing, never inside out
      for (const PixelRect& rect : Toolkit::SplitDockBar({ 0, 0, 10, 4 }, dockTop, { 1, 1, 1, 1, 1 }, 4))
         EXPECT_GE(rect.right, rect.left);
      // Lengths are measured along the bar: heights for a left bar (300, 100) and widths for a
      // bottom bar (100, 300).
      EXPECT_EQ(Toolkit::DockPartLengths({ { 0, 0, 100, 300 }, { 0, 303, 100, 403 } }, dockLeft),
         (std::vector<int>{ 300, 100 }));
      EXPECT_EQ(Toolkit::DockPartLengths({ { 0, 0, 100, 300 }, { 103, 0, 403, 300 } }, dockBottom),
         (std::vector<int>{ 100, 300 }));
   }

   TEST(DockLayoutTest, ANewBoxGetsTheAverageShareAndTheBarGrowsForIt)
   {
      // A new box's share is the integer average of the existing shares, (300 + 100) / 2 = 200.
      // With no boxes yet it is c_firstDockShare.
      EXPECT_EQ(Toolkit::NewDockShare({}), Toolkit::c_firstDockShare);
      EXPECT_EQ(Toolkit::NewDockShare({ 300, 100 }), 200);
      EXPECT_EQ(Toolkit::NewDockShare({ 1 }), 1);
      // An empty side (thickness 0) grows to the box's length plus room for the splitter. A side
      // that already has a thickness keeps it, whatever the new box asks for.
      EXPECT_EQ(Toolkit::GrowDockThickness(0, 250), 250 + Toolkit::c_dockSplitterSize);
      EXPECT_EQ(Toolkit::GrowDockThickness(300, 250), 300);
   }

   TEST(DockLayoutTest, TheGapBetweenTwoBoxesIsTheirBoundary)
   {
      // The 3-pixel gaps lie at y 300 to 302 and at y 403 to 405. The first is boundary 0 and the
      // second is boundary 1.
      const std::vector<PixelRect> column = { { 0, 0, 100, 300 }, { 0, 303, 100, 403 }, { 0, 406, 100, 500 } };
      const std::vector<PixelRect> row = { { 0, 0, 300, 100 }, { 303, 0, 403, 100 } };
      const struct
      {
         // The reference binds to column or row, which both outlive the cases array.
         const std::vector<PixelRect>& parts;
         Toolkit::DockSide side;
         // In a column the gap is found by y, and x must lie within the bar, so x 100 (the
         // exclusive right edge) misses. In a row the roles of x and y swap.
         int x;
         int y;
         int boundary;
      } cases[] = {
         { column, dockLeft, 50, 300, 0 },
         { column, dockLeft, 0, 302, 0 },
         { column, dockLeft, 99, 405, 1 },
         // inside a box, or beside the bar
         { column, dockLeft, 50, 299, -1 },
         { column, dockLeft, 50, 303, -1 },
         { column, dockLeft, 100, 301, -1 },
         { column, dockLeft, 50, 500, -1 },
         { row, dockTop, 301, 50, 0 },
         { row, dockTop, 50, 301, -1 },
      };
      for (const auto& c : cases)
         EXPECT_EQ(Toolkit::FindDockBoundary(c.parts, c.side, c.x, c.y), c.boundary) << c.x << "," << c.y;
      // A single box has no neighbour, so even a point just below it hits no boundary.
      EXPECT_EQ(Toolkit::FindDockBoundary({ { 0, 0, 100, 300 } }, dockLeft, 50, 301), -1);
   }

   TEST(DockLayoutTest, MovingABoundaryKeepsBothBoxesTheirMinimum)
   {
      // The lengths sum to 600, and a move only shifts pixels between the two boxes on either side
      // of the boundary.
      const std::vector<int> lengths = { 300, 100, 200 };
      const int minimum = Toolkit::c_minDockBoxLength;
      const struct
      {
         std::vector<int> lengths;
         std::size_t boundary;
         // Boundary i lies between lengths i and i + 1. A positive delta grows box i and shrinks
         // box i + 1 by the same amount, so 300, 100 moved by 50 becomes 350, 50.
         int delta;
         std::vector<int> expected;
      } cases[] = {
         { lengths, 0, 50, { 350, 50, 200 } },
         { lengths, 0, -120, { 180, 220, 200 } },
         { lengths, 1, -20, { 300, 80, 220 } },
         { lengths, 0, 0, lengths },
         // stopped at the neighbour's minimum, either way
         { lengths, 0, 100, { 400 - minimum, minimum, 200 } },
         { lengths, 0, -400, { minimum, 400 - minimum, 200 } },
         { lengths, 1, 1000, { 300, 300 - minimum, minimum } },
         // no boundary there
         { lengths, 2, 10, lengths },
         { {}, 0, 10, {} },
         // two boxes already smaller than their minimums stay as they are
         { { 20, 20 }, 0, 5, { 20, 20 } },
      };
      for (const auto& c : cases)
         EXPECT_EQ(Toolkit::MoveDockBoundary(c.lengths, c.boundary, c.delta, minimum), c.expected)
            << c.boundary << " by " << c.delta;
      // Requires the minimum box length to exceed the caption height, so a box held at its minimum
      // is still longer than its caption.
      EXPECT_GT(minimum, Toolkit::c_dockCaptionHeight);
   }

   TEST(DockLayoutTest, SplitterAndContentOfEachSide)
   {
      // Each expected splitter is 4 pixels wide on the bar's edge facing the centre: a left bar's
      // right edge, a right bar's left edge, a top bar's bottom edge and a bottom bar's top edge.
      // The content is the rest of the bar.
      const PixelRect bar = { 0, 0, 250, 603 };
      const struct
      {
         Toolkit::DockSide side;
         PixelRect splitter;
         PixelRect content;
      } sides[] = {
         { dockLeft, { 246, 0, 250, 603 }, { 0, 0, 246, 603 } },
         { dockRight, { 0, 0, 4, 603 }, { 4, 0, 250, 603 } },
         { dockTop, { 0, 599, 250, 603 }, { 0, 0, 250, 599 } },
         { dockBottom, { 0, 0, 250, 4 }, { 0, 4, 250, 603 } },
      };
      for (const auto& side : sides)
      {
         EXPECT_EQ(Toolkit::DockSplitterRect(bar, side.side), side.splitter) << side.side;
         EXPECT_EQ(Toolkit::DockContentRect(bar, side.side), side.content) << side.side;
      }
      // a bar thinner than its splitter has an empty content, never inside out
      const PixelRect thin = Toolkit::DockContentRect({ 0, 0, 2, 100 }, dockLeft);
      EXPECT_TRUE(thin.IsEmpty());
      EXPECT_EQ(thin.Width(), 0);
   }
}
