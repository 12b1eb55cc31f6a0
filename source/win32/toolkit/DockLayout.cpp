/*
 * Rectangle arithmetic for the dock. ComputeDockLayout carves bars off the edges of the area and
 * leaves the center. DockContentRect and DockSplitterRect split a bar into its box strip and its
 * splitter, and SplitDockBar divides that strip among the boxes by share. The boundary helpers go
 * the other way: DockPartLengths reads lengths back from parts, FindDockBoundary finds which gap
 * holds a point, and MoveDockBoundary shifts length between two neighbours. Nothing is stored;
 * every function works only on the values passed in.
 */
#include "DockLayout.hpp"

#include <algorithm>
#include <numeric>

namespace Toolkit
{
   namespace
   {
      // the part of wanted that leaves at least c_minCenterSize of available
      int Fit(int wanted, int available)
      {
         // E.g. wanted 200 with 220 available gives 172, leaving 48. When less than 48 is
         // available the result is 0, which drops the bar.
         return std::max(0, std::min(wanted, available - c_minCenterSize));
      }
   }

   bool IsVerticalDockSide(DockSide side)
   {
      return side == dockLeft || side == dockRight;
   }

   DockLayout ComputeDockLayout(const PixelRect& area, const std::array<int, c_dockSideCount>& thickness)
   {
      DockLayout layout = {};
      PixelRect center = area;

      // Top and bottom are fitted first against the full height, which is why they span the whole
      // width. Left and right then fit into what remains. Each Fit sees only what earlier bars
      // left, so the bottom bar gives way before the top, and the right before the left.
      int top = Fit(thickness[dockTop], center.Height());
      if (top > 0)
      {
         // A side whose Fit gives 0 keeps the value-initialized rectangle from layout = {}.
         layout.bars[dockTop] = { center.left, center.top, center.right, center.top + top };
         center.top += top;
      }
      int bottom = Fit(thickness[dockBottom], center.Height());
      if (bottom > 0)
      {
         layout.bars[dockBottom] = { center.left, center.bottom - bottom, center.right, center.bottom };
         center.bottom -= bottom;
      }
      int left = Fit(thickness[dockLeft], center.Width());
      if (left > 0)
      {
         layout.bars[dockLeft] = { center.left, center.top, center.left + left, center.bottom };
         center.left += left;
      }
      int right = Fit(thickness[dockRight], center.Width());
      if (right > 0)
      {
         layout.bars[dockRight] = { center.right - right, center.top, center.right, center.bottom };
         center.right -= right;
      }
      layout.center = center;
      return layout;
   }

   int GrowDockThickness(int barThickness, int boxThickness)
   {
      return std::max(barThickness, boxThickness + c_dockSplitterSize);
   }

   std::vector<PixelRect> SplitDockBar(const PixelRect& bar, DockSide side, const std::vector<int>& shares, int gap)
   {
      std::vector<PixelRect> parts;
      if (shares.empty())
         return parts;
      const bool vertical = IsVerticalDockSide(side);
      const int count = static_cast<int>(shares.size());
      const int start = vertical ? bar.top : bar.left;
      const int length = vertical ? bar.Height() : bar.Width();
      // usable is the length left after count - 1 gaps; e.g. length 300 with 3 boxes and gap 3
      // gives 294. When the bar is too short for its gaps this is 0 and every part has zero
      // length.
      const long long usable = std::max(0, length - gap * (count - 1));
      long long total = 0;
      for (int share : shares)
         total += std::max(0, share);
      // each part ends where the running sum of shares says, so the rounding
      // never adds up and the last part ends at the bar's end
      long long before = 0;
      for (int index = 0; index < count; ++index)
      {
         // With a zero total each box counts 1 and sum becomes count, so all boxes come out equal.
         long long after = before + (total > 0 ? std::max(0, shares[index]) : 1);
         long long sum = total > 0 ? total : count;
         // Worked example: shares 1, 1, 1 with usable 294 give cumulative ends 98, 196 and 294, so
         // the parts run 0..98, 101..199 and 202..300 from start. The long long products cannot
         // overflow for int lengths and shares.
         int from = start + index * gap + static_cast<int>(usable * before / sum);
         int to = start + index * gap + static_cast<int>(usable * after / sum);
         parts.push_back(vertical ? PixelRect{ bar.left, from, bar.right, to } : PixelRect{ from, bar.top, to, bar.bottom });
         before = after;
      }
      return parts;
   }

   int NewDockShare(const std::vector<int>& shares)
   {
      if (shares.empty())
         return c_firstDockShare;
      long long total = std::accumulate(shares.begin(), shares.end(), 0LL);
      // The integer average, never below 1; e.g. shares 100 and 51 give 75.
      return std::max(1, static_cast<int>(total / static_cast<long long>(shares.size())));
   }

   std::vector<int> DockPartLengths(const std::vector<PixelRect>& parts, DockSide side)
   {
      std::vector<int> lengths;
      for (const PixelRect& part : parts)
         lengths.push_back(IsVerticalDockSide(side) ? part.Height() : part.Width());
      return lengths;
   }

   int FindDockBoundary(const std::vector<PixelRect>& parts, DockSide side, int x, int y)
   {
      // Writing index + 1 < size rather than index < size - 1 keeps an empty list from wrapping
      // the unsigned size around.
      for (std::size_t index = 0; index + 1 < parts.size(); ++index)
      {
         const PixelRect& before = parts[index];
         const PixelRect& after = parts[index + 1];
         // The gap runs from one part's end to the next part's start, across the full cross width
         // of the first part.
         PixelRect gap = IsVerticalDockSide(side) ? PixelRect{ before.left, before.bottom, before.right, after.top }
                                                 : PixelRect{ before.right, before.top, after.left, before.bottom };
         if (gap.Contains(x, y))
            return static_cast<int>(index);
      }
      return -1;
   }

   std::vector<int> MoveDockBoundary(std::vector<int> lengths, std::size_t boundary, int delta, int minimum)
   {
      // A boundary with no part after it leaves the lengths as given.
      if (boundary + 1 >= lengths.size())
         return lengths;
      int& first = lengths[boundary];
      int& second = lengths[boundary + 1];
      const int sum = first + second;
      // E.g. lengths 50 and 40 with minimum 32: sum 90, so first is clamped to 32..58, and a delta
      // of +20 gives 58 and 32.
      if (sum - minimum < minimum)
         return lengths;
      first = std::clamp(first + delta, minimum, sum - minimum);
      second = sum - first;
      return lengths;
   }

   PixelRect DockSplitterRect(const PixelRect& bar, DockSide side)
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
      // A value outside the four sides falls through to the whole bar.
      return bar;
   }

   PixelRect DockContentRect(const PixelRect& bar, DockSide side)
   {
      PixelRect content = bar;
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
      // A bar thinner than the splitter yields an empty rectangle instead of an inverted one.
      content.right = std::max(content.right, content.left);
      content.bottom = std::max(content.bottom, content.top);
      return content;
   }
}
