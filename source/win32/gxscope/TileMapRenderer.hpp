#pragma once
// Paints the tile map into 32-bit pixels, the way the view's off-screen
// bitmap holds them (top-down rows, 0x00RRGGBB); the view copies the result
// to the window. Kept free of window code so that every rule can be checked
// pixel by pixel.

#include "TileMapModel.hpp"

#include <cstdint>
#include <vector>

using TilePixel = std::uint32_t;

constexpr TilePixel MakeTilePixel(unsigned int red, unsigned int green, unsigned int blue)
{
   return static_cast<TilePixel>((red << 16) | (green << 8) | blue);
}

const TilePixel c_tileBackground = MakeTilePixel(128, 128, 128);
const TilePixel c_tileRock = MakeTilePixel(0, 0, 0);
const TilePixel c_tileFloor = MakeTilePixel(255, 255, 255);
const TilePixel c_tileWater = MakeTilePixel(64, 64, 255);
const TilePixel c_tileLava = MakeTilePixel(255, 64, 64);
const TilePixel c_tileObjectMarker = MakeTilePixel(255, 128, 0);
const TilePixel c_tileSelection = MakeTilePixel(255, 0, 0);

// pixels the renderer writes to; drawing is clipped to width x height.
// stride is the distance between rows in pixels
struct TilePixelTarget
{
   TilePixel* bits;
   int width;
   int height;
   int stride;
};

// an owned picture of the whole map
struct TileMapImage
{
   int width = 0;
   int height = 0;
   std::vector<TilePixel> pixels;

   TilePixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// the colour of a tile's open part: by floor texture, black for tile type 0
TilePixel GetTileColour(const TileRecord& record);

// the whole map, 64 x tile width by 64 x tile height, into the target
void RenderTileMap(const TileMapModel& model, const TilePixelTarget& target);
TileMapImage RenderTileMap(const TileMapModel& model);
