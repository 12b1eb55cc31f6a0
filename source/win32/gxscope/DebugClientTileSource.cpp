/*
 * Serves the tile rows by forwarding every call to the debug client. Object list reads go through
 * the client's object list interface, so positions refer to that interface's level, and position 0
 * gives 0.
 */
#include "DebugClientTileSource.hpp"
#include "DebugClient.hpp"

unsigned int DebugClientTileSource::GetTileInfo(unsigned int x, unsigned int y, unsigned int type)
{
   return m_client.GetTileInfo(x, y, type);
}

std::wstring DebugClientTileSource::GetGameString(unsigned int block, unsigned int nr)
{
   return m_client.GetGameString(block, nr);
}

unsigned int DebugClientTileSource::GetObjectItemId(unsigned int pos)
{
   return m_client.GetObjectListInterface().GetItemId(pos);
}

unsigned int DebugClientTileSource::GetObjectNext(unsigned int pos)
{
   return m_client.GetObjectListInterface().GetItemNext(pos);
}
