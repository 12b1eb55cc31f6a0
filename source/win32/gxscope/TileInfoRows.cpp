/*
 * Turns what ITileInfoRowSource reports about one tile into display rows and texts. These are
 * seven labelled values, with texture names for the texture types, the chain of objects lying on
 * the tile, and the title and beam target. Every reader first checks IsTileShown and returns
 * nothing for a tile off the map.
 */
#include "TileInfoRows.hpp"

#include <cwchar>

namespace
{
   const wchar_t* const c_tileInfoLabels[c_tileInfoRowCount] = {
      L"Type", L"Floor", L"Ceiling", L"Slope", L"Wall Tex", L"Floor Tex", L"Ceil Tex",
   };

   const unsigned int c_firstHighTexture = 256;
   const unsigned int c_highTextureBase = 766;
}

const wchar_t* const c_tileInfoNoTileTitle = L"Info";

bool IsTileShown(int x, int y)
{
   return x >= 0 && x < c_tileMapSide && y >= 0 && y < c_tileMapSide;
}

std::wstring FormatTileInfoTitle(int x, int y)
{
   wchar_t buffer[32] = {};
   // The coordinates are printed in hex with at least two digits: tile 10, 3 gives "x: 0a y: 03".
   std::swprintf(buffer, 32, L"x: %02x y: %02x", static_cast<unsigned int>(x), static_cast<unsigned int>(y));
   return buffer;
}

const wchar_t* GetTileInfoRowLabel(unsigned int type)
{
   return type < c_tileInfoRowCount ? c_tileInfoLabels[type] : L"";
}

bool IsTextureType(unsigned int type)
{
   return type == tileInfoWallTexture || type == tileInfoFloorTexture || type == tileInfoCeilingTexture;
}

// For example, value 300 gives string number 466, and 255 stays 255.
unsigned int GetTextureStringNumber(unsigned int value)
{
   // values above 766 wrap to numbers no block has; the host answers those
   // with an empty text
   return value >= c_firstHighTexture ? c_highTextureBase - value : value;
}

std::wstring FormatTileInfoValue(unsigned int type, unsigned int value, const std::wstring& textureName)
{
   wchar_t buffer[48] = {};
   // Value 300 reads "300 (012c)". A texture row adds a blank and the name even when the name is
   // empty.
   std::swprintf(buffer, 48, L"%u (%04x)", value, value);
   std::wstring text = buffer;
   if (IsTextureType(type))
      text += L" " + textureName;
   return text;
}

std::vector<TileInfoRow> ReadTileInfoRows(ITileInfoRowSource& source, int x, int y)
{
   std::vector<TileInfoRow> rows;
   if (!IsTileShown(x, y))
      return rows;

   // Rows come out in type order, so a row's index is its type; only the three texture types cost
   // an extra string lookup.
   for (unsigned int type = 0; type < c_tileInfoRowCount; ++type)
   {
      unsigned int value = source.GetTileInfo(static_cast<unsigned int>(x), static_cast<unsigned int>(y), type);
      std::wstring name;
      if (IsTextureType(type))
         name = source.GetGameString(c_textureStringBlock, GetTextureStringNumber(value));
      rows.push_back(TileInfoRow{ GetTileInfoRowLabel(type), FormatTileInfoValue(type, value, name) });
   }
   return rows;
}

std::vector<TileObjectRow> ReadTileObjects(ITileInfoRowSource& source, int x, int y)
{
   std::vector<TileObjectRow> rows;
   if (!IsTileShown(x, y))
      return rows;

   unsigned int pos = source.GetTileInfo(static_cast<unsigned int>(x), static_cast<unsigned int>(y), tileInfoFirstObject);
   // A chain that loops stops at the limit instead of running forever. Each row is added before
   // the next link is read.
   while (pos != 0 && rows.size() < c_tileObjectChainLimit)
   {
      unsigned int itemId = source.GetObjectItemId(pos);
      rows.push_back(TileObjectRow{ pos, itemId, source.GetGameString(c_objectNameStringBlock, itemId) });
      pos = source.GetObjectNext(pos);
   }
   return rows;
}

bool GetTileBeamTarget(unsigned int level, int x, int y, TileBeamTarget& target)
{
   if (!IsTileShown(x, y))
      return false;
   target = TileBeamTarget{ level, x + 0.5, y + 0.5 };
   return true;
}
