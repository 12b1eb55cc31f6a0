#include "DungeonBuilder.hpp"

#include <algorithm>
#include <cstdlib>

namespace
{
   const unsigned int c_side = SimGame::c_mapSize;
   const unsigned int c_ceilingHeight = 32;
   const unsigned int c_ceilingTexture = 260;
   const unsigned int c_maxRooms = 14;
   const unsigned int c_roomAttempts = 200;
   // rock left between two rooms, so that every room keeps walls of its own
   const unsigned int c_roomGap = 2;
   // the entrance room of the first level, around the player's start
   const DungeonRoom c_firstEntrance = { 29, 1, 36, 8, 2 };

   // xorshift: small, fast and the same on every compiler
   class Random
   {
   public:
      explicit Random(unsigned int seed) : m_state(seed * 2654435761u + 0x9e3779b9u) {}

      unsigned int Next()
      {
         m_state ^= m_state << 13;
         m_state ^= m_state >> 17;
         m_state ^= m_state << 5;
         return m_state;
      }

      // a number from 0 to count - 1
      unsigned int Below(unsigned int count) { return Next() % count; }
      bool OneIn(unsigned int count) { return Below(count) == 0; }

   private:
      unsigned int m_state;
   };

   // what carved a tile; rock is what nobody carved
   enum class Carved
   {
      rock,
      room,
      corridor,
   };

   class Builder
   {
   public:
      explicit Builder(unsigned int levelIndex)
         : m_levelIndex(levelIndex), m_random(levelIndex + 1), m_carved(c_side * c_side, Carved::rock)
      {
         m_result.level.tiles.resize(c_side * c_side);
         m_result.level.objects.resize(SimGame::c_objectSlots);
      }

      DungeonLevel Build()
      {
         FillWithRock();
         PlaceRooms();
         for (const DungeonRoom& room : m_result.rooms)
            CarveRoom(room);
         // the entrance stays dry
         for (std::size_t room = 1; room < m_result.rooms.size(); ++room)
            DigPool(m_result.rooms[room]);
         JoinRooms();
         for (const DungeonRoom& room : m_result.rooms)
            CutCorners(room);
         for (const DungeonRoom& room : m_result.rooms)
            PlaceObjects(room);
         return std::move(m_result);
      }

   private:
      SimTile& Tile(unsigned int x, unsigned int y) { return m_result.level.tiles[x + c_side * y]; }
      Carved& CarvedAt(unsigned int x, unsigned int y) { return m_carved[x + c_side * y]; }

      // each level has its own stones and floors
      unsigned int WallTexture() { return 200 + (m_levelIndex * 7 + m_random.Below(4)) % 60; }
      unsigned int FloorTexture() { return 300 + (m_levelIndex * 4 + m_random.Below(3)) % 40; }

      void FillWithRock()
      {
         for (SimTile& tile : m_result.level.tiles)
            tile.info = { dungeonSolid, 0, c_ceilingHeight, 0, WallTexture(), FloorTexture(), c_ceilingTexture, 0 };
      }

      bool Fits(const DungeonRoom& candidate) const
      {
         for (const DungeonRoom& room : m_result.rooms)
         {
            const bool apart = candidate.right + c_roomGap < room.left || room.right + c_roomGap < candidate.left ||
               candidate.top + c_roomGap < room.bottom || room.top + c_roomGap < candidate.bottom;
            if (!apart)
               return false;
         }
         return true;
      }

      void PlaceRooms()
      {
         if (m_levelIndex == 0)
            m_result.rooms.push_back(c_firstEntrance);
         for (unsigned int attempt = 0; attempt < c_roomAttempts && m_result.rooms.size() < c_maxRooms; ++attempt)
         {
            const unsigned int width = 4 + m_random.Below(8);
            const unsigned int height = 4 + m_random.Below(8);
            // the outermost ring of the map stays rock
            const unsigned int left = 1 + m_random.Below(c_side - 2 - width);
            const unsigned int bottom = 1 + m_random.Below(c_side - 2 - height);
            const DungeonRoom candidate = { left, bottom, left + width - 1, bottom + height - 1, 2 * m_random.Below(5) };
            if (Fits(candidate))
               m_result.rooms.push_back(candidate);
         }
      }

      void CarveRoom(const DungeonRoom& room)
      {
         const unsigned int floorTexture = FloorTexture();
         for (unsigned int y = room.bottom; y <= room.top; ++y)
            for (unsigned int x = room.left; x <= room.right; ++x)
            {
               SimTile& tile = Tile(x, y);
               tile.info[0] = dungeonOpen;
               tile.info[1] = room.floorHeight;
               tile.info[5] = floorTexture;
               CarvedAt(x, y) = Carved::room;
            }
      }

