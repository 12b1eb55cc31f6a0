// Where the scroll requests of a scrolled window lead: steps, ends, clamping
// at both edges and content that fits the window.
#include "toolkit/ScrollGeometry.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace
{
   using Toolkit::ScrollAxis;
   using Toolkit::ScrollRequest;

   // a map of 64 tiles of 8 pixels: page 16 tiles, line 4 tiles, 300 visible
   ScrollAxis MapAxis(int position)
   {
      ScrollAxis axis;
      // With total 512 and client 300 the largest position is 512 - 300 = 212, which is where the
      // page-forward, end and thumb cases stop.
      axis.total = 512;
      axis.page = 128;
      axis.line = 32;
      axis.client = 300;
      axis.position = position;
      return axis;
   }

   // target is read only by the absolute (thumb) cases; every other case passes 0 and ignores it.
   struct ScrollCase
   {
      const char* what;
      ScrollAxis axis;
      ScrollRequest request;
      int target;
      int expected;
   };

   // Worked steps: line back from 100 by 32 gives 68, and from 10 it would be -22, so it clamps to
   // 0. Page forward from 150 would reach 278 and stops at 212. The brace-built axes are read as
   // total, page, line, client, position: 256 - 200 leaves a maximum of 56, so 180 + 16 returns to
   // 56. A client of 0 allows all of 512, so 500 + 32 stops there. INT_MAX - 1 + INT_MAX would
   // overflow an int, yet INT_MAX is expected.
   TEST(ScrollGeometryTest, RequestsStepAndStopAtBothEnds)
   {
      const ScrollCase cases[] = {
         { "line forward", MapAxis(0), ScrollRequest::lineForward, 0, 32 },
         { "line back", MapAxis(100), ScrollRequest::lineBack, 0, 68 },
         { "line back at the start", MapAxis(10), ScrollRequest::lineBack, 0, 0 },
         { "page forward", MapAxis(0), ScrollRequest::pageForward, 0, 128 },
         { "page forward near the end stops at 512 - 300", MapAxis(150), ScrollRequest::pageForward, 0, 212 },
         { "page back", MapAxis(200), ScrollRequest::pageBack, 0, 72 },
         { "start", MapAxis(200), ScrollRequest::start, 0, 0 },
         { "end", MapAxis(0), ScrollRequest::end, 0, 212 },
         { "thumb", MapAxis(0), ScrollRequest::absolute, 77, 77 },
         { "thumb past the end", MapAxis(0), ScrollRequest::absolute, 5000, 212 },
         { "thumb before the start", MapAxis(50), ScrollRequest::absolute, -3, 0 },
         { "content that fits never moves", ScrollAxis{ 128, 64, 16, 700, 0 }, ScrollRequest::pageForward, 0, 0 },
         { "a position left beyond the end by a shrunk content comes back",
            ScrollAxis{ 256, 64, 16, 200, 180 }, ScrollRequest::lineForward, 0, 56 },
         { "a window of no size scrolls over the whole content", ScrollAxis{ 512, 128, 32, 0, 500 },
            ScrollRequest::lineForward, 0, 512 },
         { "steps near the largest int stay exact", ScrollAxis{ INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX - 1 },
            ScrollRequest::pageForward, 0, INT_MAX },
      };
      // The streamed text names the failing case, since all cases share one EXPECT.
      for (const ScrollCase& test : cases)
         EXPECT_EQ(Toolkit::GetScrollTarget(test.axis, test.request, test.target), test.expected) << test.what;
   }

   // GetMaxScrollPosition(total, client) gives total - client with a floor of 0. A negative client
   // gives the full total, 100, rather than 105. ClampScrollPosition keeps a position within 0 to
   // that maximum.
   TEST(ScrollGeometryTest, TheLargestPositionPutsTheContentEndAtTheFarEdge)
   {
      EXPECT_EQ(Toolkit::GetMaxScrollPosition(512, 300), 212);
      EXPECT_EQ(Toolkit::GetMaxScrollPosition(512, 512), 0);
      EXPECT_EQ(Toolkit::GetMaxScrollPosition(100, 300), 0);
      EXPECT_EQ(Toolkit::GetMaxScrollPosition(100, -5), 100);
      EXPECT_EQ(Toolkit::ClampScrollPosition(400, 512, 300), 212);
      EXPECT_EQ(Toolkit::ClampScrollPosition(-1, 512, 300), 0);
      EXPECT_EQ(Toolkit::ClampScrollPosition(150, 512, 300), 150);
   }
}
