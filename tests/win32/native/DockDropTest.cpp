#include "toolkit/DockDrop.hpp"

#include "PixelRectPrint.hpp"

#include <gtest/gtest.h>

namespace
{
   using Toolkit::PixelRect;
   using Toolkit::dockBottom;
   using Toolkit::dockLeft;
   using Toolkit::dockRight;
   using Toolkit::dockTop;

   // the frame's dock area under a command strip 100 high, a bar on the left
   const PixelRect c_area = { 0, 100, 1000, 700 };
   const std::array<int, Toolkit::c_dockSideCount> c_leftBar = { 254, 0, 0, 0 };
   const std::array<int, Toolkit::c_dockSideCount> c_noBars = { 0, 0, 0, 0 };

   TEST(DockDropTest, ThePointDropsOnABarOrNearAnEdge)
   {
      const int margin = Toolkit::c_dockDropMargin;
      const struct
      {
         std::array<int, Toolkit::c_dockSideCount> thickness;
         int x;
         int y;
         std::optional<Toolkit::DockSide> side;
      } cases[] = {
         // anywhere over a shown bar, even far from the edge
         { c_leftBar, 200, 400, dockLeft },
         { c_leftBar, 5, 105, dockLeft },
         // near the other edges
         { c_leftBar, 500, 100, dockTop },
         { c_leftBar, 500, 100 + margin - 1, dockTop },
         { c_leftBar, 999, 400, dockRight },
         { c_leftBar, 500, 699, dockBottom },
         // away from the edges and the bars the box floats
         { c_leftBar, 300, 400, std::nullopt },
         { c_leftBar, 500, 100 + margin, std::nullopt },
         { c_noBars, margin - 1, 400, dockLeft },
         { c_noBars, margin, 400, std::nullopt },
         // outside the area: over the command strip or off the frame
         { c_leftBar, 500, 99, std::nullopt },
         { c_leftBar, 1000, 400, std::nullopt },
         { c_noBars, -5, 400, std::nullopt },
         // in a corner the nearer edge wins, the earlier side on a tie
         { c_noBars, 990, 695, dockBottom },
         { c_noBars, 990, 690, dockRight },
         { c_noBars, 3, 102, dockTop },
      };
      for (const auto& c : cases)
         EXPECT_EQ(Toolkit::FindDockDropSide(c_area, c.thickness, c.x, c.y), c.side) << c.x << "," << c.y;
   }

   TEST(DockDropTest, ABoxAsksForItsWidthOnTheSidesAndItsHeightOnTopAndBottom)
   {
      EXPECT_EQ(Toolkit::DockThicknessOf(dockLeft, 250, 400), 250);
      EXPECT_EQ(Toolkit::DockThicknessOf(dockRight, 250, 400), 250);
      EXPECT_EQ(Toolkit::DockThicknessOf(dockTop, 250, 400), 400);
      EXPECT_EQ(Toolkit::DockThicknessOf(dockBottom, 250, 400), 400);
   }

   TEST(DockDropTest, TheHintIsTheRectangleTheBoxGets)
   {
      const struct
      {
         std::array<int, Toolkit::c_dockSideCount> thickness;
         std::vector<int> shares;
         Toolkit::DockSide side;
         int boxThickness;
         PixelRect rect;
      } cases[] = {
         // behind two equal boxes: a third of the bar, the last one
         { c_leftBar, { 100, 100 }, dockLeft, 250, { 0, 502, 250, 700 } },
         // the bar keeps its thickness when the box is thinner, grows when thicker
         { c_leftBar, { 100 }, dockLeft, 100, { 0, 401, 250, 700 } },
         { c_leftBar, { 100 }, dockLeft, 300, { 0, 401, 300, 700 } },
         // a new bar on top spans the width and pushes the left bar down
         { c_leftBar, {}, dockTop, 150, { 0, 100, 1000, 250 } },
         { c_leftBar, {}, dockRight, 300, { 700, 100, 1000, 700 } },
         // too thick for the frame: the documents keep their minimum
         { c_noBars, {}, dockBottom, 5000, { 0, 152, 1000, 700 } },
      };
      for (const auto& c : cases)
         EXPECT_EQ(Toolkit::GetDockDropRect(c_area, c.thickness, c.shares, c.side, c.boxThickness), c.rect)
            << c.side << " " << c.boxThickness;
   }
}
