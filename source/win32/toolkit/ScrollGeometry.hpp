#pragma once
// The arithmetic of a scrolling window, one axis at a time: where a scroll
// request leads and how far the content can move. Kept free of window code.

namespace Toolkit
{
   // one axis of a scrolled view, in pixels
   struct ScrollAxis
   {
      // size of the whole content
      int total = 0;
      // the step of a page request (not the visible part)
      int page = 0;
      // the step of a line request
      int line = 0;
      // visible part of the window
      int client = 0;
      // content offset at the window's left or top edge
      int position = 0;
   };

   enum class ScrollRequest
   {
      lineBack,
      lineForward,
      pageBack,
      pageForward,
      start,
      end,
      // to the position given (the thumb's)
      absolute,
   };

   // the largest offset: the content's end at the window's far edge, 0 when
   // the content fits
   int GetMaxScrollPosition(int total, int client);
   int ClampScrollPosition(int position, int total, int client);

   // the clamped offset a request leads to; target is read for absolute only
   int GetScrollTarget(const ScrollAxis& axis, ScrollRequest request, int target = 0);
}
