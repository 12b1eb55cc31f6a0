// The window layout kept between runs: its text both ways, what a damaged
// file gives, the ranges sizes are clamped to and the screens a layout is
// kept on.
#include "gxscope/WindowLayout.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace
{
   const std::vector<std::string> c_names = { "project", "hotspots", "player-info", "object-list", "tile-info" };

   // Builds a docked place. The share stays empty unless it is given, and an empty share is
   // written with no "share" word, as the project line of c_fullText shows.
   WindowPlace Docked(const char* name, LayoutSide side, int order, std::optional<int> share = std::nullopt)
   {
      WindowPlace place;
      place.name = name;
      place.state = LayoutWindowState::docked;
      place.side = side;
      place.order = order;
      place.share = share;
      return place;
   }

   // Builds a floating place. Only the floating rectangle is set, so side, order and share keep
   // whatever WindowPlace starts with.
   WindowPlace Floating(const char* name, LayoutRect rect)
   {
      WindowPlace place;
      place.name = name;
      place.state = LayoutWindowState::floating;
      place.floating = rect;
      return place;
   }

   // Leaves the state at the WindowPlace default, which the expected text writes as "closed" for
   // player-info.
   WindowPlace Closed(const char* name)
   {
      WindowPlace place;
      place.name = name;
      return place;
   }

   // This is the layout that c_fullText spells out line by line, and several tests compare one
   // against the other, so the two change together. Bars left unset get no line, which is why only
   // left and bottom appear. The negative coordinates -8 and -40 are in range and come back
   // unchanged.
   WindowLayout FullLayout()
   {
      WindowLayout layout;
      // The true flag is written as "maximized"; false is written as "normal", as the override
      // test shows.
      layout.frame = FramePlace{ { -8, 20, 1200, 860 }, true };
      layout.bars[static_cast<int>(LayoutSide::left)] = 254;
      layout.bars[static_cast<int>(LayoutSide::bottom)] = 180;
      // Windows are written in the order of this vector, not the order of c_names. A later line or
      // Set for the same name replaces that entry where it stands; the override test replaces
      // back(), which is player-info.
      layout.windows = { Docked("project", LayoutSide::left, 0), Docked("hotspots", LayoutSide::left, 1, 40),
         Floating("tile-info", { 300, -40, 450, 300 }), Docked("object-list", LayoutSide::bottom, 0),
         Closed("player-info") };
      return layout;
   }

   // The header comes first, then the frame, then the left bar before the bottom one, then one
   // line per window. Every line ends in a newline, the last included.
   const char* const c_fullText =
      "gxscope layout 1\n"
      "frame -8 20 1200 860 maximized\n"
      "bar left 254\n"
      "bar bottom 180\n"
      "window project docked left 0\n"
      "window hotspots docked left 1 share 40\n"
      "window tile-info floating 300 -40 450 300\n"
      "window object-list docked bottom 0\n"
      "window player-info closed\n";

   TEST(WindowLayoutTest, WritesOneLineForTheFrameEachBarAndEachWindow)
   {
      // The whole string is compared, so any change of spacing, word or order in the writer fails
      // here.
      EXPECT_EQ(FormatWindowLayout(FullLayout()), c_fullText);
   }

   TEST(WindowLayoutTest, WhatIsWrittenReadsBackTheSame)
   {
      // An empty layout has no frame, bars or windows. It must still read back, because the header
      // alone is enough, unlike the empty text that gives no layout.
      WindowLayout nothing;
      WindowLayout frameOnly;
      frameOnly.frame = FramePlace{ { 0, 0, 640, 480 }, false };
      WindowLayout everySide;
      // Each side gets a bar and one window docked on it, with its own thickness, order and share,
      // so a mixed-up side index shows as a mismatch. This needs at least c_layoutSideCount
      // entries in c_names.
      for (int side = 0; side < c_layoutSideCount; ++side)
      {
         everySide.bars[side] = 30 + side;
         everySide.windows.push_back(Docked(c_names[side].c_str(), static_cast<LayoutSide>(side), side, side + 1));
      }
      WindowLayout allClosed;
      for (const std::string& name : c_names)
         allClosed.windows.push_back(Closed(name.c_str()));

      // Each layout is written and read back with the same names. Equality must then hold, which
      // also checks that unset optionals stay unset.
      for (const WindowLayout& layout : { nothing, frameOnly, everySide, allClosed, FullLayout() })
      {
         std::string text = FormatWindowLayout(layout);
         std::optional<WindowLayout> read = ParseWindowLayout(text, c_names);
         ASSERT_TRUE(read.has_value()) << text;
         EXPECT_EQ(*read, layout) << text;
      }
   }

   TEST(WindowLayoutTest, ReadsCarriageReturnsTabsCommentsAndBlankLines)
   {
      // Carriage returns, tabs, runs of spaces, leading spaces, blank lines and lines starting
      // with '#' are all ignored. A comment may come before the header, and the last line may lack
      // its newline.
      std::optional<WindowLayout> read = ParseWindowLayout(
         "# kept by gxscope\r\n\r\n  gxscope\tlayout 1\r\n"
         "frame -8 20 1200 860 maximized\r\n"
         "bar\tleft   254\r\n\r\n"
         "bar bottom 180\r\n"
         "# the wide windows below\r\n"
         "window project docked left 0\r\n"
         "window hotspots docked left 1 share 40\r\n"
         "window tile-info floating 300 -40 450 300\r\n"
         "window object-list docked bottom 0\r\n"
         "window player-info closed",
         c_names);
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(*read, FullLayout());
   }

   TEST(WindowLayoutTest, ALaterLineAboutTheSameWindowOrBarTakesThePlaceOfTheEarlier)
   {
      // Each appended line takes the place of what c_fullText said earlier, yet player-info keeps
      // its position in the window list.
      std::optional<WindowLayout> read = ParseWindowLayout(std::string(c_fullText) +
            "bar left 300\n"
            "window player-info docked right 0\n"
            "frame 1 2 800 600 normal\n",
         c_names);
      ASSERT_TRUE(read.has_value());
      WindowLayout expected = FullLayout();
      expected.bars[static_cast<int>(LayoutSide::left)] = 300;
      expected.windows.back() = Docked("player-info", LayoutSide::right, 0);
      expected.frame = FramePlace{ { 1, 2, 800, 600 }, false };
      EXPECT_EQ(*read, expected);
   }

   // nothing of such a file is taken: the frame starts with its default layout
   TEST(WindowLayoutTest, AFileOfAnotherVersionOrNoneAtAllGivesNoLayout)
   {
      // None of these gives a layout. The first line that is neither blank nor a comment must be
      // exactly "gxscope layout 1", in lower case with nothing after it; a body with no header
      // fails too.
      const char* const texts[] = {
         "",
         "\n\n# only a comment\n",
         "gxscope layout 2\nbar left 254\n",
         "gxscope layout\nbar left 254\n",
         "gxscope layout 1 extra\nbar left 254\n",
         "GXSCOPE LAYOUT 1\nbar left 254\n",
         "bar left 254\ngxscope layout 1\n",
         "\x01\xff\xfe binary \0 bytes",
         "window project docked left 0\n",
      };
      // Each text is turned into a std::string at its first zero byte, so the binary case is read
      // only up to its embedded zero.
      for (const char* text : texts)
         EXPECT_FALSE(ParseWindowLayout(text, c_names).has_value()) << text;
   }

   // a line that cannot be read is passed over alone: the rest of the file
   // still comes back, and what the line would have said stays as it was
   TEST(WindowLayoutTest, ADamagedLineIsPassedOverAndTheRestIsKept)
   {
      // Each line is appended to the full text and must leave FullLayout as it was. Wrong word
      // counts, unknown keywords or names, a name in another case, letters, hex, fractions, a
      // leading plus, a number too big for int and a negative order all make the whole line be
      // skipped, so no value is partly overwritten. A second header is also just skipped.
      const char* const lines[] = {
         "frame 1 2 x 600 normal",
         "frame 1 2 800 600",
         "frame 1 2 800 600 minimized",
         "frame 1 2 800 600 normal extra",
         "frame 0x10 2 800 600 normal",
         "frame 1 2 800.5 600 normal",
         "frame 1 2 99999999999 600 normal",
         "bar middle 200",
         "bar left",
         "bar left 12abc",
         "bar left +200",
         "bar left 200 300",
         "window",
         "window project",
         "window unknown-window docked left 0",
         "window Project docked right 0",
         "window project docked middle 0",
         "window project docked left -1",
         "window project docked left",
         "window project docked left 0 share",
         "window project docked left 0 share x",
         "window project docked left 0 weight 3",
         "window project floating 1 2 3",
         "window project floating 1 2 3 4 5",
         "window project floating a b c d",
         "window project hidden",
         "window project closed now",
         "windows project closed",
         "layout 2",
         "gxscope layout 1",
      };
      for (const char* line : lines)
      {
         // Placing the bad line after a complete file shows that one bad line costs only itself,
         // never the lines before it.
         std::optional<WindowLayout> read = ParseWindowLayout(std::string(c_fullText) + line + "\n", c_names);
         ASSERT_TRUE(read.has_value()) << line;
         EXPECT_EQ(*read, FullLayout()) << line;
      }
   }

   TEST(WindowLayoutTest, SizesCoordinatesOrdersAndSharesOutOfRangeAreClamped)
   {
      // Each case reads one line after a bare header and pulls one int out of the result to
      // compare.
      struct Case
      {
         const char* line;
         std::function<int(const WindowLayout&)> value;
         int expected;
      };
      // value() throws if the frame line was skipped, so a line that failed to parse shows up as
      // an exception rather than as a wrong number.
      auto frame = [](const WindowLayout& layout) { return layout.frame.value().normal; };
      auto leftBar = [](const WindowLayout& layout) { return layout.bars[0].value(); };
      // Find's result is dereferenced, so the case line itself must create tile-info, since a bare
      // header has no windows.
      auto tileInfo = [](const WindowLayout& layout) { return *layout.Find("tile-info"); };
      // Values below a minimum rise to it and values above a maximum fall to it. Even int extremes
      // such as -2147483648 are read and clamped rather than refused, and x and y clamp to plus or
      // minus c_maxCoordinate. By contrast, an order of -1 is refused in the damaged-line test,
      // while 5000 here is clamped to c_maxDockOrder. The 254 case shows that an in-range value
      // passes unchanged.
      const Case cases[] = {
         { "frame 0 0 10 480 normal", [&](const WindowLayout& l) { return frame(l).width; }, c_minFrameWidth },
         { "frame 0 0 640 -5 normal", [&](const WindowLayout& l) { return frame(l).height; }, c_minFrameHeight },
         { "frame 0 0 2000000000 480 normal", [&](const WindowLayout& l) { return frame(l).width; }, c_maxWindowSide },
         { "frame -2147483648 0 640 480 normal", [&](const WindowLayout& l) { return frame(l).x; }, -c_maxCoordinate },
         { "frame 0 2147483647 640 480 normal", [&](const WindowLayout& l) { return frame(l).y; }, c_maxCoordinate },
         { "bar left 0", leftBar, c_minBarThickness },
         { "bar left -300", leftBar, c_minBarThickness },
         { "bar left 100000", leftBar, c_maxBarThickness },
         { "bar left 254", leftBar, 254 },
         { "window tile-info floating 0 0 1 300", [&](const WindowLayout& l) { return tileInfo(l).floating.width; },
            c_minFloatingWidth },
         { "window tile-info floating 0 0 300 0", [&](const WindowLayout& l) { return tileInfo(l).floating.height; },
            c_minFloatingHeight },
         { "window tile-info floating 0 0 300 99999", [&](const WindowLayout& l) { return tileInfo(l).floating.height; },
            c_maxWindowSide },
         { "window tile-info docked top 5000", [&](const WindowLayout& l) { return tileInfo(l).order; }, c_maxDockOrder },
         { "window tile-info docked top 0 share 0", [&](const WindowLayout& l) { return *tileInfo(l).share; }, c_minShare },
         { "window tile-info docked top 0 share 123456", [&](const WindowLayout& l) { return *tileInfo(l).share; },
            c_maxShare },
      };
      for (const Case& test : cases)
      {
         // The case line follows the header directly, so nothing else can set the value being
         // read.
         std::optional<WindowLayout> read = ParseWindowLayout(std::string("gxscope layout 1\n") + test.line, c_names);
         ASSERT_TRUE(read.has_value()) << test.line;
         EXPECT_EQ(test.value(*read), test.expected) << test.line;
      }
   }

   TEST(WindowLayoutTest, AFrameOffEveryScreenStartsWhereTheSystemPutsIt)
   {
      // the primary screen and a second one to its right
      const std::vector<LayoutRect> screens = { { 0, 0, 1920, 1080 }, { 1920, 0, 1280, 1024 } };
      struct Case
      {
         LayoutRect frame;
         bool kept;
      };
      // A frame is kept unmoved only if it lies enough on some screen; otherwise the frame is
      // dropped. At -700,-500 an 800 by 600 frame reaches 100,100, so a 100 by 100 corner is on
      // the primary and it is kept. At 3180 only 20 pixels overlap the second screen's right edge
      // at 3200, and that is not enough. At y 1090 the frame lies below both screens, whose
      // bottoms are 1080 and 1024.
      const Case cases[] = {
         { { 100, 100, 800, 600 }, true },
         { { 2500, 100, 800, 600 }, true },              // on the second screen
         { { -700, -500, 800, 600 }, true },             // its lower right corner on the primary
         { { 3180, 100, 800, 600 }, false },             // right of both
         { { 3200 - 20, 100, 800, 600 }, false },        // a sliver too thin to take hold of
         { { 100, 1024 + 56 + 10, 800, 600 }, false },   // below the primary
         { { -5000, -5000, 800, 600 }, false },
         { { c_maxCoordinate, c_maxCoordinate, c_maxWindowSide, c_maxWindowSide }, false },
         { { -c_maxCoordinate, -c_maxCoordinate, c_maxWindowSide, c_maxWindowSide }, false },
      };
      for (const Case& test : cases)
      {
         WindowLayout layout = FullLayout();
         // FullLayout always sets a frame, so it is reached without a check.
         layout.frame->normal = test.frame;
         KeepOnScreens(layout, screens);
         EXPECT_EQ(layout.frame.has_value(), test.kept) << test.frame.x << ' ' << test.frame.y;
         if (test.kept)
         {
            EXPECT_EQ(layout.frame->normal, test.frame);
         }
         // the windows are not the frame's business here
         EXPECT_EQ(layout.windows, FullLayout().windows);
      }
   }

   TEST(WindowLayoutTest, AFloatingWindowOffEveryScreenMovesToThePrimaryScreen)
   {
      // The primary screen is 1024 by 768 at the origin; the second lies to its left, from -1280
      // to 0, and is 1024 tall.
      const std::vector<LayoutRect> screens = { { 0, 0, 1024, 768 }, { -1280, 0, 1280, 1024 } };
      struct Case
      {
         LayoutRect floating;
         LayoutRect expected;
      };
      // A floating window that lies on no screen moves to the primary's top-left corner and keeps
      // its size. One larger than the primary is also shrunk to 1024 by 768. At y -400 a 300-high
      // window ends at -100, above both screens, so it moves; at -1000,500 it lies on the second
      // screen and stays.
      const Case cases[] = {
         { { 100, 100, 450, 300 }, { 100, 100, 450, 300 } },
         { { -1000, 500, 450, 300 }, { -1000, 500, 450, 300 } },
         { { 5000, 100, 450, 300 }, { 0, 0, 450, 300 } },
         { { 100, -400, 450, 300 }, { 0, 0, 450, 300 } },
         { { 4000, 4000, 3000, 2000 }, { 0, 0, 1024, 768 } },
      };
      for (const Case& test : cases)
      {
         WindowLayout layout = FullLayout();
         // Set replaces the tile-info entry by name, so Find sees this rectangle when
         // KeepOnScreens runs.
         layout.Set(Floating("tile-info", test.floating));
         KeepOnScreens(layout, screens);
         EXPECT_EQ(layout.Find("tile-info")->floating, test.expected) << test.floating.x << ' ' << test.floating.y;
         // The FullLayout frame at -8,20 overlaps the primary here, so moving a window must not
         // drop it.
         EXPECT_TRUE(layout.frame.has_value());
      }
   }
}
