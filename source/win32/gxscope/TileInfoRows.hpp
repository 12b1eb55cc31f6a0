#pragma once
// What the tile info window shows of one tile: its title, the value rows
// with the texture names, the objects lying on it, and where "Beam!" puts
// the player. The window fills its lists from these rows.

#include "TileMapModel.hpp"

#include <string>
#include <vector>

const unsigned int c_tileInfoRowCount = 7;
const unsigned int c_textureStringBlock = 10;
const unsigned int c_objectNameStringBlock = 4;
// no game object chain is longer than the object list; a longer one loops
const unsigned int c_tileObjectChainLimit = 1024;

extern const wchar_t* const c_tileInfoNoTileTitle;

// what the rows are read from; the caller holds the host lock
class ITileInfoRowSource : public ITileInfoSource
{
public:
   virtual std::wstring GetGameString(unsigned int block, unsigned int nr) = 0;
   // the object's item id and the next object on the same tile (0 ends)
   virtual unsigned int GetObjectItemId(unsigned int pos) = 0;
   virtual unsigned int GetObjectNext(unsigned int pos) = 0;
};

struct TileInfoRow
{
   std::wstring label;
   std::wstring value;
};

struct TileObjectRow
{
   // object list position, the row's item data
   unsigned int pos;
   // also the row's picture
   unsigned int itemId;
   std::wstring name;
};

// a tile is shown only when both coordinates lie on the map; -1 means none
bool IsTileShown(int x, int y);

// "x: %02x y: %02x"
std::wstring FormatTileInfoTitle(int x, int y);

// "Type", "Floor", ... for types 0 to 6; empty for others
const wchar_t* GetTileInfoRowLabel(unsigned int type);
bool IsTextureType(unsigned int type);
// the texture's name in block 10: 766 - v from 256 on, else v itself
unsigned int GetTextureStringNumber(unsigned int value);
// "%u (%04x)", for a texture type followed by a blank and its name
std::wstring FormatTileInfoValue(unsigned int type, unsigned int value, const std::wstring& textureName);

// the seven value rows of a tile; none when no tile is shown
std::vector<TileInfoRow> ReadTileInfoRows(ITileInfoRowSource& source, int x, int y);

// the objects on a tile, following the chain from its first object until a
// link of 0, at most c_tileObjectChainLimit rows; none when no tile is shown
std::vector<TileObjectRow> ReadTileObjects(ITileInfoRowSource& source, int x, int y);

struct TileBeamTarget
{
   unsigned int level;
   double x;
   double y;
};

// the middle of the tile on the level; false when no tile is shown
bool GetTileBeamTarget(unsigned int level, int x, int y, TileBeamTarget& target);
