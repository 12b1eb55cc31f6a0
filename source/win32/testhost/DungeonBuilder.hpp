#pragma once
// Builds one level of the simulated game the way the game's levels look on
// the map: rectangular rooms of floor in solid rock, joined by corridors,
// with water or lava pools, slopes where a corridor meets a room of another
// floor height, diagonal walls cut into room corners and chains of objects on
// the floor. The same level number always gives the same level.
// Plain C++, so that the rules can be checked without Windows.

#include "SimGame.hpp"

#include <vector>

// the tile types of the game's map
enum DungeonTileType : unsigned int
{
   dungeonSolid = 0,
   dungeonOpen = 1,
   // diagonal half tiles, named by their open half
   dungeonOpenSe = 2,
   dungeonOpenSw = 3,
   dungeonOpenNw = 4,
   dungeonOpenNe = 5,
   // slopes, named by the side they rise to
   dungeonSlopeUpNorth = 6,
   dungeonSlopeUpSouth = 7,
   dungeonSlopeUpEast = 8,
   dungeonSlopeUpWest = 9,
};

const unsigned int c_dungeonWaterTexture = 264;
const unsigned int c_dungeonLavaTexture = 279;

// a room's tiles, inclusive on all sides; y grows to the north
struct DungeonRoom
{
   unsigned int left;
   unsigned int bottom;
   unsigned int right;
   unsigned int top;
   unsigned int floorHeight;

   unsigned int CentreX() const { return (left + right) / 2; }
   unsigned int CentreY() const { return (bottom + top) / 2; }
   bool Contains(unsigned int x, unsigned int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

struct DungeonLevel
{
   SimLevel level;
   // the first room is the level's entrance
   std::vector<DungeonRoom> rooms;
};

DungeonLevel BuildDungeonLevel(unsigned int levelIndex);
