#pragma once
// The 16x16 images of all object kinds, as the host delivers them: 4 bytes a
// pixel, red and blue in the opposite order of a 32-bit device-independent
// bitmap.

#include <windows.h>
#include <commctrl.h>
#include <vector>

const unsigned int c_objectImageSize = 16;
const unsigned int c_objectImageBytes = c_objectImageSize * c_objectImageSize * 4;
// more than any game has; bounds what a faulty host count can allocate
const unsigned int c_maxObjectImages = 65536;

// exchanges the first and third byte of every 4-byte pixel; a trailing
// partial pixel is left alone
void SwapRedAndBlue(std::vector<unsigned char>& pixels);

// one 16x16 32-bit image per 1024 bytes, white as the transparent colour;
// whole images only
HIMAGELIST CreateObjectImageList(const std::vector<unsigned char>& pixels);
