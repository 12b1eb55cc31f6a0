// The simulated game's levels: rooms reachable from the entrance, rock around
// them, diagonal walls only in room corners, slopes between floors of two
// heights, pools, and objects lying on dry floor.
#include "testhost/DungeonBuilder.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
   // A signed copy of the map side, so neighbour coordinates such as x - 1 can go below zero and
   // be bounds-checked.
   const int c_side = static_cast<int>(SimGame::c_mapSize);

   // info[0] is the tile type, and every type other than dungeonSolid counts as open, including
   // diagonals and slopes.
   bool IsOpen(const SimTile& tile) { return tile.info[0] != dungeonSolid; }
   // These range checks rely on the diagonal types being numbered consecutively from dungeonOpenSe
   // to dungeonOpenNe, and the slope types from dungeonSlopeUpNorth to dungeonSlopeUpWest.
   bool IsDiagonal(const SimTile& tile) { return tile.info[0] >= dungeonOpenSe && tile.info[0] <= dungeonOpenNe; }
   bool IsSlope(const SimTile& tile) { return tile.info[0] >= dungeonSlopeUpNorth && tile.info[0] <= dungeonSlopeUpWest; }
   // info[5] holds the floor texture, the same field CountFloors compares.
   bool IsLiquid(const SimTile& tile)
   {
      return tile.info[5] == c_dungeonWaterTexture || tile.info[5] == c_dungeonLavaTexture;
   }

   // Parameterised by level number. The constructor builds that level once for each test.
   class DungeonLevelTest : public testing::TestWithParam<unsigned int>
   {
   protected:
      DungeonLevelTest() : m_built(BuildDungeonLevel(GetParam())) {}

      // Tiles are stored row by row at x + c_side * y. At does no bounds check, so callers must
      // keep x and y inside the map.
      const SimTile& At(int x, int y) const { return m_built.level.tiles[static_cast<std::size_t>(x + c_side * y)]; }
      // Scans all rooms and returns true if any of them contains the tile.
      bool InRoom(int x, int y) const
      {
         for (const DungeonRoom& room : m_built.rooms)
            if (room.Contains(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))
               return true;
         return false;
      }

      // the open tiles reached from the entrance's middle, stepping to the
      // four neighbours
      std::vector<bool> Reachable() const
      {
         std::vector<bool> seen(static_cast<std::size_t>(c_side * c_side), false);
         const DungeonRoom& entrance = m_built.rooms.front();
         std::vector<int> todo = { static_cast<int>(entrance.CentreX() + SimGame::c_mapSize * entrance.CentreY()) };
         // The start is marked before the loop, and each neighbour is marked when pushed, so no
         // tile is pushed twice. Popping from the back makes the fill depth-first, which does not
         // change the resulting set.
         seen[static_cast<std::size_t>(todo.front())] = true;
         while (!todo.empty())
         {
            const int index = todo.back();
            todo.pop_back();
            const int x = index % c_side;
            const int y = index / c_side;
            const int next[4][2] = { { x + 1, y }, { x - 1, y }, { x, y + 1 }, { x, y - 1 } };
            for (const auto& n : next)
            {
               // Neighbours outside the map or of rock are skipped before At is called on them.
               if (n[0] < 0 || n[1] < 0 || n[0] >= c_side || n[1] >= c_side || !IsOpen(At(n[0], n[1])))
                  continue;
               const auto nextIndex = static_cast<std::size_t>(n[0] + c_side * n[1]);
               if (!seen[nextIndex])
               {
                  seen[nextIndex] = true;
                  todo.push_back(n[0] + c_side * n[1]);
               }
            }
         }
         return seen;
      }

      DungeonLevel m_built;
   };

   // Building is deterministic: a second build of the same number must match the first tile for
   // tile and object for object.
   TEST_P(DungeonLevelTest, TheSameNumberBuildsTheSameLevel)
   {
      const DungeonLevel again = BuildDungeonLevel(GetParam());
      ASSERT_EQ(again.level.tiles.size(), m_built.level.tiles.size());
      for (std::size_t index = 0; index < again.level.tiles.size(); ++index)
         ASSERT_EQ(again.level.tiles[index].info, m_built.level.tiles[index].info) << index;
      for (std::size_t pos = 0; pos < again.level.objects.size(); ++pos)
         ASSERT_EQ(again.level.objects[pos].members, m_built.level.objects[pos].members) << pos;
   }

   TEST_P(DungeonLevelTest, RoomsOfFloorLieInRockAndAreAllReachable)
   {
      // Every level must have at least six rooms.
      ASSERT_GE(m_built.rooms.size(), 6u);
      // The outer ring of tiles must be rock on all four edges.
      for (int i = 0; i < c_side; ++i)
      {
         EXPECT_FALSE(IsOpen(At(i, 0))) << i;
         EXPECT_FALSE(IsOpen(At(i, c_side - 1))) << i;
         EXPECT_FALSE(IsOpen(At(0, i))) << i;
         EXPECT_FALSE(IsOpen(At(c_side - 1, i))) << i;
      }

      const std::vector<bool> reachable = Reachable();
      for (const DungeonRoom& room : m_built.rooms)
      {
         // Room bounds are inclusive and top lies above bottom, so a difference of 3 means at
         // least four tiles across.
         EXPECT_GE(room.right - room.left, 3u);
         EXPECT_GE(room.top - room.bottom, 3u);
         for (unsigned int y = room.bottom; y <= room.top; ++y)
            for (unsigned int x = room.left; x <= room.right; ++x)
            {
               EXPECT_TRUE(IsOpen(At(static_cast<int>(x), static_cast<int>(y)))) << x << "," << y;
               EXPECT_TRUE(reachable[x + SimGame::c_mapSize * y]) << x << "," << y;
            }
      }

      // much of the level is rock, and there is open ground outside the rooms:
      // the corridors, every tile of which is reachable too
      unsigned int open = 0;
      // Corridor tiles are open tiles that lie in no room.
      unsigned int corridor = 0;
      for (int y = 0; y < c_side; ++y)
         for (int x = 0; x < c_side; ++x)
         {
            if (!IsOpen(At(x, y)))
               continue;
            ++open;
            if (!InRoom(x, y))
            {
               ++corridor;
               EXPECT_TRUE(reachable[static_cast<std::size_t>(x + c_side * y)]) << x << "," << y;
            }
         }
      // Fewer than half of all tiles may be open.
      EXPECT_LT(open, SimGame::c_mapSize * SimGame::c_mapSize / 2);
      EXPECT_GT(corridor, 0u);
   }

   // a diagonal wall closes the two sides of a room corner that face rock
   TEST_P(DungeonLevelTest, DiagonalsStandOnlyInRoomCorners)
   {
      // the sides each diagonal is closed on, as steps to the neighbour
      const struct
      {
         unsigned int type;
         // closedX and closedY are the steps to the two neighbours that must be rock, and the
         // opposite steps must reach open ground. For example, dungeonOpenSe has rock at x - 1 and
         // y + 1 and open tiles at x + 1 and y - 1.
         int closedX, closedY;
      } shapes[] = {
         { dungeonOpenSe, -1, 1 },
         { dungeonOpenSw, 1, 1 },
         { dungeonOpenNw, 1, -1 },
         { dungeonOpenNe, -1, -1 },
      };
      unsigned int diagonals = 0;
      // The border is skipped so that x ± 1 and y ± 1 stay inside the map.
      for (int y = 1; y < c_side - 1; ++y)
         for (int x = 1; x < c_side - 1; ++x)
         {
            const SimTile& tile = At(x, y);
            if (!IsDiagonal(tile))
               continue;
            ++diagonals;
            for (const auto& shape : shapes)
            {
               if (shape.type != tile.info[0])
                  continue;
               EXPECT_FALSE(IsOpen(At(x + shape.closedX, y))) << x << "," << y;
               EXPECT_FALSE(IsOpen(At(x, y + shape.closedY))) << x << "," << y;
               EXPECT_TRUE(IsOpen(At(x - shape.closedX, y))) << x << "," << y;
               EXPECT_TRUE(IsOpen(At(x, y - shape.closedY))) << x << "," << y;
            }
            // A corner tile has x on some room's left or right edge and y on that same room's
            // bottom or top edge.
            bool corner = false;
            for (const DungeonRoom& room : m_built.rooms)
               corner = corner ||
                  ((x == static_cast<int>(room.left) || x == static_cast<int>(room.right)) &&
                     (y == static_cast<int>(room.bottom) || y == static_cast<int>(room.top)));
            EXPECT_TRUE(corner) << x << "," << y;
         }
      EXPECT_GT(diagonals, 0u);
   }

   // a slope joins a corridor to a room of another height: it rises by its
   // slope value toward the side its type names
   TEST_P(DungeonLevelTest, SlopesRiseToTheFloorTheyLeadTo)
   {
      const struct
      {
         unsigned int type;
         // upX and upY are the step from the slope to its higher neighbour, so dungeonSlopeUpNorth
         // rises toward y + 1.
         int upX, upY;
      } rises[] = {
         { dungeonSlopeUpNorth, 0, 1 },
         { dungeonSlopeUpSouth, 0, -1 },
         { dungeonSlopeUpEast, 1, 0 },
         { dungeonSlopeUpWest, -1, 0 },
      };
      unsigned int slopes = 0;
      for (int y = 1; y < c_side - 1; ++y)
         for (int x = 1; x < c_side - 1; ++x)
         {
            const SimTile& tile = At(x, y);
            if (!IsSlope(tile))
            {
               // info[3] is the rise, and only slope tiles may carry one.
               EXPECT_EQ(tile.info[3], 0u) << x << "," << y;
               continue;
            }
            ++slopes;
            // Slopes lie in corridors, never inside a room.
            EXPECT_FALSE(InRoom(x, y)) << x << "," << y;
            EXPECT_GT(tile.info[3], 0u) << x << "," << y;
            for (const auto& rise : rises)
            {
               if (rise.type != tile.info[0])
                  continue;
               const SimTile& top = At(x + rise.upX, y + rise.upY);
               const SimTile& foot = At(x - rise.upX, y - rise.upY);
               // An ASSERT stops this test at the first slope that lacks open ground at either
               // end.
               ASSERT_TRUE(IsOpen(top)) << x << "," << y;
               ASSERT_TRUE(IsOpen(foot)) << x << "," << y;
               // info[1] is the floor height. A slope at height 2 with a rise of 1 needs a
               // height-3 floor above it and a height-2 floor below it. A neighbouring slope is
               // skipped because it carries its own height.
               if (!IsSlope(top))
               {
                  EXPECT_EQ(top.info[1], tile.info[1] + tile.info[3]) << x << "," << y;
               }
               if (!IsSlope(foot))
               {
                  EXPECT_EQ(foot.info[1], tile.info[1]) << x << "," << y;
               }
            }
         }
      EXPECT_GT(slopes, 0u);
   }

   TEST_P(DungeonLevelTest, ObjectChainsLieOnDryFloor)
   {
      const SimLevel& level = m_built.level;
      std::set<unsigned int> chained;
      for (int y = 0; y < c_side; ++y)
         for (int x = 0; x < c_side; ++x)
         {
            const SimTile& tile = At(x, y);
            // info[7] is the first object of the tile's chain, and 0 means the tile has none.
            if (tile.info[7] == 0)
               continue;
            // Objects may lie only on plain dungeonOpen floor: not on diagonals or slopes, not on
            // water or lava, and only inside rooms.
            EXPECT_EQ(tile.info[0], static_cast<unsigned int>(dungeonOpen)) << x << "," << y;
            EXPECT_FALSE(IsLiquid(tile)) << x << "," << y;
            EXPECT_TRUE(InRoom(x, y)) << x << "," << y;
            // members[1] links to the next object, and 0 ends the chain.
            for (unsigned int pos = tile.info[7]; pos != 0; pos = level.objects[pos].members[1])
            {
               ASSERT_LT(pos, SimGame::c_objectSlots);
               ASSERT_TRUE(level.objects[pos].used) << pos;
               // Inserting into chained catches an object that sits in two chains. It also stops a
               // chain that loops back on itself, which would otherwise never end.
               ASSERT_TRUE(chained.insert(pos).second) << "object " << pos << " in two chains";
               // members[7] must be the floor height times 8, e.g. 16 on a floor of height 2.
               EXPECT_EQ(level.objects[pos].members[7], tile.info[1] * 8) << pos;
            }
         }

      // every object in use lies in a chain; they fill the list from 2 on
      unsigned int used = 0;
      // Every used slot must appear in exactly one chain, so the used count must equal the size of
      // the chained set.
      for (unsigned int pos = 0; pos < SimGame::c_objectSlots; ++pos)
         used += level.objects[pos].used ? 1 : 0;
      EXPECT_EQ(used, chained.size());
      // Slots 0 and 1 stay unused, and filling starts at slot 2.
      EXPECT_FALSE(level.objects[0].used);
      EXPECT_FALSE(level.objects[1].used);
      EXPECT_TRUE(level.objects[2].used);
   }

   // testing::Range excludes its end, so this runs levels 0 to c_levelCount - 1.
   INSTANTIATE_TEST_SUITE_P(AllLevels, DungeonLevelTest, testing::Range(0u, SimGame::c_levelCount));

   // Counts the open tiles whose floor texture equals texture.
   unsigned int CountFloors(const DungeonLevel& built, unsigned int texture)
   {
      unsigned int count = 0;
      for (const SimTile& tile : built.level.tiles)
         count += IsOpen(tile) && tile.info[5] == texture ? 1 : 0;
      return count;
   }

   TEST(DungeonLevelsTest, UpperLevelsHoldWaterAndTheDeepOnesLava)
   {
      unsigned int upperWater = 0;
      unsigned int upperLava = 0;
      unsigned int deepLava = 0;
      for (unsigned int level = 0; level < SimGame::c_levelCount; ++level)
      {
         // Levels 0 to 2 add their water tiles to upperWater and their lava tiles to upperLava.
         // Deeper levels add their lava tiles to deepLava.
         const DungeonLevel built = BuildDungeonLevel(level);
         (level < 3 ? upperWater : deepLava) += CountFloors(built, level < 3 ? c_dungeonWaterTexture : c_dungeonLavaTexture);
         if (level < 3)
            upperLava += CountFloors(built, c_dungeonLavaTexture);
      }
      EXPECT_GT(upperWater, 0u);
      EXPECT_EQ(upperLava, 0u);
      EXPECT_GT(deepLava, 0u);
   }

   TEST(DungeonLevelsTest, LevelsDifferAndTheFirstEntranceHoldsTheStart)
   {
      const DungeonLevel first = BuildDungeonLevel(0);
      const DungeonLevel second = BuildDungeonLevel(1);
      std::size_t differing = 0;
      for (std::size_t index = 0; index < first.level.tiles.size(); ++index)
         differing += first.level.tiles[index].info[0] != second.level.tiles[index].info[0] ? 1 : 0;
      // More than a tenth of the tile types must differ between levels 0 and 1.
      EXPECT_GT(differing, first.level.tiles.size() / 10);

      // the player starts at 32.5/2.5 and walks a ring of two tiles around
      // the entrance's middle: all of it dry floor of the entrance room
      const DungeonRoom& entrance = first.rooms.front();
      EXPECT_TRUE(entrance.Contains(32, 2));
      // The 5 by 5 square centred on the entrance's middle must lie wholly in the entrance and
      // hold no water or lava.
      for (unsigned int y = entrance.CentreY() - 2; y <= entrance.CentreY() + 2; ++y)
         for (unsigned int x = entrance.CentreX() - 2; x <= entrance.CentreX() + 2; ++x)
         {
            EXPECT_TRUE(entrance.Contains(x, y)) << x << "," << y;
            EXPECT_FALSE(IsLiquid(first.level.tiles[x + SimGame::c_mapSize * y])) << x << "," << y;
         }
   }
}
