#pragma once
// What the tile map view keeps of the working level: the 64 x 64 tile
// records read from the host in one locked pass, the tile size (zoom), the
// selected tile and the mapping of a click to a tile. Map y grows upwards,
// so map row y lies in screen row 63 - y.

#include <array>
#include <cstdint>
#include <vector>

// tiles along each side of a level
const int c_tileMapSide = 64;
const int c_tileMapTileCount = c_tileMapSide * c_tileMapSide;
const int c_tileMapMinTileSize = 2;
const int c_tileMapMaxTileSize = 16;
const int c_tileMapDefaultTileSize = 8;
const int c_tileMapNoSelection = -1;

// the values the host gives per tile, in the order of a tile record
enum TileInfoType
{
   tileInfoType = 0,
   tileInfoFloorHeight = 1,
   tileInfoCeilingHeight = 2,
   tileInfoSlope = 3,
   tileInfoWallTexture = 4,
   tileInfoFloorTexture = 5,
   tileInfoCeilingTexture = 6,
   // object list position of the first object on the tile, 0 for none
   tileInfoFirstObject = 7,
};

const unsigned int c_tileInfoTypeCount = 8;

using TileRecord = std::array<std::uint32_t, c_tileInfoTypeCount>;

// where tile values come from; the caller holds the host lock
class ITileInfoSource
{
public:
   virtual ~ITileInfoSource() = default;
   virtual unsigned int GetTileInfo(unsigned int x, unsigned int y, unsigned int type) = 0;
};

// scroll sizes in pixels for a tile size
struct TileMapScrollSizes
{
   int totalWidth;
   int totalHeight;
   int pageWidth;
   int pageHeight;
   int lineWidth;
   int lineHeight;
};

class TileMapModel
{
public:
   TileMapModel();

   // reads all 4096 records, x fastest within a row, types 0 to 7 per tile
   void Reload(ITileInfoSource& source);

   // throws std::invalid_argument for a tile outside the map
   const TileRecord& GetTile(int x, int y) const;
   // for building maps without a host
   void SetTile(int x, int y, const TileRecord& record);

   int GetTileWidth() const { return m_tileWidth; }
   int GetTileHeight() const { return m_tileHeight; }
   // both false when the size is already at its limit; the view resets its
   // scroll sizes after every zoom command either way
   bool ZoomIn();
   bool ZoomOut();
   TileMapScrollSizes GetScrollSizes() const;

   bool HasSelection() const { return m_selectedX != c_tileMapNoSelection && m_selectedY != c_tileMapNoSelection; }
   int GetSelectedX() const { return m_selectedX; }
   int GetSelectedY() const { return m_selectedY; }
   // throws std::invalid_argument for a tile outside the map
   void Select(int x, int y);
   void ClearSelection();

   // the tile under a point of the window (client coordinates plus the
   // scroll offset); false for a point outside the 64 x 64 area
   bool TileFromPoint(int clickX, int clickY, int scrollX, int scrollY, int& x, int& y) const;

private:
   static std::size_t IndexOf(int x, int y);

   std::vector<TileRecord> m_tiles;
   int m_tileWidth = c_tileMapDefaultTileSize;
   int m_tileHeight = c_tileMapDefaultTileSize;
   int m_selectedX = c_tileMapNoSelection;
   int m_selectedY = c_tileMapNoSelection;
};
