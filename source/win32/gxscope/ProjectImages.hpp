#pragma once
// The images of the project tree: 16-pixel-wide images cut from bitmap
// resource 1004 (black is transparent). Without that resource in the module
// the same images are drawn from the art below.
//   0 folder (debuggers, "Sourcecode files")   1 source file
//   2 level                                    3 list (breakpoints, watches, call stack)

#include "toolkit/Gdi.hpp"

#include <windows.h>
#include <commctrl.h>

const int c_projectImagesBitmapId = 1004;
const int c_projectImageSize = 16;

// a new image list; empty when it cannot be made
Toolkit::ImageList CreateProjectImageList(HINSTANCE instance);

// the art as a 24-bit bitmap, images side by side; empty when it cannot be made
Toolkit::Bitmap CreateProjectImagesBitmap();
