/*
 * Holds the fixed list of teleport targets the hotspot list shows, ended by an entry with a null
 * name, and formats each entry's location column. Levels are stored 0-based, so the entries named
 * "Level 1" carry level 0 and the Ethereal Void entries carry level 8.
 */
#include "HotspotTable.hpp"

#include <cwchar>

// The order here is the row order of the list, and a double-clicked row's index picks its entry
// directly.
const Hotspot g_hotspots[] = {
   { L"Level 1: Entrance of the Abyss", 0, 32.0, 2.0 },
   { L"Level 1: Bragit (7)", 0, 17.0, 6.0 },
   { L"Level 1: Human Enclave", 0, 22.5, 15.5 },
   { L"Level 1: Spider Lair", 0, 26.5, 25.5 },
   { L"Level 1: Hostile Green Goblins", 0, 5.5, 38.5 },
   { L"Level 1: Green Goblin Lair", 0, 13.5, 53.5 },
   { L"Level 1: Gray Goblin Lair", 0, 54.5, 55.5 },
   { L"Level 1: Lever Tile Puzzle (22)", 0, 47.5, 46.5 },
   { L"Level 1: 's Grave (near 22)", 0, 49.5, 41.5 },
   { L"Level 1: Shrine (17)", 0, 46.5, 15.5 },
   { L"Level 2: Brawnclan (3)", 1, 13.5, 28.5 },
   { L"Level 2: Hall of the Mountain King", 1, 13.5, 8.5 },
   { L"Level 2: Shak", 1, 60.5, 8.5 },
   { L"Level 2: Evil Gray Goblins", 1, 45.5, 58.5 },
   { L"Level 3: Sseetharee (2)", 2, 24.5, 22.5 },
   { L"Level 3: Gray Lizardmen", 2, 11.5, 10.5 },
   { L"Level 3: Starting Place (stairs)", 2, 5.5, 1.5 },
   { L"Level 3: Lizardman Lair", 2, 37.5, 30.5 },
   { L"Level 4: Sethar Strongarm (11)", 3, 50.5, 22.5 },
   { L"Level 4: Rodrick's Hall", 3, 32.5, 52.5 },
   { L"Level 4: Knight's Home", 3, 8.5, 29.5 },
   { L"Level 5: Shanclick and Eyesnack (1)", 4, 52.5, 23.5 },
   { L"Level 5: On a box", 4, 37.5, 12.5 },
   { L"Level 5: Pac-Man maze", 4, 8.5, 2.5 },
   { L"Level 5: Level stairs", 4, 34.5, 47.5 },
   { L"Level 6: Wine of Compassion (16)", 5, 26.5, 51.5 },
   { L"Level 6: Golem Test", 5, 6.5, 24.5 },
   { L"Level 6: Seer's Storeroom", 5, 3.5, 11.5 },
   { L"Level 6: Level stairs", 5, 57.5, 31.5 },
   { L"Level 7: Crystal Splinter passage", 6, 20.5, 44.5 },
   { L"Level 7: Prison?", 6, 6.5, 30.5 },
   { L"Level 7: Cell", 6, 26.5, 56.5 },
   { L"Level 8: Before the Chamber of Virtue", 7, 32.0, 25.5 },
   { L"Level 8: Monster pit?", 7, 23.0, 49.5 },
   { L"Ethereal Void: Starting point", 8, 29.5, 24.5 },
   { L"Ethereal Void: Green Pathway End", 8, 52.5, 48.5 },
   { L"Ethereal Void: Blue Pathway End", 8, 10.5, 16.5 },
   { L"Ethereal Void: Red Pathway End", 8, 7.5, 51.5 },
   { nullptr, 0, 0.0, 0.0 },
};

unsigned int GetHotspotCount()
{
   unsigned int count = 0;
   // Walks to the terminator on every call; an entry with a null name anywhere in the table would
   // end the count there.
   while (g_hotspots[count].name != nullptr)
      ++count;
   return count;
}

std::wstring FormatHotspotLocation(const Hotspot& hotspot)
{
   wchar_t text[64] = {};
   // The first entry gives "Level 0, Pos 32.0/2.0": the level as stored, and each coordinate with
   // one decimal and at least two characters wide.
   std::swprintf(text, sizeof(text) / sizeof(text[0]), L"Level %u, Pos %2.1f/%2.1f", hotspot.level, hotspot.x,
      hotspot.y);
   return text;
}
