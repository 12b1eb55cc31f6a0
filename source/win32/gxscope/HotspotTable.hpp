#pragma once
// The named places of the game world the hotspot list offers, in list order.
// Positions are in tile units: whole numbers are tile corners, .5 values tile
// middles. The table ends with an entry whose name is null.

#include <string>

struct Hotspot
{
   const wchar_t* name;
   // 0-based, as the host's map level attribute counts
   unsigned int level;
   double x;
   double y;
};

extern const Hotspot g_hotspots[];

// entries before the closing one
unsigned int GetHotspotCount();

// the Location column: "Level %u, Pos %2.1f/%2.1f" with the level as stored
std::wstring FormatHotspotLocation(const Hotspot& hotspot);
