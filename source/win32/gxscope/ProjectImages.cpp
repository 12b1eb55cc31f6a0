/*
 * Makes the image list for the project tree. It first loads bitmap resource
 * c_projectImagesBitmapId. When the module lacks it, the letter art is painted into a 24-bit
 * top-down DIB section with the images side by side. The image list then cuts that bitmap into
 * 16-pixel squares and takes black as the mask colour.
 */
#include "ProjectImages.hpp"

#include "toolkit/Gdi.hpp"

#include <cstring>

namespace
{
   // one letter per pixel: '.' black (transparent), k dark grey, w white,
   // y yellow, o dark yellow, b blue, g green, d dark green, r red
   const char* const c_art[4][16] = {
      {
         "................",
         "................",
         "..oooo..........",
         ".oyyyyo.........",
         ".oyyyyyoooooooo.",
         ".oyyyyyyyyyyyyo.",
         ".oyyyyyyyyyyyyo.",
         ".oyyyyyyyyyyyyo.",
         ".oyyyyyyyyyyyyo.",
         ".oyyyyyyyyyyyyo.",
         ".oyyyyyyyyyyyyo.",
         ".oyyyyyyyyyyyyo.",
         ".oooooooooooooo.",
         "................",
         "................",
         "................",
      },
      {
         "...kkkkkkkk.....",
         "...kwwwwwwkk....",
         "...kwwwwwwkwk...",
         "...kwbbbbwkkkk..",
         "...kwwwwwwwwwk..",
         "...kwbbbbbbbwk..",
         "...kwwwwwwwwwk..",
         "...kwbbbbbbwwk..",
         "...kwwwwwwwwwk..",
         "...kwbbbbbbbwk..",
         "...kwwwwwwwwwk..",
         "...kwbbbbwwwwk..",
         "...kwwwwwwwwwk..",
         "...kwwwwwwwwwk..",
         "...kkkkkkkkkkk..",
         "................",
      },
      {
         "................",
         ".kkkkkkkkkkkkkk.",
         ".kggggdggggdggk.",
         ".kggggdggggdggk.",
         ".kdddddddddddgk.",
         ".kggdggggrrggdk.",
         ".kggdggggrrggdk.",
         ".kddddddddddddk.",
         ".kggggdggggdggk.",
         ".kggggdggggdggk.",
         ".kdddddddddddgk.",
         ".kggdggggdggggk.",
         ".kggdggggdggggk.",
         ".kkkkkkkkkkkkkk.",
         "................",
         "................",
      },
      {
         "................",
         "................",
         ".rr.bbbbbbbbbbb.",
         ".rr.............",
         "................",
         ".rr.bbbbbbbbbbb.",
         ".rr.............",
         "................",
         ".rr.bbbbbbbbbbb.",
         ".rr.............",
         "................",
         ".rr.bbbbbbbbbbb.",
         ".rr.............",
         "................",
         "................",
         "................",
      },
   };

   // '.' and any letter not listed give black, which the image list masks out as transparent.
   COLORREF ColourOf(char letter)
   {
      switch (letter)
      {
      case 'k': return RGB(64, 64, 64);
      case 'w': return RGB(255, 255, 255);
      case 'y': return RGB(255, 220, 96);
      case 'o': return RGB(176, 128, 32);
      case 'b': return RGB(32, 64, 192);
      case 'g': return RGB(96, 192, 96);
      case 'd': return RGB(32, 112, 32);
      case 'r': return RGB(192, 32, 32);
      default: return RGB(0, 0, 0);
      }
   }
}

Toolkit::Bitmap CreateProjectImagesBitmap()
{
   // Four images give a bitmap 64 pixels wide and 16 high.
   const int count = static_cast<int>(sizeof(c_art) / sizeof(c_art[0]));
   BITMAPINFO info = {};
   info.bmiHeader.biSize = sizeof(info.bmiHeader);
   info.bmiHeader.biWidth = count * c_projectImageSize;
   // The negative height makes the first art row the top row of the bitmap.
   info.bmiHeader.biHeight = -c_projectImageSize;   // top-down
   info.bmiHeader.biPlanes = 1;
   info.bmiHeader.biBitCount = 24;
   info.bmiHeader.biCompression = BI_RGB;
   void* bits = nullptr;
   Toolkit::Bitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
   if (!bitmap)
      return bitmap;

   // rows of 24-bit pixels are padded to 4 bytes
   const int stride = (count * c_projectImageSize * 3 + 3) & ~3;
   auto* pixels = static_cast<unsigned char*>(bits);
   for (int image = 0; image < count; ++image)
      for (int y = 0; y < c_projectImageSize; ++y)
         for (int x = 0; x < c_projectImageSize; ++x)
         {
            const COLORREF colour = ColourOf(c_art[image][y][x]);
            // Example: image 2, x 5, y 3 lands at 3 × 192 + (32 + 5) × 3 = 687.
            unsigned char* pixel = pixels + y * stride + (image * c_projectImageSize + x) * 3;
            // DIB pixels are stored blue, green, red, the reverse of COLORREF's order.
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
         }
   return bitmap;
}

Toolkit::ImageList CreateProjectImageList(HINSTANCE instance)
{
   Toolkit::Bitmap bitmap(static_cast<HBITMAP>(::LoadImageW(instance, MAKEINTRESOURCEW(c_projectImagesBitmapId),
      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
   if (!bitmap)
      bitmap = CreateProjectImagesBitmap();
   if (!bitmap)
      return Toolkit::ImageList();

   BITMAP details = {};
   ::GetObjectW(bitmap.Get(), sizeof(details), &details);
   // The image count is read from the bitmap actually used, so a resource with more images yields
   // more entries.
   const int count = details.bmWidth / c_projectImageSize;
   Toolkit::ImageList images(
      ::ImageList_Create(c_projectImageSize, c_projectImageSize, ILC_COLOR24 | ILC_MASK, count, 0));
   if (images)
      ::ImageList_AddMasked(images.Get(), bitmap.Get(), RGB(0, 0, 0));
   return images;
}
