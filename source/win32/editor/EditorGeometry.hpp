#pragma once
// What the editor window computes from its sizes: the width of the line
// number margin and the first line to show when a line is brought into
// view with context. Plain C++, tested natively.

#include <cstddef>

namespace Editor
{
   // room for the digits of the highest line number (at least two), plus
   // half a character on each side; 0 for a character width of 0 or less
   int LineNumberMarginWidth(std::size_t lineCount, int charWidth);

   // the first visible line that shows target with about a third of the
   // window above it: never target itself at the very top unless target is
   // the first line, never past the last line that still fills the window
   std::size_t FirstLineWithContext(std::size_t target, std::size_t visibleLines, std::size_t lineCount);
}
