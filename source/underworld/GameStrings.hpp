#pragma once

#include <SDL_stdinc.h>

#include <map>
#include <set>
#include <string>
#include <vector>

/// The game's string blocks by block number; the strings keep the game's own
/// 8-bit character set. Filled by GameStringsImporter.
class GameStrings
{
public:
   /// the conversations' string blocks: block c_firstConversationBlock + slot
   static constexpr Uint16 c_firstConversationBlock = 0x0e00;

   bool IsBlockAvail(Uint16 block) const;

   /// the block's strings; an unknown block prints a message and gives an empty list
   const std::vector<std::string>& GetStringBlock(Uint16 block) const;

   /// one string; an unknown block or index prints a message and gives ""
   std::string GetString(Uint16 block, unsigned int index) const;

   /// the numbers of all available blocks, ascending
   const std::set<Uint16>& GetStringBlockSet() const { return m_stringBlockSet; }

private:
   friend class GameStringsImporter;

   std::map<Uint16, std::vector<std::string>> m_allStrings;
   std::set<Uint16> m_stringBlockSet;
};
