// The tile map's model (reload, zoom, clicks) and its painting, pixel by
// pixel.
#include "gxscope/TileMapModel.hpp"
#include "gxscope/TileMapRenderer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
   // Starts from a zeroed record, so every field other than type, floor texture and first object
   // stays 0.
   TileRecord MakeTile(std::uint32_t type, std::uint32_t floorTexture = 0, std::uint32_t firstObject = 0)
   {
      TileRecord record{};
      record[tileInfoType] = type;
      record[tileInfoFloorTexture] = floorTexture;
      record[tileInfoFirstObject] = firstObject;
      return record;
   }

   // Zoom moves one pixel per call, and ZoomIn and ZoomOut return false at their limits, which
   // ends the loops; the assert fails for a size the zoom cannot reach.
   void SetTileSize(TileMapModel& model, int size)
   {
      while (model.GetTileWidth() < size && model.ZoomIn())
      {
      }
      while (model.GetTileWidth() > size && model.ZoomOut())
      {
      }
      ASSERT_EQ(model.GetTileWidth(), size);
   }

   // the tile's square as rows of characters: '#' for the colour asked
   // about, '.' for any other
   std::vector<std::string> TileMask(const TileMapImage& image, int x, int y, int size, TilePixel colour)
   {
      std::vector<std::string> rows;
      const int cx = x * size;
      // Screen rows run opposite to tile y, so on a 64-tile side tile y 40 at size 8 starts at
      // pixel row (63 - 40) * 8 = 184.
      const int cy = (c_tileMapSide - 1 - y) * size;
      for (int j = 0; j < size; ++j)
      {
         std::string row;
         for (int i = 0; i < size; ++i)
            row += image.At(cx + i, cy + j) == colour ? '#' : '.';
         rows.push_back(row);
      }
      return rows;
   }

   // Lets a test check that every pixel outside the expected mask has the other colour asked
   // about.
   std::vector<std::string> Inverted(std::vector<std::string> mask)
   {
      for (std::string& row : mask)
         for (char& pixel : row)
            pixel = pixel == '#' ? '.' : '#';
      return mask;
   }

   // RecordingSource encodes x, y and type into each value it returns (x * 10000 + y * 100 +
   // type), so a test can tell which read filled which field; it also keeps the first and the last
   // call.
   class RecordingSource : public ITileInfoSource
   {
   public:
      unsigned int GetTileInfo(unsigned int x, unsigned int y, unsigned int type) override
      {
         if (m_calls == 0)
            m_first = { x, y, type };
         m_last = { x, y, type };
         ++m_calls;
         return x * 10000 + y * 100 + type;
      }

      unsigned int m_calls = 0;
      std::vector<unsigned int> m_first;
      std::vector<unsigned int> m_last;
   };

   TEST(TileMapModelTest, ReloadReadsEveryValueOnce)
   {
      TileMapModel model;
      EXPECT_EQ(model.GetTile(5, 7), TileRecord{});

      RecordingSource source;
      model.Reload(source);
      // 64 × 64 tiles with 8 types each make 32768 reads, so every value is read exactly once,
      // starting at tile 0,0 type 0 and ending at tile 63,63 type 7.
      EXPECT_EQ(source.m_calls, 32768u);
      EXPECT_EQ(source.m_first, (std::vector<unsigned int>{ 0, 0, 0 }));
      EXPECT_EQ(source.m_last, (std::vector<unsigned int>{ 63, 63, 7 }));
      for (unsigned int type = 0; type < c_tileInfoTypeCount; ++type)
      {
         // Tile 5,7 holds 5 * 10000 + 7 * 100 + type, which is 50700 + type.
         EXPECT_EQ(model.GetTile(5, 7)[type], 50700u + type);
         EXPECT_EQ(model.GetTile(63, 0)[type], 630000u + type);
      }
   }

   TEST(TileMapModelTest, TilesOutsideTheMapAreRejected)
   {
      TileMapModel model;
      // Negative coordinates and any at 64 or above throw std::invalid_argument for reads, writes
      // and selection alike.
      const int outside[][2] = { { -1, 0 }, { 0, -1 }, { 64, 0 }, { 0, 64 }, { 1000, 1000 } };
      for (const auto& p : outside)
      {
         EXPECT_THROW(model.GetTile(p[0], p[1]), std::invalid_argument);
         EXPECT_THROW(model.SetTile(p[0], p[1], TileRecord{}), std::invalid_argument);
         EXPECT_THROW(model.Select(p[0], p[1]), std::invalid_argument);
      }
      // A rejected Select leaves the model with no selection.
      EXPECT_FALSE(model.HasSelection());
   }

   TEST(TileMapModelTest, ZoomStaysBetweenTwoAndSixteen)
   {
      TileMapModel model;
      // A new model starts at 8 pixels per tile, square.
      EXPECT_EQ(model.GetTileWidth(), 8);
      EXPECT_EQ(model.GetTileHeight(), 8);
      for (int size = 9; size <= 16; ++size)
      {
         EXPECT_TRUE(model.ZoomIn());
         EXPECT_EQ(model.GetTileWidth(), size);
         EXPECT_EQ(model.GetTileHeight(), size);
      }
      EXPECT_FALSE(model.ZoomIn());
      EXPECT_EQ(model.GetTileWidth(), 16);

      const TileMapScrollSizes at16 = model.GetScrollSizes();
      EXPECT_EQ(at16.totalWidth, 1024);
      EXPECT_EQ(at16.totalHeight, 1024);
      EXPECT_EQ(at16.pageWidth, 256);
      EXPECT_EQ(at16.pageHeight, 256);
      EXPECT_EQ(at16.lineWidth, 64);
      EXPECT_EQ(at16.lineHeight, 64);

      for (int size = 15; size >= 2; --size)
         EXPECT_TRUE(model.ZoomOut());
      EXPECT_FALSE(model.ZoomOut());
      EXPECT_EQ(model.GetTileWidth(), 2);
      EXPECT_EQ(model.GetTileHeight(), 2);
      // At 2 pixels the same rules give 128 in total and a line of 8.
      EXPECT_EQ(model.GetScrollSizes().totalWidth, 128);
      EXPECT_EQ(model.GetScrollSizes().lineHeight, 8);
   }

   TEST(TileMapModelTest, ClicksMapToTilesWithTheYFlip)
   {
      // Each case has a tile size, a click point, a scroll offset and the expected hit and tile;
      // the scrolled case adds the offset first: (100 + 300) / 8 = 50 and (200 + 50) / 8 = 31, so
      // y is 63 - 31 = 32.
      const struct
      {
         int size;
         int clickX, clickY, scrollX, scrollY;
         bool hit;
         int x, y;
      } cases[] = {
         { 8, 0, 0, 0, 0, true, 0, 63 },          // top screen row is y 63
         { 8, 7, 7, 0, 0, true, 0, 63 },
         { 8, 8, 8, 0, 0, true, 1, 62 },
         { 8, 0, 511, 0, 0, true, 0, 0 },         // bottom row is y 0
         { 8, 511, 511, 0, 0, true, 63, 0 },
         { 8, 512, 0, 0, 0, false, 0, 0 },        // right of the map
         { 8, 0, 512, 0, 0, false, 0, 0 },        // below the map
         { 8, 100, 200, 300, 50, true, 50, 32 },  // scrolled
         { 8, 10, 10, 505, 505, false, 0, 0 },
         { 8, -1, 0, 0, 0, false, 0, 0 },         // left of the map
         { 8, 0, -3, 0, 0, false, 0, 0 },
         { 16, 1023, 0, 0, 0, true, 63, 63 },
         { 16, 20, 20, 1004, 0, false, 0, 0 },
         { 2, 127, 127, 0, 0, true, 63, 0 },
         { 2, 64, 64, 0, 0, true, 32, 31 },
      };
      for (const auto& c : cases)
      {
         TileMapModel model;
         SetTileSize(model, c.size);
         // Starting at -5 shows that a miss leaves both outputs untouched.
         int x = -5;
         int y = -5;
         bool hit = model.TileFromPoint(c.clickX, c.clickY, c.scrollX, c.scrollY, x, y);
         EXPECT_EQ(hit, c.hit) << c.size << " " << c.clickX << "," << c.clickY;
         if (c.hit)
         {
            EXPECT_EQ(x, c.x) << c.size << " " << c.clickX << "," << c.clickY;
            EXPECT_EQ(y, c.y) << c.size << " " << c.clickX << "," << c.clickY;
         }
         else
         {
            EXPECT_EQ(x, -5);
            EXPECT_EQ(y, -5);
         }
      }
   }

   TEST(TileMapModelTest, SelectionSurvivesReloadUntilCleared)
   {
      TileMapModel model;
      EXPECT_FALSE(model.HasSelection());
      EXPECT_EQ(model.GetSelectedX(), -1);
      EXPECT_EQ(model.GetSelectedY(), -1);
      // The selection is set before Reload, which must not clear it.
      model.Select(10, 3);
      RecordingSource source;
      model.Reload(source);
      EXPECT_TRUE(model.HasSelection());
      EXPECT_EQ(model.GetSelectedX(), 10);
      EXPECT_EQ(model.GetSelectedY(), 3);
      // Once cleared, both coordinates read -1 again.
      model.ClearSelection();
      EXPECT_FALSE(model.HasSelection());
      EXPECT_EQ(model.GetSelectedX(), -1);
   }

   TEST(TileMapRendererTest, ColoursByFloorTextureAndType)
   {
      // The type-0 cases are black whatever the texture; for other types the floor texture picks
      // the colour, blue for 264, 272 to 273 and 288 to 290, red for 279 to 281, and white for
      // everything else, including 264 + 0x10000, so the texture is compared in full, not masked.
      const TilePixel white = MakeTilePixel(255, 255, 255);
      const TilePixel black = MakeTilePixel(0, 0, 0);
      const TilePixel blue = MakeTilePixel(64, 64, 255);
      const TilePixel red = MakeTilePixel(255, 64, 64);
      const struct
      {
         std::uint32_t type;
         std::uint32_t floorTexture;
         TilePixel colour;
      } cases[] = {
         { 1, 0, white }, { 1, 263, white }, { 1, 264, blue }, { 1, 265, white }, { 1, 272, blue },
         { 1, 273, blue }, { 1, 274, white }, { 1, 278, white }, { 1, 279, red }, { 1, 280, red },
         { 1, 281, red }, { 1, 282, white }, { 1, 287, white }, { 1, 288, blue }, { 1, 289, blue },
         { 1, 290, blue }, { 1, 291, white }, { 0, 264, black }, { 0, 280, black }, { 0, 0, black },
         { 2, 264, blue }, { 5, 279, red }, { 9, 0, white }, { 1, 264 + 0x10000, white },
      };
      for (const auto& c : cases)
      {
         EXPECT_EQ(GetTileColour(MakeTile(c.type, c.floorTexture)), c.colour) << c.type << " " << c.floorTexture;

         // painted as a full square for the non-diagonal types
         if (c.type >= 2 && c.type <= 5)
            continue;
         // Each case gets a new model at the default 8 pixels, with tile 7,40 filling its whole
         // square.
         TileMapModel model;
         model.SetTile(7, 40, MakeTile(c.type, c.floorTexture));
         TileMapImage image = RenderTileMap(model);
         EXPECT_EQ(TileMask(image, 7, 40, 8, c.colour), std::vector<std::string>(8, "########"))
            << c.type << " " << c.floorTexture;
      }
   }

   TEST(TileMapRendererTest, ImageCoversTheMapWithRowsFlipped)
   {
      TileMapModel model;
      // Only three tiles are set; every other tile keeps a zeroed record, type 0, and paints as
      // rock.
      model.SetTile(0, 63, MakeTile(1));
      model.SetTile(63, 0, MakeTile(1, 280));
      model.SetTile(1, 0, MakeTile(1, 264));
      TileMapImage image = RenderTileMap(model);
      ASSERT_EQ(image.width, 512);
      ASSERT_EQ(image.height, 512);

      // Tile 0,63 covers pixels 0 to 7 in both directions at the top left.
      EXPECT_EQ(image.At(0, 0), c_tileFloor);          // y 63 at the top
      EXPECT_EQ(image.At(7, 7), c_tileFloor);
      EXPECT_EQ(image.At(8, 0), c_tileRock);
      EXPECT_EQ(image.At(0, 8), c_tileRock);
      EXPECT_EQ(image.At(511, 511), c_tileLava);       // y 0 at the bottom
      EXPECT_EQ(image.At(504, 504), c_tileLava);
      EXPECT_EQ(image.At(503, 504), c_tileRock);
      // Tile 1,0 covers x 8 to 15 on the bottom eight rows, 504 to 511.
      EXPECT_EQ(image.At(8, 504), c_tileWater);
      EXPECT_EQ(image.At(15, 511), c_tileWater);

      int rock = 0;
      for (TilePixel pixel : image.pixels)
         rock += pixel == c_tileRock;
      // Each of the three open tiles covers 8 × 8 = 64 pixels, and every other pixel is rock.
      EXPECT_EQ(rock, 512 * 512 - 3 * 64);
   }

   TEST(TileMapRendererTest, DiagonalTilesByTheirTriangles)
   {
      // The expected water masks at size 4, one per diagonal type, with '#' marking the water
      // half.
      const struct
      {
         std::uint32_t type;
         std::vector<std::string> mask;
      } cases[] = {
         { 2, { "...#", "..##", ".###", "####" } },   // lower right open
         { 3, { "....", "#...", "##..", "###." } },   // lower left open
         { 4, { "###.", "##..", "#...", "...." } },   // upper left open
         { 5, { "####", ".###", "..##", "...#" } },   // upper right open
      };
      for (const auto& c : cases)
      {
         TileMapModel model;
         SetTileSize(model, 4);
         model.SetTile(20, 30, MakeTile(c.type, 264));
         // open neighbours of another colour show that the triangle stays
         // inside its square
         model.SetTile(19, 30, MakeTile(1));
         model.SetTile(21, 30, MakeTile(1));
         model.SetTile(20, 31, MakeTile(1));
         model.SetTile(20, 29, MakeTile(1));
         TileMapImage image = RenderTileMap(model);
         // Compares the diagonal tile's pixels with the type's triangle.
         EXPECT_EQ(TileMask(image, 20, 30, 4, c_tileWater), c.mask) << c.type;
         // Each open neighbour must still be fully floor, so nothing was painted past the diagonal
         // tile's square.
         EXPECT_EQ(TileMask(image, 19, 30, 4, c_tileFloor), std::vector<std::string>(4, "####"));
         EXPECT_EQ(TileMask(image, 21, 30, 4, c_tileFloor), std::vector<std::string>(4, "####"));
         EXPECT_EQ(TileMask(image, 20, 31, 4, c_tileFloor), std::vector<std::string>(4, "####"));
         EXPECT_EQ(TileMask(image, 20, 29, 4, c_tileFloor), std::vector<std::string>(4, "####"));
         // the closed half is black, not background grey
         EXPECT_EQ(TileMask(image, 20, 30, 4, c_tileRock), Inverted(c.mask)) << c.type;
      }
   }

   TEST(TileMapRendererTest, OppositeDiagonalsSplitTheSquareAtEverySize)
   {
      // At each size, type 2 against 4 and type 3 against 5 must cover exactly complementary
      // pixels of the square.
      for (int size = 2; size <= 16; ++size)
      {
         TileMapModel model;
         SetTileSize(model, size);
         model.SetTile(0, 0, MakeTile(2));
         model.SetTile(1, 0, MakeTile(4));
         model.SetTile(2, 0, MakeTile(3));
         model.SetTile(3, 0, MakeTile(5));
         TileMapImage image = RenderTileMap(model);
         auto se = TileMask(image, 0, 0, size, c_tileFloor);
         auto nw = TileMask(image, 1, 0, size, c_tileFloor);
         auto sw = TileMask(image, 2, 0, size, c_tileFloor);
         auto ne = TileMask(image, 3, 0, size, c_tileFloor);
         int seCount = 0;
         int swCount = 0;
         for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i)
            {
               EXPECT_NE(se[j][i], nw[j][i]) << size << " " << i << "," << j;
               EXPECT_NE(sw[j][i], ne[j][i]) << size << " " << i << "," << j;
               seCount += se[j][i] == '#';
               swCount += sw[j][i] == '#';
            }
         // the diagonal belongs to the lower right and the upper right half
         EXPECT_EQ(seCount, size * (size + 1) / 2) << size;
         EXPECT_EQ(swCount, size * (size - 1) / 2) << size;
         // Corner pixels fix each triangle's orientation: type 2 has the bottom right pixel but
         // not the top left one.
         EXPECT_EQ(se[size - 1][size - 1], '#');
         EXPECT_EQ(se[0][0], '.');
         EXPECT_EQ(nw[0][0], '#');
         EXPECT_EQ(sw[size - 1][0], '#');
         EXPECT_EQ(ne[0][size - 1], '#');
      }
   }

   TEST(TileMapRendererTest, ObjectMarkersWithTheirMinimumSide)
   {
      // Square gives a marker's left and top inside the tile, in pixels, and its side length.
      struct Square
      {
         int left, top, side;
      };
      // The marker squares per tile size: the side grows with the tile (2 up to size 8, 3 at 10, 4
      // at 16) but never drops below 2, so at sizes 2 and 3 squares run past the tile.
      const struct
      {
         int size;
         std::vector<Square> squares;
      } cases[] = {
         { 2, { { 0, 0, 2 }, { 1, 0, 2 }, { 0, 1, 2 } } },
         { 3, { { 0, 0, 2 }, { 2, 0, 2 }, { 1, 1, 2 } } },
         { 8, { { 1, 1, 2 }, { 5, 2, 2 }, { 3, 4, 2 } } },
         { 10, { { 2, 2, 3 }, { 7, 3, 3 }, { 4, 6, 3 } } },
         { 16, { { 3, 3, 4 }, { 11, 4, 4 }, { 6, 9, 4 } } },
      };
      for (const auto& c : cases)
      {
         TileMapModel model;
         SetTileSize(model, c.size);
         // rock with objects between open tiles: the markers show on black,
         // and whatever reaches past the square is covered by the tiles
         // painted after it
         for (int y = 40; y <= 42; ++y)
            for (int x = 9; x <= 11; ++x)
               model.SetTile(x, y, MakeTile(1));
         // Only the middle tile is rock, with first object 77, and its eight neighbours are floor.
         model.SetTile(10, 41, MakeTile(0, 0, 77));
         TileMapImage image = RenderTileMap(model);

         // The expected mask is clipped at the tile's edge, because anything drawn past it is
         // covered by the neighbours.
         std::vector<std::string> expected(c.size, std::string(c.size, '.'));
         for (const Square& square : c.squares)
            for (int j = square.top; j < square.top + square.side && j < c.size; ++j)
               for (int i = square.left; i < square.left + square.side && i < c.size; ++i)
                  expected[j][i] = '#';
         EXPECT_EQ(TileMask(image, 10, 41, c.size, c_tileObjectMarker), expected) << c.size;
         // Every pixel of the tile that is not a marker is rock.
         EXPECT_EQ(TileMask(image, 10, 41, c.size, c_tileRock), Inverted(expected)) << c.size;
         EXPECT_EQ(TileMask(image, 11, 41, c.size, c_tileFloor), std::vector<std::string>(c.size, std::string(c.size, '#')));
         EXPECT_EQ(TileMask(image, 10, 40, c.size, c_tileFloor), std::vector<std::string>(c.size, std::string(c.size, '#')));
      }
   }

   TEST(TileMapRendererTest, MarkersOnDiagonalTilesAndAtTheMapEdge)
   {
      TileMapModel model;
      // At size 3 tile 63,0 is the last column, so its markers run into the image's right edge.
      SetTileSize(model, 3);
      model.SetTile(63, 0, MakeTile(1, 0, 5));
      model.SetTile(62, 0, MakeTile(2, 0, 5));
      TileMapImage image = RenderTileMap(model);
      // the last tile's markers are cut off at the image's edge
      EXPECT_EQ(TileMask(image, 63, 0, 3, c_tileObjectMarker), (std::vector<std::string>{ "###", "###", ".##" }));
      EXPECT_EQ(TileMask(image, 62, 0, 3, c_tileObjectMarker), (std::vector<std::string>{ "###", "###", ".##" }));
      // The bottom left pixel of each tile is the only one its marker mask leaves out, and both
      // show floor.
      EXPECT_EQ(image.At(186, 191), c_tileFloor);   // lower right half of the diagonal tile
      EXPECT_EQ(image.At(189, 191), c_tileFloor);
   }

   TEST(TileMapRendererTest, SelectionFrameBarsBySize)
   {
      // Frame bar thickness per tile size: 0 up to 6, 1 from 7 to 13, 2 at 14 and 16.
      const struct
      {
         int size;
         int bar;
      } cases[] = { { 2, 0 }, { 6, 0 }, { 7, 1 }, { 8, 1 }, { 13, 1 }, { 14, 2 }, { 16, 2 } };
      for (const auto& c : cases)
      {
         TileMapModel model;
         SetTileSize(model, c.size);
         model.SetTile(10, 3, MakeTile(1, 0, 9));
         model.Select(10, 3);
         TileMapImage image = RenderTileMap(model);

         std::vector<std::string> expected(c.size, std::string(c.size, '.'));
         // A pixel is in the frame if it lies within bar pixels of any edge of the tile.
         for (int j = 0; j < c.size; ++j)
            for (int i = 0; i < c.size; ++i)
               if (j < c.bar || j >= c.size - c.bar || i < c.bar || i >= c.size - c.bar)
                  expected[j][i] = '#';
         EXPECT_EQ(TileMask(image, 10, 3, c.size, c_tileSelection), expected) << c.size;

         // nothing red outside the tile
         int red = 0;
         for (TilePixel pixel : image.pixels)
            red += pixel == c_tileSelection;
         // The frame count is the square minus its inner part, so size 8 with bar 1 gives 64 - 36
         // = 28 and bar 0 gives none.
         EXPECT_EQ(red, c.size * c.size - (c.size - 2 * c.bar) * (c.size - 2 * c.bar)) << c.size;
      }
   }

   TEST(TileMapRendererTest, ClearedSelectionLeavesNoFrame)
   {
      TileMapModel model;
      model.SetTile(10, 3, MakeTile(1));
      model.Select(10, 3);
      model.ClearSelection();
      TileMapImage image = RenderTileMap(model);
      // After ClearSelection the tile is floor again, with no frame on it.
      EXPECT_EQ(TileMask(image, 10, 3, 8, c_tileFloor), std::vector<std::string>(8, "########"));
   }

   TEST(TileMapRendererTest, TargetIsClippedAndKeepsItsPadding)
   {
      TileMapModel model;
      // The top left corner holds a tile with texture, object and selection next to a diagonal
      // tile, so the clipped part has several colours.
      model.SetTile(0, 63, MakeTile(1, 264, 3));
      model.SetTile(1, 63, MakeTile(3, 280));
      model.Select(0, 63);
      const TileMapImage full = RenderTileMap(model);

      const int width = 13;
      const int height = 11;
      const int stride = 20;
      const TilePixel pad = 0xdeadbeef;
      // Five extra elements past the last row catch any write beyond width × stride.
      std::vector<TilePixel> bits(static_cast<std::size_t>(stride) * height + 5, pad);
      // The 13 × 11 target must receive the top left part of the full 512 × 512 image, starting a
      // new row every 20 elements.
      RenderTileMap(model, TilePixelTarget{ bits.data(), width, height, stride });
      for (int y = 0; y < height; ++y)
         for (int x = 0; x < stride; ++x)
         {
            TilePixel pixel = bits[static_cast<std::size_t>(y) * stride + x];
            if (x < width)
               EXPECT_EQ(pixel, full.At(x, y)) << x << "," << y;
            else
               EXPECT_EQ(pixel, pad) << x << "," << y;
         }
      for (std::size_t i = static_cast<std::size_t>(stride) * height; i < bits.size(); ++i)
         EXPECT_EQ(bits[i], pad);

      // a target with no pixels is left alone
      RenderTileMap(model, TilePixelTarget{ nullptr, 10, 10, 10 });
      // A null pixel pointer or a zero width must write nothing, so bits[0] still holds the value
      // from the clipped render above.
      RenderTileMap(model, TilePixelTarget{ bits.data(), 0, 10, 10 });
      EXPECT_EQ(bits[0], full.At(0, 0));
   }
}
