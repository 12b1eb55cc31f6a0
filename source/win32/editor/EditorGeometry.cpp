#include "EditorGeometry.hpp"

#include <algorithm>

namespace Editor
{
   int LineNumberMarginWidth(std::size_t lineCount, int charWidth)
   {
      if (charWidth <= 0)
         return 0;
      int digits = 1;
      for (std::size_t n = std::max<std::size_t>(lineCount, 1); n >= 10; n /= 10)
         ++digits;
      return (std::max(digits, 2) + 1) * charWidth;
   }

   std::size_t FirstLineWithContext(std::size_t target, std::size_t visibleLines, std::size_t lineCount)
   {
      if (lineCount == 0)
         return 0;
      target = std::min(target, lineCount - 1);
      // a window of one or two lines has no room for context above the line
      // without hiding it; at least one line of context as soon as there is room
      const std::size_t above = visibleLines >= 3 ? std::max<std::size_t>(1, visibleLines / 3) : 0;
      const std::size_t first = target > above ? target - above : 0;
      // near the end the last line stays at the bottom of the window rather
      // than empty space below it; the target stays in view and below the top
      const std::size_t lastFirst = lineCount > visibleLines ? lineCount - visibleLines : 0;
      return std::min(first, lastFirst);
   }
}