      // the deep levels burn; the upper ones are wet
      unsigned int PoolTexture()
      {
         const unsigned int lavaChance = m_levelIndex >= 6 ? 4 : (m_levelIndex >= 3 ? 1 : 0);
         return m_random.Below(5) < lavaChance ? c_dungeonLavaTexture : c_dungeonWaterTexture;
      }

      // a pool fills one quarter of a larger room, off the centre lines that
      // corridors run along and off the walls
      void DigPool(const DungeonRoom& room)
      {
         if (room.right - room.left < 5 || room.top - room.bottom < 5 || m_random.OneIn(3))
            return;
         const bool west = m_random.OneIn(2);
         const bool south = m_random.OneIn(2);
         const unsigned int left = west ? room.left + 1 : room.CentreX() + 1;
         const unsigned int right = west ? room.CentreX() - 1 : room.right - 1;
         const unsigned int bottom = south ? room.bottom + 1 : room.CentreY() + 1;
         const unsigned int top = south ? room.CentreY() - 1 : room.top - 1;
         const unsigned int texture = PoolTexture();
         for (unsigned int y = bottom; y <= top; ++y)
            for (unsigned int x = left; x <= right; ++x)
               Tile(x, y).info[5] = texture;
      }

      // rising toward the way the corridor goes, or falling
      static unsigned int SlopeType(int stepX, int stepY, bool rising)
      {
         if (stepX > 0)
            return rising ? dungeonSlopeUpEast : dungeonSlopeUpWest;
         if (stepX < 0)
            return rising ? dungeonSlopeUpWest : dungeonSlopeUpEast;
         if (stepY > 0)
            return rising ? dungeonSlopeUpNorth : dungeonSlopeUpSouth;
         return rising ? dungeonSlopeUpSouth : dungeonSlopeUpNorth;
      }

      unsigned int RoomHeightAt(unsigned int x, unsigned int y) const
      {
         for (const DungeonRoom& room : m_result.rooms)
            if (room.Contains(x, y))
               return room.floorHeight;
         return 0;
      }

      // One straight leg of a corridor, carved through rock at the height it
      // comes in with. Where it enters a room of another height, the tile it
      // carved last becomes the slope between the two.
      void DigLeg(unsigned int& x, unsigned int& y, unsigned int toX, unsigned int toY, unsigned int& height,
         unsigned int& lastCarvedIndex)
      {
         const int stepX = toX > x ? 1 : (toX < x ? -1 : 0);
         const int stepY = toY > y ? 1 : (toY < y ? -1 : 0);
         const unsigned int none = c_side * c_side;
         // a slope needs the corridor to come straight at the room: the tile
         // it turns on does not become one
         bool straight = false;
         while (x != toX || y != toY)
         {
            const unsigned int previous = x + c_side * y;
            x = static_cast<unsigned int>(static_cast<int>(x) + stepX);
            y = static_cast<unsigned int>(static_cast<int>(y) + stepY);
            SimTile& tile = Tile(x, y);
            switch (CarvedAt(x, y))
            {
            case Carved::rock:
               tile.info[0] = dungeonOpen;
               tile.info[1] = height;
               tile.info[5] = FloorTexture();
               CarvedAt(x, y) = Carved::corridor;
               lastCarvedIndex = x + c_side * y;
               break;
            case Carved::room:
            {
               const unsigned int roomHeight = RoomHeightAt(x, y);
               if (roomHeight != height && lastCarvedIndex == previous && straight)
               {
                  SimTile& slope = m_result.level.tiles[previous];
                  slope.info[0] = SlopeType(stepX, stepY, roomHeight > height);
                  slope.info[1] = std::min(roomHeight, height);
                  slope.info[3] = static_cast<unsigned int>(std::abs(static_cast<int>(roomHeight) - static_cast<int>(height)));
               }
               height = roomHeight;
               // a corridor crossing a pool keeps a causeway of floor
               if (tile.info[5] == c_dungeonWaterTexture || tile.info[5] == c_dungeonLavaTexture)
                  tile.info[5] = FloorTexture();
               lastCarvedIndex = none;
               break;
            }
            case Carved::corridor:
               // the older corridor's floor goes on
               height = tile.info[1];
               lastCarvedIndex = none;
               break;
            }
            straight = true;
         }
      }

      // an L-shaped corridor from the centre of one room to the centre of another
      void DigCorridor(const DungeonRoom& from, const DungeonRoom& to)
      {
         unsigned int x = from.CentreX();
         unsigned int y = from.CentreY();
         unsigned int height = from.floorHeight;
         unsigned int lastCarved = c_side * c_side;
         if (m_random.OneIn(2))
         {
            DigLeg(x, y, to.CentreX(), y, height, lastCarved);
            DigLeg(x, y, x, to.CentreY(), height, lastCarved);
         }
         else
         {
            DigLeg(x, y, x, to.CentreY(), height, lastCarved);
            DigLeg(x, y, to.CentreX(), y, height, lastCarved);
         }
      }

