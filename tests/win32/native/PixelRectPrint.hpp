#pragma once
// The toolkit's pixel rectangles written out readably when an expectation on
// them fails.

#include "toolkit/PixelRect.hpp"

#include <ostream>

namespace Toolkit
{
   inline void PrintTo(const PixelRect& rect, std::ostream* out)
   {
      *out << "{" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << "}";
   }
}
