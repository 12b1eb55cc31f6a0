/*
 * Defines the player info window's groups and items as tables, each closed by an id -1 entry, and
 * the PlayerInfoValues cache behind them. Each item's id is its property id: ids 0 to 3 index the
 * position cache, and ids 4 to 45 index the attribute cache at id minus 4. Format turns a cached
 * value into text. Store parses entered text into a PlayerInfoWrite for the caller to send to the
 * host. Verify checks the characters before that happens.
 */
#include "PlayerInfoTable.hpp"

#include "NumberParse.hpp"

#include <cwchar>

using namespace PropertyList;

// Each entry's first value is the group id that the items name in their second field.
const PropertyGroupEntry g_playerInfoGroups[] = {
   { 0, L"Position", 1 },
   { 1, L"Attributes", 1 },
   { 2, L"Skills", 1 },
   { -1, nullptr, 0 },
};

// Ids run from 0 to 45 without gaps, matching c_playerInfoItemCount. Group 0 holds ids 0 to 3,
// group 1 holds ids 4 to 25, and group 2 holds ids 26 to 45.
const PropertyItemEntry g_playerInfoItems[] = {
   { 0, 0, editorText, nullptr, L"xpos", L"X tilemap position." },
   { 1, 0, editorText, nullptr, L"ypos", L"Y tilemap position." },
   { 2, 0, editorText, nullptr, L"zpos", L"Z timemap position." },
   { 3, 0, editorText, nullptr, L"Angle", L"View angle." },
   { 4, 1, editorText, nullptr, L"Gender", L"Gender; 0 means male, 1 means female." },
   { 5, 1, editorText, nullptr, L"Handedness", L"Handedness; 0 means left-handedness; 1 means right-handedness." },
   { 6, 1, editorText, nullptr, L"Appearance", L"Appearance; values from 0 to 4 for different portraits." },
   { 7, 1, editorText, nullptr, L"Profession", L"Profession; value from 0 to 7" },
   { 8, 1, editorText, nullptr, L"Map Level", L"Map level; 0-based." },
   { 9, 1, editorText, nullptr, L"Strength", L"Strength attribute value." },
   { 10, 1, editorText, nullptr, L"Dexterity", L"Dexterity attribute value." },
   { 11, 1, editorText, nullptr, L"Intelligence", L"Intelligence attribute value." },
   { 12, 1, editorText, nullptr, L"Vitality", L"Current vitality value." },
   { 13, 1, editorText, nullptr, L"Max. Vitality", L"Maximum vitality value." },
   { 14, 1, editorText, nullptr, L"Mana", L"Current mana value." },
   { 15, 1, editorText, nullptr, L"Max. Mana", L"Maximum mana value." },
   { 16, 1, editorText, nullptr, L"Weariness", L"Weariness level." },
   { 17, 1, editorText, nullptr, L"Hungriness", L"Hungriness level." },
   { 18, 1, editorText, nullptr, L"Poisoned", L"Poisoned flag." },
   { 19, 1, editorText, nullptr, L"Mental State", L"Mental state value." },
   { 20, 1, editorText, nullptr, L"Night Vision", L"Night vision value." },
   { 21, 1, editorText, nullptr, L"No. Talks", L"Number of conversations so far." },
   { 22, 1, editorText, nullptr, L"No. Kills", L"Number of kills so far." },
   { 23, 1, editorText, nullptr, L"Exp. Level", L"Current experience level" },
   { 24, 1, editorText, nullptr, L"Experience", L"Current experience points" },
   { 25, 1, editorText, nullptr, L"Difficulty", L"Difficulty; 0 means easy, 1 means normal." },
   { 26, 2, editorText, nullptr, L"Attack", L"Attack skill value." },
   { 27, 2, editorText, nullptr, L"Defense", L"Defense skill value." },
   { 28, 2, editorText, nullptr, L"Unarmed", L"Unarmed combat skill value." },
   { 29, 2, editorText, nullptr, L"Sword", L"Sword skill value." },
   { 30, 2, editorText, nullptr, L"Axe", L"Axe skill value." },
   { 31, 2, editorText, nullptr, L"Mace", L"Mace skill value." },
   { 32, 2, editorText, nullptr, L"Missile", L"Missile weapon skill value." },
   { 33, 2, editorText, nullptr, L"Mana", L"Mana skill value." },
   { 34, 2, editorText, nullptr, L"Lore", L"Lore skill value." },
   { 35, 2, editorText, nullptr, L"Casting", L"Casting skill value." },
   { 36, 2, editorText, nullptr, L"Traps", L"Traps skill value." },
   { 37, 2, editorText, nullptr, L"Search", L"Search skill value." },
   { 38, 2, editorText, nullptr, L"Track", L"Track skill value." },
   { 39, 2, editorText, nullptr, L"Sneak", L"Sneak skill value." },
   { 40, 2, editorText, nullptr, L"Repair", L"Repair skill value." },
   { 41, 2, editorText, nullptr, L"Charm", L"Charm skill value." },
   { 42, 2, editorText, nullptr, L"Picklock", L"Picklock skill value." },
   { 43, 2, editorText, nullptr, L"Acrobat", L"Acrobat skill value." },
   { 44, 2, editorText, nullptr, L"Appraise", L"Appraise skill value." },
   { 45, 2, editorText, nullptr, L"Swimming", L"Swimming skill value." },
   { -1, -1, editorText, nullptr, nullptr, nullptr },
};

// An index of c_playerInfoPosCount or above is ignored without notice; SetAttribute below does the
// same.
void PlayerInfoValues::SetPosition(unsigned int index, double value)
{
   if (index < c_playerInfoPosCount)
      m_position[index] = value;
}

void PlayerInfoValues::SetAttribute(unsigned int attribute, unsigned int value)
{
   if (attribute < c_playerInfoAttrCount)
      m_attribute[attribute] = value;
}

std::wstring PlayerInfoValues::Format(int id) const
{
   // The zeroed buffer is what an id outside both ranges returns: an empty string.
   wchar_t buffer[64] = {};
   // Example: 12.5 at id 1 gives "12.50". Attribute id 10 reads m_attribute[6].
   if (IsPositionId(id))
      std::swprintf(buffer, 64, L"%3.2f", m_position[id]);
   else if (IsAttributeId(id))
      std::swprintf(buffer, 64, L"%u", m_attribute[id - c_playerInfoPosCount]);
   return buffer;
}

bool PlayerInfoValues::Store(int id, const std::wstring& text, PlayerInfoWrite& write)
{
   // A position is not cached here, so the list keeps the old value until the next refresh reads
   // it back from the host.
   if (IsPositionId(id))
   {
      write = PlayerInfoWrite{ true, static_cast<unsigned int>(id), ParseDouble(text), 0 };
      return true;
   }
   if (!IsAttributeId(id))
      return false;

   unsigned int attribute = static_cast<unsigned int>(id - c_playerInfoPosCount);
   // The text is read as a decimal number. Example: id 9 with "15" caches m_attribute[5] = 15 and
   // produces a write for attribute 5.
   unsigned int value = ParseUnsigned32(text, 10);
   m_attribute[attribute] = value;
   write = PlayerInfoWrite{ false, attribute, 0.0, value };
   return true;
}

bool PlayerInfoValues::Verify(int id, const std::wstring& text)
{
   // Unknown ids get the digits-only set. An empty text passes, since find_first_not_of finds
   // nothing. The check ignores how many dots the text has.
   const wchar_t* allowed = IsPositionId(id) ? L"0123456789." : L"0123456789";
   return text.find_first_not_of(allowed) == std::wstring::npos;
}