      static unsigned int Distance(const DungeonRoom& a, const DungeonRoom& b)
      {
         const int dx = static_cast<int>(a.CentreX()) - static_cast<int>(b.CentreX());
         const int dy = static_cast<int>(a.CentreY()) - static_cast<int>(b.CentreY());
         return static_cast<unsigned int>(std::abs(dx) + std::abs(dy));
      }

      // every room to the nearest room placed before it: a tree, so every
      // room can be reached from the entrance; a few more make loops
      void JoinRooms()
      {
         const std::vector<DungeonRoom>& rooms = m_result.rooms;
         for (std::size_t index = 1; index < rooms.size(); ++index)
         {
            std::size_t nearest = 0;
            for (std::size_t other = 1; other < index; ++other)
               if (Distance(rooms[index], rooms[other]) < Distance(rooms[index], rooms[nearest]))
                  nearest = other;
            DigCorridor(rooms[nearest], rooms[index]);
            if (index >= 2 && m_random.OneIn(4))
               DigCorridor(rooms[index], rooms[m_random.Below(static_cast<unsigned int>(index))]);
         }
      }

      bool IsRock(unsigned int x, unsigned int y) { return CarvedAt(x, y) == Carved::rock; }

      // A corner tile of a room becomes a diagonal wall when rock is on both
      // of its outer sides, that is when no corridor leaves the room there.
      void CutCorners(const DungeonRoom& room)
      {
         const struct
         {
            unsigned int x, y;
            int outX, outY;
            unsigned int type;
         } corners[] = {
            { room.left, room.top, -1, 1, dungeonOpenSe },
            { room.right, room.top, 1, 1, dungeonOpenSw },
            { room.right, room.bottom, 1, -1, dungeonOpenNw },
            { room.left, room.bottom, -1, -1, dungeonOpenNe },
         };
         for (const auto& corner : corners)
         {
            const unsigned int outX = static_cast<unsigned int>(static_cast<int>(corner.x) + corner.outX);
            const unsigned int outY = static_cast<unsigned int>(static_cast<int>(corner.y) + corner.outY);
            if (IsRock(outX, corner.y) && IsRock(corner.x, outY) && !m_random.OneIn(3))
               Tile(corner.x, corner.y).info[0] = corner.type;
         }
      }

      bool IsPlainFloor(const SimTile& tile)
      {
         return tile.info[0] == dungeonOpen && tile.info[5] != c_dungeonWaterTexture &&
            tile.info[5] != c_dungeonLavaTexture && tile.info[7] == 0;
      }

      // one to three chains of up to three objects on the room's dry floor
      void PlaceObjects(const DungeonRoom& room)
      {
         const unsigned int chains = 1 + m_random.Below(3);
         for (unsigned int chain = 0; chain < chains; ++chain)
         {
            const unsigned int x = room.left + m_random.Below(room.right - room.left + 1);
            const unsigned int y = room.bottom + m_random.Below(room.top - room.bottom + 1);
            SimTile& tile = Tile(x, y);
            if (!IsPlainFloor(tile))
               continue;
            const unsigned int length = 1 + m_random.Below(3);
            unsigned int previous = 0;
            for (unsigned int link = 0; link < length && m_nextObject < SimGame::c_objectSlots; ++link)
            {
               const unsigned int pos = m_nextObject++;
               SimObject& object = m_result.level.objects[pos];
               object.used = true;
               const unsigned int bits = m_random.Next();
               // item id, link, quality, owner, quantity, x, y, z, heading, flags, enchanted, is quantity, hidden
               object.members = { bits % 0x1c0, 0, (bits >> 9) % 0x40, (bits >> 15) % 0x20, (bits >> 20) % 0x10,
                  (bits >> 24) % 8, (bits >> 27) % 8, tile.info[1] * 8, (bits >> 3) % 8, (bits >> 6) % 8, 0, 1, 0 };
               if (previous == 0)
                  tile.info[7] = pos;
               else
                  m_result.level.objects[previous].members[1] = pos;
               previous = pos;
            }
         }
      }

      unsigned int m_levelIndex;
      Random m_random;
      std::vector<Carved> m_carved;
      DungeonLevel m_result;
      // 0 is the empty entry, 1 the player
      unsigned int m_nextObject = 2;
   };
}

DungeonLevel BuildDungeonLevel(unsigned int levelIndex)
{
   return Builder(levelIndex).Build();
}
