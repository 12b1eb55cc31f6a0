/*
 * Maps x positions to columns, and columns to their left edges, from a list of column widths.
 */
#include "ListGeometry.hpp"

int ColumnFromX(const std::vector<int>& columnWidths, int x)
{
   if (x <= 0)
      return -1;

   int right = 0;
   for (std::size_t column = 0; column < columnWidths.size(); ++column)
   {
      right += columnWidths[column];
      // A point on a boundary belongs to the left column: widths {65, 200} give 0 for x 65, 1 for
      // x 66 and -1 for x 266.
      if (right >= x)
         return static_cast<int>(column);
   }
   return -1;
}

int ColumnLeft(const std::vector<int>& columnWidths, int column)
{
   int left = 0;
   // A column past the end gives the total width; a negative column gives 0.
   for (int index = 0; index < column && index < static_cast<int>(columnWidths.size()); ++index)
      left += columnWidths[index];
   return left;
}
