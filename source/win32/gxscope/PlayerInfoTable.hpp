#pragma once
// What the player info window shows: its groups and items, and the value
// cache with its text formats and parsing. Property ids 0 to 3 are the
// player's position and heading, ids 4 to 45 the attributes 0 to 41.

#include "PropertyListModel.hpp"

#include <string>

// closed by an entry with id -1
extern const PropertyList::PropertyGroupEntry g_playerInfoGroups[];
extern const PropertyList::PropertyItemEntry g_playerInfoItems[];

const int c_playerInfoPosCount = 4;
const int c_playerInfoAttrCount = 42;
const int c_playerInfoItemCount = c_playerInfoPosCount + c_playerInfoAttrCount;

// a value the user entered, ready to be sent to the host
struct PlayerInfoWrite
{
   bool isPosition;
   // position index or attribute number
   unsigned int index;
   double posValue;
   unsigned int attrValue;
};

class PlayerInfoValues
{
public:
   static bool IsPositionId(int id) { return id >= 0 && id < c_playerInfoPosCount; }
   static bool IsAttributeId(int id) { return id >= c_playerInfoPosCount && id < c_playerInfoItemCount; }

   void SetPosition(unsigned int index, double value);
   void SetAttribute(unsigned int attribute, unsigned int value);

   // "%3.2f" for positions, "%u" for attributes; empty for unknown ids
   std::wstring Format(int id) const;

   // parses the text by the C rules; an attribute goes into the cache at
   // once, a position does not (it shows the old value until the next
   // refresh); false for unknown ids
   bool Store(int id, const std::wstring& text, PlayerInfoWrite& write);

   // every character in "0123456789." (positions) or "0123456789"
   static bool Verify(int id, const std::wstring& text);

private:
   double m_position[c_playerInfoPosCount] = {};
   unsigned int m_attribute[c_playerInfoAttrCount] = {};
};
