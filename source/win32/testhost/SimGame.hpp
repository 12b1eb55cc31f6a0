#pragma once
// The simulated game behind the test host: nine levels of 64 x 64 tiles with
// an object list each (rooms and corridors from DungeonBuilder), the player, the game's string blocks and the object
// images. Plain data; the host guards it with its lock.

#include <array>
#include <map>
#include <string>
#include <vector>

struct SimTile
{
   // tile info types 0 to 7: type, floor, ceiling, slope, wall texture,
   // floor texture, ceiling texture, first object
   std::array<unsigned int, 8> info = {};
};

// object members 0 to 12: item id, link, quality, owner, quantity, x, y, z,
// heading, flags, enchanted, is quantity, hidden
struct SimObject
{
   bool used = false;
   std::array<unsigned int, 13> members = {};
};

struct SimLevel
{
   std::vector<SimTile> tiles; // x + 64 y
   std::vector<SimObject> objects;
};

class SimGame
{
public:
   static constexpr unsigned int c_levelCount = 9;
   static constexpr unsigned int c_mapSize = 64;
   static constexpr unsigned int c_objectSlots = 1024;
   static constexpr unsigned int c_tileInfoTypes = 8;
   static constexpr unsigned int c_objectMembers = 13;
   static constexpr unsigned int c_posInfoCount = 4;
   static constexpr unsigned int c_attributeCount = 42;

   explicit SimGame(unsigned int imageCount = 64);

   // one step of the running game: the player walks, a monster wanders
   void Tick();

   std::vector<SimLevel> levels;
   std::array<double, c_posInfoCount> position = {};
   std::array<unsigned int, c_attributeCount> attributes = {};
   // block id to strings
   std::map<unsigned int, std::vector<std::string>> stringBlocks;
   // 1024 bytes per image, 4 bytes a pixel in red, green, blue, alpha order
   std::vector<unsigned char> images;
   unsigned int tickCount = 0;

   bool IsValidTile(unsigned int level, unsigned int x, unsigned int y) const
   {
      return level < levels.size() && x < c_mapSize && y < c_mapSize;
   }

   bool IsValidObject(unsigned int level, unsigned int pos) const
   {
      return level < levels.size() && pos < c_objectSlots;
   }

private:
   static constexpr double c_walkRadius = 2.0;

   void BuildStrings();
   void BuildImages(unsigned int count);

   // the middle of the first level's entrance room
   double m_entranceX = 0.0;
   double m_entranceY = 0.0;
};
