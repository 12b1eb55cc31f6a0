// Object images: the host's pixel order, and the image list built from them.
#include "DebugClient.hpp"
#include "ObjectImages.hpp"
#include "SimHost.hpp"

#include <gtest/gtest.h>

namespace
{
   TEST(ObjectImagesTest, RedAndBlueAreExchangedInEveryPixel)
   {
      // SwapRedAndBlue works in place on groups of 4 bytes, exchanging bytes 0 and 2 of each group
      // while bytes 1 and 3 stay; an empty buffer stays empty and a trailing group shorter than 4
      // is left untouched.
      const struct
      {
         std::vector<unsigned char> input;
         std::vector<unsigned char> expected;
      } cases[] = {
         { {}, {} },
         { { 1, 2, 3, 4 }, { 3, 2, 1, 4 } },
         { { 1, 2, 3, 4, 5, 6, 7, 8 }, { 3, 2, 1, 4, 7, 6, 5, 8 } },
         { { 1, 2, 3, 4, 5, 6 }, { 3, 2, 1, 4, 5, 6 } },   // a partial pixel stays
      };
      for (const auto& entry : cases)
      {
         std::vector<unsigned char> pixels = entry.input;
         SwapRedAndBlue(pixels);
         EXPECT_EQ(pixels, entry.expected);
      }
   }

   TEST(ObjectImagesTest, ImageListHasOneImagePerHostImage)
   {
      // A fresh host and client per count; even with 0 images a list must exist, and its icons are
      // 16 by 16 whatever the count; the caller destroys it.
      for (unsigned int count : { 0u, 1u, 5u, 464u })
      {
         SimHostConfig config;
         config.imageCount = count;
         SimHost host(config);
         DebugClient client;
         ASSERT_TRUE(client.Init(&host));

         HIMAGELIST images = client.GetObjectListImages();
         ASSERT_NE(images, nullptr) << count;
         EXPECT_EQ(::ImageList_GetImageCount(images), static_cast<int>(count));
         int width = 0;
         int height = 0;
         ::ImageList_GetIconSize(images, &width, &height);
         EXPECT_EQ(width, 16);
         EXPECT_EQ(height, 16);
         ::ImageList_Destroy(images);
         EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
      }
   }

   TEST(ObjectImagesTest, PartialImagesAreDropped)
   {
      // Two whole images plus 100 bytes: one image is made per whole c_objectImageBytes chunk,
      // giving 2, and the remainder is ignored.
      std::vector<unsigned char> pixels(c_objectImageBytes * 2 + 100, 0x80);
      HIMAGELIST images = CreateObjectImageList(pixels);
      ASSERT_NE(images, nullptr);
      EXPECT_EQ(::ImageList_GetImageCount(images), 2);
      ::ImageList_Destroy(images);
   }
}
