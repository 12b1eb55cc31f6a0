#include "DockLayout.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      // the part of wanted that leaves at least c_minCenterSize of available
      int Fit(int wanted, int available)
      {
         return std::max(0, std::min(wanted, available - c_minCenterSize));
      }
   }

   DockLayout ComputeDockLayout(const RECT& area, const std::array<int, c_dockSideCount>& thickness)
   {
      DockLayout layout = {};
      RECT center = area;

      int top = Fit(thickness[dockTop], center.bottom - center.top);
      if (top > 0)
      {
         layout.bars[dockTop] = { center.left, center.top, center.right, center.top + top };
         center.top += top;
      }
      int bottom = Fit(thickness[dockBottom], center.bottom - center.top);
      if (bottom > 0)
      {
         layout.bars[dockBottom] = { center.left, center.bottom - bottom, center.right, center.bottom };
         center.bottom -= bottom;
      }
      int left = Fit(thickness[dockLeft], center.right - center.left);
      if (left > 0)
      {
         layout.bars[dockLeft] = { center.left, center.top, center.left + left, center.bottom };
         center.left += left;
      }
      int right = Fit(thickness[dockRight], center.right - center.left);
      if (right > 0)
      {
         layout.bars[dockRight] = { center.right - right, center.top, center.right, center.bottom };
         center.right -= right;
      }
      layout.center = center;
      return layout;
   }

   std::vector<RECT> SplitDockBar(const RECT& bar, DockSide side, std::size_t count, int gap)
   {
      std::vector<RECT> parts;
      if (count == 0)
         return parts;
      bool vertical = side == dockLeft || side == dockRight;
      int start = vertical ? bar.top : bar.left;
      int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
      int usable = std::max(0, length - gap * static_cast<int>(count - 1));
      for (std::size_t index = 0; index < count; ++index)
      {
         int from = start + static_cast<int>(index) * gap + usable * static_cast<int>(index) / static_cast<int>(count);
         int to = start + static_cast<int>(index) * gap + usable * static_cast<int>(index + 1) / static_cast<int>(count);
         parts.push_back(vertical ? RECT{ bar.left, from, bar.right, to } : RECT{ from, bar.top, to, bar.bottom });
      }
      return parts;
   }

   RECT DockSplitterRect(const RECT& bar, DockSide side)
   {
      switch (side)
      {
      case dockLeft:
         return { bar.right - c_dockSplitterSize, bar.top, bar.right, bar.bottom };
      case dockRight:
         return { bar.left, bar.top, bar.left + c_dockSplitterSize, bar.bottom };
      case dockTop:
         return { bar.left, bar.bottom - c_dockSplitterSize, bar.right, bar.bottom };
      case dockBottom:
         return { bar.left, bar.top, bar.right, bar.top + c_dockSplitterSize };
      }
      return bar;
   }

   RECT DockContentRect(const RECT& bar, DockSide side)
   {
      RECT content = bar;
      switch (side)
      {
      case dockLeft:
         content.right -= c_dockSplitterSize;
         break;
      case dockRight:
         content.left += c_dockSplitterSize;
         break;
      case dockTop:
         content.bottom -= c_dockSplitterSize;
         break;
      case dockBottom:
         content.top += c_dockSplitterSize;
         break;
      }
      if (content.right < content.left)
         content.right = content.left;
      if (content.bottom < content.top)
         content.bottom = content.top;
      return content;
   }
}
