/*
 * Scroll arithmetic on plain integers: the largest offset is the part of the content that does not
 * fit, and the result of every request is clamped into 0..that offset.
 */
#include "ScrollGeometry.hpp"

#include <algorithm>

namespace Toolkit
{
   int GetMaxScrollPosition(int total, int client)
   {
      // A negative client counts as 0. Total 500 with client 300 gives 200; total 200 with client
      // 300 gives 0.
      return std::max(0, total - std::max(0, client));
   }

   int ClampScrollPosition(int position, int total, int client)
   {
      return std::clamp(position, 0, GetMaxScrollPosition(total, client));
   }

   int GetScrollTarget(const ScrollAxis& axis, ScrollRequest request, int target)
   {
      // steps are taken in long long: a large position plus a step stays exact
      long long position = axis.position;
      switch (request)
      {
      case ScrollRequest::lineBack:
         position -= axis.line;
         break;
      case ScrollRequest::lineForward:
         position += axis.line;
         break;
      case ScrollRequest::pageBack:
         position -= axis.page;
         break;
      case ScrollRequest::pageForward:
         position += axis.page;
         break;
      case ScrollRequest::start:
         position = 0;
         break;
      case ScrollRequest::end:
         position = GetMaxScrollPosition(axis.total, axis.client);
         break;
      case ScrollRequest::absolute:
         position = target;
         break;
      }
      long long maxPosition = GetMaxScrollPosition(axis.total, axis.client);
      return static_cast<int>(std::clamp(position, 0LL, maxPosition));
   }
}
