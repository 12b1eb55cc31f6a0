/*
 * Holds the level's 64 x 64 tile records in one vector indexed x + 64 * y, together with the zoom
 * and the selection. IndexOf guards every access by position. TileFromPoint inverts the drawing
 * layout, where map row y sits in screen row 63 - y.
 */
#include "TileMapModel.hpp"

#include <stdexcept>

namespace
{
   const int c_pageTiles = 16;
   const int c_lineTiles = 4;

   bool IsOnMap(int x, int y)
   {
      return x >= 0 && x < c_tileMapSide && y >= 0 && y < c_tileMapSide;
   }
}

TileMapModel::TileMapModel()
   : m_tiles(c_tileMapTileCount, TileRecord{})
{
}

void TileMapModel::Reload(ITileInfoSource& source)
{
   for (unsigned int y = 0; y < c_tileMapSide; ++y)
      for (unsigned int x = 0; x < c_tileMapSide; ++x)
      {
         TileRecord& record = m_tiles[x + c_tileMapSide * y];
         for (unsigned int type = 0; type < c_tileInfoTypeCount; ++type)
            record[type] = source.GetTileInfo(x, y, type);
      }
}

std::size_t TileMapModel::IndexOf(int x, int y)
{
   if (!IsOnMap(x, y))
      throw std::invalid_argument("tile position outside the map");
   return static_cast<std::size_t>(x + c_tileMapSide * y);
}

const TileRecord& TileMapModel::GetTile(int x, int y) const
{
   return m_tiles[IndexOf(x, y)];
}

void TileMapModel::SetTile(int x, int y, const TileRecord& record)
{
   m_tiles[IndexOf(x, y)] = record;
}

bool TileMapModel::ZoomIn()
{
   // Width alone is tested because width and height always move together, one pixel per step.
   if (m_tileWidth >= c_tileMapMaxTileSize)
      return false;
   ++m_tileWidth;
   ++m_tileHeight;
   return true;
}

bool TileMapModel::ZoomOut()
{
   if (m_tileWidth <= c_tileMapMinTileSize)
      return false;
   --m_tileWidth;
   --m_tileHeight;
   return true;
}

TileMapScrollSizes TileMapModel::GetScrollSizes() const
{
   // At the default size of 8 this gives a 512 x 512 total, a 128-pixel page and a 32-pixel line.
   return TileMapScrollSizes{
      c_tileMapSide * m_tileWidth, c_tileMapSide * m_tileHeight,
      c_pageTiles * m_tileWidth, c_pageTiles * m_tileHeight,
      c_lineTiles * m_tileWidth, c_lineTiles * m_tileHeight,
   };
}

void TileMapModel::Select(int x, int y)
{
   // Called only for its check: for a position off the map it throws before the old selection is
   // touched.
   IndexOf(x, y);
   m_selectedX = x;
   m_selectedY = y;
}

void TileMapModel::ClearSelection()
{
   m_selectedX = c_tileMapNoSelection;
   m_selectedY = c_tileMapNoSelection;
}

bool TileMapModel::TileFromPoint(int clickX, int clickY, int scrollX, int scrollY, int& x, int& y) const
{
   // a point left of or above the map is outside too, not in column or row
   // 0 as a division rounding towards zero would make it
   long long mapX = static_cast<long long>(clickX) + scrollX;
   long long mapY = static_cast<long long>(clickY) + scrollY;
   if (mapX < 0 || mapY < 0)
      return false;

   // Worked example: with tile size 8, no scroll and a click at (20, 10), column is 2 and row is
   // 1, so the tile is (2, 62).
   long long column = mapX / m_tileWidth;
   long long row = mapY / m_tileHeight;
   if (column >= c_tileMapSide || row >= c_tileMapSide)
      return false;

   x = static_cast<int>(column);
   y = c_tileMapSide - 1 - static_cast<int>(row);
   return true;
}
