#include "SimGame.hpp"

#include <cmath>
#include <cstdio>

namespace
{
   // a small deterministic generator, so that every run shows the same world
   unsigned int Mix(unsigned int a, unsigned int b, unsigned int c)
   {
      unsigned int value = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
      value ^= value >> 13;
      value *= 0x5bd1e995u;
      value ^= value >> 15;
      return value;
   }

   const unsigned int c_waterTexture = 264;
   const unsigned int c_lavaTexture = 279;
}

SimGame::SimGame(unsigned int imageCount)
{
   levels.resize(c_levelCount);
   for (unsigned int level = 0; level < c_levelCount; ++level)
      BuildLevel(level);

   BuildStrings();
   BuildImages(imageCount);

   // at the entrance of the first level, facing north
   position = { 32.5, 2.5, 0.0, 0.0 };
   for (unsigned int attribute = 0; attribute < c_attributeCount; ++attribute)
      attributes[attribute] = 10 + attribute;
   attributes[4] = 0; // map level
   attributes[8] = attributes[9] = 30; // vitality
   attributes[10] = attributes[11] = 12; // mana
   position[2] = levels[0].tiles[32 + 64 * 2].info[1];
}

void SimGame::BuildLevel(unsigned int level)
{
   SimLevel& data = levels[level];
   data.tiles.resize(c_mapSize * c_mapSize);
   data.objects.resize(c_objectSlots);

   unsigned int nextObject = 2; // 0 is the empty entry, 1 the player
   for (unsigned int y = 0; y < c_mapSize; ++y)
   {
      for (unsigned int x = 0; x < c_mapSize; ++x)
      {
         SimTile& tile = data.tiles[x + c_mapSize * y];
         unsigned int random = Mix(level, x, y);
         bool border = x == 0 || y == 0 || x == c_mapSize - 1 || y == c_mapSize - 1;
         bool solid = border || random % 5 == 0;

         // open tiles: mostly plain floor, some sloped (6 to 9), some
         // diagonal half tiles (2 to 5)
         unsigned int openType = random % 11 == 0 ? 6 + random % 4 : (random % 13 == 0 ? 2 + (random >> 6) % 4 : 1);
         tile.info[0] = solid ? 0 : openType;
         tile.info[1] = solid ? 0 : (random >> 4) % 16;
         tile.info[2] = 32;
         tile.info[3] = tile.info[0] >= 6 ? 1 + (random >> 8) % 3 : 0;
         tile.info[4] = 200 + (random >> 12) % 60;
         tile.info[5] = random % 17 == 0 ? c_waterTexture : (random % 29 == 0 ? c_lavaTexture : 300 + (random >> 16) % 40);
         tile.info[6] = 260;

         // some open tiles carry a chain of one to three objects
         if (!solid && random % 7 == 0)
         {
            unsigned int chainLength = 1 + (random >> 20) % 3;
            unsigned int previous = 0;
            for (unsigned int link = 0; link < chainLength && nextObject < c_objectSlots; ++link)
            {
               unsigned int pos = nextObject++;
               SimObject& object = data.objects[pos];
               object.used = true;
               unsigned int itemRandom = Mix(level, pos, 77);
               object.members = { itemRandom % 0x1c0, 0, itemRandom % 0x40, (itemRandom >> 6) % 0x20,
                  (itemRandom >> 11) % 0x10, (itemRandom >> 15) % 8, (itemRandom >> 18) % 8,
                  tile.info[1] * 8, (itemRandom >> 21) % 8, (itemRandom >> 24) % 8, 0, 1, 0 };
               if (previous == 0)
                  tile.info[7] = pos;
               else
                  data.objects[previous].members[1] = pos;
               previous = pos;
            }
         }
      }
   }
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

   // the player walks in a small circle around the entrance
   double angle = tickCount * 0.05;
   position[0] = 32.5 + 2.0 * std::cos(angle);
   position[1] = 4.5 + 2.0 * std::sin(angle);
   position[3] = std::fmod(angle * 57.29577951308232, 360.0);

   // the first object of the first level wanders along x
   SimObject& object = levels[0].objects[2];
   if (object.used)
      object.members[5] = tickCount % 8;

   // hunger grows slowly
   if (tickCount % 100 == 0)
      attributes[13] = (attributes[13] + 1) % 256;
}
