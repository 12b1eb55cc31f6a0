#pragma once
// Plain geometry shared by the in-place editing lists: rectangles, colours
// and which column a point lies in. Rectangles are half-open, as the
// system's: right and bottom are the first pixel outside.

#include <cstdint>
#include <vector>

struct ListRect
{
   int left;
   int top;
   int right;
   int bottom;

   bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
   bool operator==(const ListRect& other) const = default;
};

// a colour as the system packs it: red in the low byte, blue in the third
using ListColour = std::uint32_t;

constexpr ListColour MakeListColour(unsigned int red, unsigned int green, unsigned int blue)
{
   return static_cast<ListColour>(red | (green << 8) | (blue << 16));
}

// the first column whose right edge (its width plus the widths before it) is
// at or right of x; -1 for x of 0 or less and for x right of the last column
int ColumnFromX(const std::vector<int>& columnWidths, int x);

// the left edge of a column: the sum of the widths before it
int ColumnLeft(const std::vector<int>& columnWidths, int column);
