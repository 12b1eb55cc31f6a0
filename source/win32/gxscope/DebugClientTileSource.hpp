#pragma once
// The tile map's and the tile info window's view of the working level,
// read through the debug client. The caller holds the host lock.

#include "TileInfoRows.hpp"

class DebugClient;

class DebugClientTileSource : public ITileInfoRowSource
{
public:
   explicit DebugClientTileSource(DebugClient& client)
      : m_client(client)
   {
   }

   unsigned int GetTileInfo(unsigned int x, unsigned int y, unsigned int type) override;
   std::wstring GetGameString(unsigned int block, unsigned int nr) override;
   unsigned int GetObjectItemId(unsigned int pos) override;
   unsigned int GetObjectNext(unsigned int pos) override;

private:
   DebugClient& m_client;
};
