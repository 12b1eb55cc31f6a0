#pragma once

#include "base/TraceSink.hpp"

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

   /// the messages about blocks and strings the game does not have go to
   /// the sink, each a line
   explicit GameStrings(Base::TraceSink messages = {});

   bool IsBlockAvail(Uint16 block) const;

   /// the block's strings; an unknown block tells the sink and gives an empty list
   const std::vector<std::string>& GetStringBlock(Uint16 block) const;

   /// one string; an unknown block or index tells the sink and gives ""
   std::string GetString(Uint16 block, unsigned int index) const;

   /// the numbers of all available blocks, ascending
   const std::set<Uint16>& GetStringBlockSet() const { return m_stringBlockSet; }

private:
   friend class GameStringsImporter;

   Base::TraceSink m_messages;
   std::map<Uint16, std::vector<std::string>> m_allStrings;
   std::set<Uint16> m_stringBlockSet;
};
