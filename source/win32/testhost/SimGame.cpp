#include "SimGame.hpp"

#include "DungeonBuilder.hpp"

#include <cmath>
#include <cstdio>

SimGame::SimGame(unsigned int imageCount)
{
   for (unsigned int level = 0; level < c_levelCount; ++level)
   {
      DungeonLevel built = BuildDungeonLevel(level);
      if (level == 0)
      {
         const DungeonRoom& entrance = built.rooms.front();
         m_entranceX = entrance.CentreX() + 0.5;
         m_entranceY = entrance.CentreY() + 0.5;
      }
      levels.push_back(std::move(built.level));
   }

   BuildStrings();
   BuildImages(imageCount);

   // in the entrance of the first level, facing north, on the ring it walks
   position = { m_entranceX, m_entranceY - c_walkRadius, 0.0, 0.0 };
   for (unsigned int attribute = 0; attribute < c_attributeCount; ++attribute)
      attributes[attribute] = 10 + attribute;
   attributes[4] = 0; // map level
   attributes[8] = attributes[9] = 30; // vitality
   attributes[10] = attributes[11] = 12; // mana
   const auto tileX = static_cast<unsigned int>(position[0]);
   const auto tileY = static_cast<unsigned int>(position[1]);
   position[2] = levels[0].tiles[tileX + c_mapSize * tileY].info[1];
}

void SimGame::BuildStrings()
{
   char text[128];
   // fills a block up to count strings
   auto addBlock = [&](unsigned int block, unsigned int count, const char* what) {
      std::vector<std::string>& strings = stringBlocks[block];
      for (auto nr = static_cast<unsigned int>(strings.size()); nr < count; ++nr)
      {
         std::snprintf(text, sizeof(text), "%s %u of block %u", what, nr, block);
         strings.push_back(text);
      }
   };

   for (unsigned int block = 1; block <= 10; ++block)
      addBlock(block, 20 + block, "string");
   // a name for every item id of the objects and every texture a tile uses
   // (textures from 256 on count down from 766)
   addBlock(4, 0x1c0, "string");
   addBlock(10, 512, "string");
   addBlock(24, 16, "scroll text");
   // the conversation blocks, one per conversation slot
   for (unsigned int slot = 1; slot <= 3; ++slot)
      addBlock(0x0e00 + slot, 12, "conversation line");

   stringBlocks[1][0] = "Welcome to the Abyss";
   // a character outside ASCII, in the ANSI code page of the host
   stringBlocks[1][1] = "Caf\xe9 of the Mountainmen";
}

void SimGame::BuildImages(unsigned int count)
{
   images.resize(static_cast<std::size_t>(count) * 1024);
   for (unsigned int index = 0; index < count; ++index)
   {
      for (unsigned int pixel = 0; pixel < 256; ++pixel)
      {
         unsigned int x = pixel % 16;
         unsigned int y = pixel / 16;
         unsigned char* rgba = &images[index * 1024 + pixel * 4];
         bool inside = x >= 3 && x < 13 && y >= 3 && y < 13;
         // a coloured square on white (the transparent colour)
         rgba[0] = inside ? static_cast<unsigned char>(index * 37) : 255;
         rgba[1] = inside ? static_cast<unsigned char>(index * 91) : 255;
         rgba[2] = inside ? static_cast<unsigned char>(255 - index * 53) : 255;
         rgba[3] = 255;
      }
   }
}

void SimGame::Tick()
{
   ++tickCount;

   // the player walks in a small circle in the entrance room
   double angle = tickCount * 0.05;
   position[0] = m_entranceX + c_walkRadius * std::sin(angle);
   position[1] = m_entranceY - c_walkRadius * std::cos(angle);
   position[3] = std::fmod(angle * 57.29577951308232, 360.0);

   // the first object of the first level wanders along x
   SimObject& object = levels[0].objects[2];
   if (object.used)
      object.members[5] = tickCount % 8;

   // hunger grows slowly
   if (tickCount % 100 == 0)
      attributes[13] = (attributes[13] + 1) % 256;
}
