// The editor window's arithmetic: the line number margin's width and the
// first visible line when a line is shown with context.

#include "editor/EditorGeometry.hpp"

#include <gtest/gtest.h>

namespace
{
   TEST(EditorGeometryTest, LineNumberMarginFollowsTheDigitsOfTheLineCount)
   {
      struct Case
      {
         std::size_t lineCount;
         int charWidth;
         int width;
      };
      const Case cases[] = {
         { 0, 8, 24 },      // room for two digits even when empty
         { 1, 8, 24 },
         { 99, 8, 24 },
         { 100, 8, 32 },
         { 999, 7, 28 },
         { 1000, 7, 35 },
         { 123456, 10, 70 },
         { 50, 0, 0 },
         { 50, -3, 0 },
      };
      for (const Case& c : cases)
         EXPECT_EQ(Editor::LineNumberMarginWidth(c.lineCount, c.charWidth), c.width)
            << c.lineCount << " lines, " << c.charWidth << " px";
   }

   TEST(EditorGeometryTest, LineWithContextHasAThirdOfTheWindowAboveIt)
   {
      struct Case
      {
         std::size_t target;
         std::size_t visible;
         std::size_t lineCount;
         std::size_t first;
      };
      const Case cases[] = {
         { 89, 30, 200, 79 },    // a third of 30 above
         { 89, 31, 200, 79 },
         { 5, 30, 200, 0 },      // near the start: from the top
         { 10, 30, 200, 0 },
         { 11, 30, 200, 1 },
         { 0, 30, 200, 0 },
         { 195, 30, 200, 170 },  // near the end: the last line at the bottom
         { 199, 30, 200, 170 },
         { 300, 30, 200, 170 },  // past the end: the last line
         { 4, 30, 10, 0 },       // the whole file fits
         { 50, 4, 100, 49 },     // small window: still one line above
         { 50, 2, 100, 50 },     // too small for context
         { 50, 0, 100, 50 },
         { 0, 10, 0, 0 },
      };
      for (const Case& c : cases)
      {
         const std::size_t first = Editor::FirstLineWithContext(c.target, c.visible, c.lineCount);
         EXPECT_EQ(first, c.first) << c.target << " in " << c.visible << " of " << c.lineCount;
      }
   }
}
