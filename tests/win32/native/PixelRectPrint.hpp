#pragma once
// Dock rectangles written out readably when an expectation on them fails.

#include "toolkit/DockLayout.hpp"

#include <ostream>

namespace Toolkit
{
   inline void PrintTo(const DockRect& rect, std::ostream* out)
   {
      *out << "{" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << "}";
   }
}
