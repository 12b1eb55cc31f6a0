// The tile info window's rows: title, values with texture names, the object
// chain and the "Beam!" target.
#include "gxscope/TileInfoRows.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
   // FakeTileSource answers tile values and object links from two maps, counts every tile read,
   // keeps the last tile asked for and logs each game-string request in order, so a test can check
   // what the row code read and in what order.
   class FakeTileSource : public ITileInfoRowSource
   {
   public:
      unsigned int GetTileInfo(unsigned int x, unsigned int y, unsigned int type) override
      {
         ++m_tileReads;
         m_lastTile = { x, y };
         auto found = m_values.find(type);
         // A type with no entry reads as 0, so a test only sets the values it cares about.
         return found != m_values.end() ? found->second : 0;
      }

      std::wstring GetGameString(unsigned int block, unsigned int nr) override
      {
         m_stringReads.push_back({ block, nr });
         // The name spells out the block and number it was asked for, so a lookup of block 10,
         // number 502 comes back as "s10.502" and the expected row text shows which string was
         // used.
         return L"s" + std::to_wstring(block) + L"." + std::to_wstring(nr);
      }

      unsigned int GetObjectItemId(unsigned int pos) override
      {
         // Item ids are the position plus 100, so the expected ids and names follow from the chain
         // positions alone.
         return pos + 100;
      }

      unsigned int GetObjectNext(unsigned int pos) override
      {
         auto found = m_next.find(pos);
         // A position with no link entry returns 0, which ends a chain; links that lead back to an
         // earlier position make a chain that never reaches 0.
         return found != m_next.end() ? found->second : 0;
      }

      std::map<unsigned int, unsigned int> m_values;
      std::map<unsigned int, unsigned int> m_next;
      unsigned int m_tileReads = 0;
      std::pair<unsigned int, unsigned int> m_lastTile;
      std::vector<std::pair<unsigned int, unsigned int>> m_stringReads;
   };

   TEST(TileInfoRowsTest, TitleInHexadecimal)
   {
      // Both coordinates are printed as two lowercase hex digits with zero padding, so 10 becomes
      // "0a" and 63 becomes "3f".
      EXPECT_EQ(FormatTileInfoTitle(10, 3), L"x: 0a y: 03");
      EXPECT_EQ(FormatTileInfoTitle(0, 0), L"x: 00 y: 00");
      EXPECT_EQ(FormatTileInfoTitle(63, 47), L"x: 3f y: 2f");
      EXPECT_STREQ(c_tileInfoNoTileTitle, L"Info");
   }

   TEST(TileInfoRowsTest, TextureStringNumbers)
   {
      // Each pair is a raw texture value and the string number expected for it: up to 255 the
      // value maps to itself, and from 256 on the cases fit 766 minus the value, so 264 gives 502
      // and 767 underflows the unsigned result.
      const unsigned int cases[][2] = {
         { 0, 0 }, { 5, 5 }, { 255, 255 }, { 256, 510 }, { 264, 502 }, { 290, 476 }, { 766, 0 },
         { 767, 0xffffffffu },   // wraps to a number no block has
      };
      for (const auto& c : cases)
         EXPECT_EQ(GetTextureStringNumber(c[0]), c[1]) << c[0];
   }

   TEST(TileInfoRowsTest, ValueRowsWithTextureNames)
   {
      FakeTileSource source;
      source.m_values = { { tileInfoType, 1 }, { tileInfoFloorHeight, 16 }, { tileInfoCeilingHeight, 32 },
         { tileInfoSlope, 0 }, { tileInfoWallTexture, 5 }, { tileInfoFloorTexture, 264 },
         { tileInfoCeilingTexture, 4294967295u }, { tileInfoFirstObject, 9 } };

      std::vector<TileInfoRow> rows = ReadTileInfoRows(source, 10, 3);
      // Each value is shown in decimal and then as at least four hex digits; only the three
      // texture rows add a name, read from block 10 at the number GetTextureStringNumber gives, so
      // 264 looks up 502.
      const std::vector<std::pair<std::wstring, std::wstring>> expected = {
         { L"Type", L"1 (0001)" },
         { L"Floor", L"16 (0010)" },
         { L"Ceiling", L"32 (0020)" },
         { L"Slope", L"0 (0000)" },
         { L"Wall Tex", L"5 (0005) s10.5" },
         { L"Floor Tex", L"264 (0108) s10.502" },
         { L"Ceil Tex", L"4294967295 (ffffffff) s10.767" },
      };
      ASSERT_EQ(rows.size(), expected.size());
      for (std::size_t i = 0; i < rows.size(); ++i)
      {
         EXPECT_EQ(rows[i].label, expected[i].first);
         EXPECT_EQ(rows[i].value, expected[i].second);
      }
      // The first-object value is set in the fake, but only the seven row types are read, so the
      // count stays at 7.
      EXPECT_EQ(source.m_tileReads, 7u);   // the first-object value is not a row
      EXPECT_EQ(source.m_lastTile, std::make_pair(10u, 3u));
      // Names are requested in row order: wall, floor, then ceiling texture.
      EXPECT_EQ(source.m_stringReads,
         (std::vector<std::pair<unsigned int, unsigned int>>{ { 10, 5 }, { 10, 502 }, { 10, 767 } }));
   }

   TEST(TileInfoRowsTest, ValueFormatsByType)
   {
      // Type 3 is not a texture row, so the name is dropped; the hex part grows past four digits
      // when needed.
      EXPECT_EQ(FormatTileInfoValue(3, 65536, L"ignored"), L"65536 (10000)");
      // For a texture row the space before the name is kept even when the name is empty.
      EXPECT_EQ(FormatTileInfoValue(4, 0, L""), L"0 (0000) ");
      EXPECT_EQ(FormatTileInfoValue(6, 10, L"rough stone"), L"10 (000a) rough stone");
      // Index 7 has no row label and gives an empty string.
      EXPECT_STREQ(GetTileInfoRowLabel(7), L"");
   }

   TEST(TileInfoRowsTest, ObjectChainUntilALinkOfZero)
   {
      // The chain starts at the tile's first-object value and follows GetObjectNext until it
      // returns 0; the 0 is never turned into a row.
      FakeTileSource source;
      source.m_values[tileInfoFirstObject] = 5;
      source.m_next = { { 5, 9 }, { 9, 2 } };
      std::vector<TileObjectRow> rows = ReadTileObjects(source, 10, 3);
      ASSERT_EQ(rows.size(), 3u);
      const unsigned int positions[] = { 5, 9, 2 };
      for (std::size_t i = 0; i < rows.size(); ++i)
      {
         EXPECT_EQ(rows[i].pos, positions[i]);
         EXPECT_EQ(rows[i].itemId, positions[i] + 100);
         // Object names come from block 4 at the item id, so position 9 gives item 109 and
         // "s4.109".
         EXPECT_EQ(rows[i].name, L"s4." + std::to_wstring(positions[i] + 100));
      }
      EXPECT_EQ(source.m_lastTile, std::make_pair(10u, 3u));
   }

   TEST(TileInfoRowsTest, TileWithoutObjectsHasNoRows)
   {
      FakeTileSource source;
      // A link from 0 is set only to show that it is never followed: a first object of 0 means the
      // tile is empty, and the one tile read is the first-object value.
      source.m_next = { { 0, 4 } };
      EXPECT_TRUE(ReadTileObjects(source, 1, 1).empty());
      EXPECT_EQ(source.m_tileReads, 1u);
   }

   TEST(TileInfoRowsTest, ChainThatNeverEndsStopsAtTheLimit)
   {
      // A two-position cycle and a self-link both never reach 0, so the walk must stop at its row
      // limit.
      const std::map<unsigned int, unsigned int> loops[] = {
         { { 5, 9 }, { 9, 5 } },
         { { 5, 5 } },
      };
      for (const auto& next : loops)
      {
         FakeTileSource source;
         source.m_values[tileInfoFirstObject] = 5;
         source.m_next = next;
         std::vector<TileObjectRow> rows = ReadTileObjects(source, 0, 0);
         // The limit is 1024 rows, and the first row is still the tile's first object.
         ASSERT_EQ(rows.size(), 1024u);
         EXPECT_EQ(rows.front().pos, 5u);
      }
   }

   TEST(TileInfoRowsTest, NoTileMeansNoRowsAndNoReads)
   {
      // Each point has at least one coordinate outside 0 to 63.
      const int outside[][2] = { { -1, -1 }, { -1, 5 }, { 5, -1 }, { 64, 0 }, { 0, 64 } };
      for (const auto& p : outside)
      {
         FakeTileSource source;
         source.m_values[tileInfoFirstObject] = 5;
         EXPECT_FALSE(IsTileShown(p[0], p[1]));
         EXPECT_TRUE(ReadTileInfoRows(source, p[0], p[1]).empty());
         EXPECT_TRUE(ReadTileObjects(source, p[0], p[1]).empty());
         // An out-of-range tile is rejected before the source is asked for anything.
         EXPECT_EQ(source.m_tileReads, 0u);
         // The target is filled in beforehand so the test can check that a failed call leaves it
         // as it was.
         TileBeamTarget target{ 7, 1.0, 2.0 };
         EXPECT_FALSE(GetTileBeamTarget(3, p[0], p[1], target));
         EXPECT_EQ(target.level, 7u);
      }
      EXPECT_TRUE(IsTileShown(0, 0));
      EXPECT_TRUE(IsTileShown(63, 63));
   }

   TEST(TileInfoRowsTest, BeamToTheMiddleOfTheTile)
   {
      // A beam goes to the middle of the tile: each coordinate plus 0.5, with the level passed
      // through unchanged.
      const struct
      {
         unsigned int level;
         int x, y;
         double beamX, beamY;
      } cases[] = { { 2, 10, 3, 10.5, 3.5 }, { 0, 0, 0, 0.5, 0.5 }, { 8, 63, 63, 63.5, 63.5 } };
      for (const auto& c : cases)
      {
         TileBeamTarget target{};
         ASSERT_TRUE(GetTileBeamTarget(c.level, c.x, c.y, target));
         EXPECT_EQ(target.level, c.level);
         EXPECT_DOUBLE_EQ(target.x, c.beamX);
         EXPECT_DOUBLE_EQ(target.y, c.beamY);
      }
   }
}
