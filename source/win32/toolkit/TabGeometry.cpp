/*
 * Pure arithmetic for the tab strip: the close square is placed from the tab's own rectangle, and
 * stepping wraps an index inside the count.
 */
#include "TabGeometry.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      const int c_closeBoxSize = 8;
      // between the close button and the tab's right edge
      const int c_closeBoxMargin = 5;
   }

   PixelRect GetTabCloseBox(const PixelRect& tab)
   {
      // A tab 100 wide and 24 high gives size min(8, 22) = 8, a box 5 short of the right edge and
      // top + 8 to top + 16.
      const int size = std::min(c_closeBoxSize, tab.bottom - tab.top - 2);
      if (size <= 0 || tab.right - tab.left < size + 2 * c_closeBoxMargin)
         return PixelRect{};
      PixelRect box;
      box.right = tab.right - c_closeBoxMargin;
      box.left = box.right - size;
      box.top = tab.top + (tab.bottom - tab.top - size) / 2;
      box.bottom = box.top + size;
      return box;
   }

   int GetNextTab(int current, int count, bool backwards)
   {
      if (count <= 0)
         return -1;
      if (current < 0 || current >= count)
         return backwards ? count - 1 : 0;
      // Adding count before subtracting keeps the left operand non-negative: current 0 of 3
      // backwards gives (0 + 3 - 1) % 3 = 2.
      return backwards ? (current + count - 1) % count : (current + 1) % count;
   }
}
