/*
 * Keeps a saved window layout within its ranges and reachable. ClampWindowLayout pulls every size,
 * coordinate, dock order and share into range. KeepOnScreens drops a frame rectangle that lies on
 * no screen and moves floating windows that are off every screen onto the primary one. Find and
 * Set search the places by name in order, and Set keeps each name to at most one place.
 */
#include "WindowLayout.hpp"

#include <algorithm>

namespace
{
   void ClampRect(LayoutRect& rect, int minWidth, int minHeight)
   {
      rect.x = std::clamp(rect.x, -c_maxCoordinate, c_maxCoordinate);
      rect.y = std::clamp(rect.y, -c_maxCoordinate, c_maxCoordinate);
      // Example: a floating window 10 pixels wide becomes 80, and a width of 20000 becomes 16384.
      rect.width = std::clamp(rect.width, minWidth, c_maxWindowSide);
      rect.height = std::clamp(rect.height, minHeight, c_maxWindowSide);
   }

   // the length two spans [start, start + length) have in common
   int Overlap(int start1, int length1, int start2, int length2)
   {
      // in 64 bits: coordinates from a file are only clamped to c_maxCoordinate
      long long from = std::max<long long>(start1, start2);
      // Example: spans [0, 100) and [50, 200) give 50; spans that only touch or are disjoint give
      // 0.
      long long to = std::min<long long>(static_cast<long long>(start1) + length1, static_cast<long long>(start2) + length2);
      return to > from ? static_cast<int>(std::min<long long>(to - from, c_maxWindowSide)) : 0;
   }
}

const WindowPlace* WindowLayout::Find(std::string_view name) const
{
   // Returns a pointer into windows, which a later Set that appends can invalidate.
   auto found = std::find_if(windows.begin(), windows.end(), [&](const WindowPlace& place) { return place.name == name; });
   return found != windows.end() ? &*found : nullptr;
}

void WindowLayout::Set(const WindowPlace& place)
{
   auto found = std::find_if(windows.begin(), windows.end(), [&](const WindowPlace& old) { return old.name == place.name; });
   if (found != windows.end())
      *found = place;
   else
      windows.push_back(place);
}

void ClampWindowLayout(WindowLayout& layout)
{
   if (layout.frame)
      ClampRect(layout.frame->normal, c_minFrameWidth, c_minFrameHeight);
   for (std::optional<int>& thickness : layout.bars)
   {
      if (thickness)
         *thickness = std::clamp(*thickness, c_minBarThickness, c_maxBarThickness);
   }
   for (WindowPlace& place : layout.windows)
   {
      // Order is clamped whatever the state; the rectangle only while floating, so docked and
      // closed places keep theirs unchanged.
      place.order = std::clamp(place.order, 0, c_maxDockOrder);
      if (place.share)
         *place.share = std::clamp(*place.share, c_minShare, c_maxShare);
      if (place.state == LayoutWindowState::floating)
         ClampRect(place.floating, c_minFloatingWidth, c_minFloatingHeight);
   }
}

bool IsOnAnyScreen(const LayoutRect& rect, const std::vector<LayoutRect>& screens)
{
   return std::any_of(screens.begin(), screens.end(), [&](const LayoutRect& screen) {
      // Both directions must reach the minimum on the same screen. A window showing 20 pixels on
      // each of two screens fails, though 40 are visible in total.
      return Overlap(rect.x, rect.width, screen.x, screen.width) >= c_minVisiblePart &&
         Overlap(rect.y, rect.height, screen.y, screen.height) >= c_minVisiblePart;
   });
}

void KeepOnScreens(WindowLayout& layout, const std::vector<LayoutRect>& screens)
{
   // With no screens, nothing changes. Otherwise any_of would find every rectangle off-screen and
   // drop the frame.
   if (screens.empty())
      return;
   if (layout.frame && !IsOnAnyScreen(layout.frame->normal, screens))
      layout.frame.reset();
   const LayoutRect& primary = screens.front();
   for (WindowPlace& place : layout.windows)
   {
      if (place.state != LayoutWindowState::floating || IsOnAnyScreen(place.floating, screens))
         continue;
      place.floating.x = primary.x;
      place.floating.y = primary.y;
      // Only the size is shrunk to fit. Example: 1200 wide on a 1024-wide primary screen becomes
      // 1024; 600 stays 600.
      place.floating.width = std::min(place.floating.width, primary.width);
      place.floating.height = std::min(place.floating.height, primary.height);
   }
}
