#pragma once
// A rectangle in pixels for the toolkit's plain geometry (dock bars, tabs):
// the shape of a RECT without the Windows headers, so that the arithmetic
// builds and is tested natively. Right and bottom lie outside.

namespace Toolkit
{
   struct PixelRect
   {
      int left = 0;
      int top = 0;
      int right = 0;
      int bottom = 0;

      int Width() const { return right - left; }
      int Height() const { return bottom - top; }
      bool IsEmpty() const { return right <= left || bottom <= top; }
      bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
      bool operator==(const PixelRect&) const = default;
   };
}
