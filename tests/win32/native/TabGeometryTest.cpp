/*
 * Checks where a tab's close box lands inside its rectangle, that tabs too narrow or too low get
 * an empty box, and how GetNextTab steps an index forward or backward with wrap-around, including
 * out-of-range and empty counts.
 */
#include "toolkit/TabGeometry.hpp"

#include <gtest/gtest.h>

namespace
{
   using Toolkit::PixelRect;

   TEST(TabGeometryTest, CloseBoxSitsInTheRightPaddingCentredOnTheTab)
   {
      // An 80 by 22 tab, so the box must fit within both the height and the right padding.
      const PixelRect tab{ 100, 2, 180, 24 };
      const PixelRect box = Toolkit::GetTabCloseBox(tab);
      EXPECT_EQ(box.right - box.left, box.bottom - box.top);
      EXPECT_GT(box.right - box.left, 0);
      EXPECT_LT(box.right, tab.right);
      // inside the padding, so it never covers the tab's text
      EXPECT_GE(box.left, tab.right - Toolkit::c_tabSidePadding);
      // Equal gaps above and below show the box is centred vertically on the tab.
      EXPECT_EQ(box.top - tab.top, tab.bottom - box.bottom);
      EXPECT_TRUE(tab.Contains(box.left, box.top));
      // This probes the box's last pixel column and row, one below right and bottom.
      EXPECT_TRUE(tab.Contains(box.right - 1, box.bottom - 1));
   }

   // Widths of 10, heights of 2 and a zero rectangle all return a default PixelRect, and that box
   // contains no point, so a hit test on it always fails.
   TEST(TabGeometryTest, ATabTooSmallHasNoCloseBox)
   {
      const PixelRect empty{};
      for (const PixelRect tab : { PixelRect{ 0, 0, 10, 24 }, PixelRect{ 0, 0, 80, 2 }, PixelRect{ 0, 0, 0, 0 } })
      {
         EXPECT_EQ(Toolkit::GetTabCloseBox(tab), empty) << tab.right << " x " << tab.bottom;
         EXPECT_FALSE(Toolkit::GetTabCloseBox(tab).Contains(5, 1));
      }
      // a low tab gets a smaller box, still square and inside it
      const PixelRect low{ 0, 0, 60, 8 };
      const PixelRect box = Toolkit::GetTabCloseBox(low);
      // The tab is 8 pixels high, so the box shrinks to 6 by 6 rather than disappearing.
      EXPECT_EQ(box.right - box.left, 6);
      EXPECT_EQ(box.bottom - box.top, 6);
      EXPECT_GE(box.top, low.top);
      EXPECT_LE(box.bottom, low.bottom);
   }

   // A current index outside 0 to count - 1 restarts the walk: forward goes to 0 and backward goes
   // to the last tab. A count of 0 always yields -1.
   TEST(TabGeometryTest, NextTabWrapsBothWays)
   {
      const struct
      {
         int current;
         int count;
         bool backwards;
         int next;
      } cases[] = {
         { 0, 3, false, 1 },
         { 2, 3, false, 0 },
         { 0, 3, true, 2 },
         { 1, 3, true, 0 },
         { 0, 1, false, 0 },
         { 0, 1, true, 0 },
         { -1, 3, false, 0 },
         { -1, 3, true, 2 },
         { 5, 3, false, 0 },
         { 0, 0, false, -1 },
         { -1, 0, true, -1 },
      };
      for (const auto& c : cases)
         EXPECT_EQ(Toolkit::GetNextTab(c.current, c.count, c.backwards), c.next)
            << c.current << " of " << c.count << (c.backwards ? " backwards" : "");
   }
}
