/*
 * Turns the host's object image bytes into an image list. SwapRedAndBlue reorders each pixel's
 * channels in place, and CreateObjectImageList cuts the buffer into 1024-byte 16x16 images, adding
 * each with white as the transparent colour. A bitmap that fails to create is skipped, so the
 * indices of later images shift down.
 */
#include "ObjectImages.hpp"

#include "toolkit/Gdi.hpp"

#include <utility>

void SwapRedAndBlue(std::vector<unsigned char>& pixels)
{
   for (std::size_t pos = 0; pos + 4 <= pixels.size(); pos += 4)
      std::swap(pixels[pos], pixels[pos + 2]);
}

HIMAGELIST CreateObjectImageList(const std::vector<unsigned char>& pixels)
{
   std::size_t count = pixels.size() / c_objectImageBytes;
   HIMAGELIST imageList = ::ImageList_Create(c_objectImageSize, c_objectImageSize, ILC_COLOR32 | ILC_MASK, 0,
      static_cast<int>(count));
   if (imageList == nullptr)
      return nullptr;

   for (std::size_t index = 0; index < count; ++index)
   {
      Toolkit::Bitmap bitmap(::CreateBitmap(c_objectImageSize, c_objectImageSize, 1, 32,
         pixels.data() + index * c_objectImageBytes));
      if (!bitmap)
         continue;
      ::ImageList_AddMasked(imageList, bitmap.Get(), RGB(255, 255, 255));
   }
   return imageList;
}
