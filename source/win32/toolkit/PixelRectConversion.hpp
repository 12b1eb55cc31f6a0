#pragma once
// The plain geometry's rectangles to and from the system's RECT, for the
// windows that place themselves by it.

#include "PixelRect.hpp"

#include <windows.h>

namespace Toolkit
{
   inline RECT ToRect(const PixelRect& rect) { return { rect.left, rect.top, rect.right, rect.bottom }; }
   inline PixelRect ToPixelRect(const RECT& rect) { return { rect.left, rect.top, rect.right, rect.bottom }; }
}
