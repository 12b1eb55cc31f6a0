#pragma once

#include "tools/talkforge/CharacterTable.hpp"
#include "gamekit/StringsWriter.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Talkforge
{
   /// a conversation of the archive, as far as its strings go
   struct ConversationStrings
   {
      Uint16 slot = 0;
      Uint16 block = 0; ///< the string block its header names
      std::vector<Uint16> code;
      /// the names of the game functions it imports, by id
      std::map<Uint16, std::string> functions;
   };

   /// What the game tells a translator of its strings, one line a note.
   struct StringNotes
   {
      /// per block, what it is for: each of its strings carries these lines
      std::map<Uint16, std::vector<std::string>> blocks;
      /// per string (block, number), what is known of it alone
      std::map<std::pair<Uint16, Uint16>, std::vector<std::string>> strings;

      /// the lines of one string: its block's, then its own
      std::vector<std::string> Of(Uint16 block, Uint16 number) const;
   };

   /// The notes of the blocks the game's code tells apart: a conversation's
   /// block names its slot and partner, and each of its texts is said, an
   /// answer, or given to a game function (GameKit::TextUses); the
   /// partners' names block names the slot each name belongs to. A name in
   /// a note is decoded with the table.
   StringNotes DescribeStrings(const GameKit::StringBlocks& strings,
      const std::vector<ConversationStrings>& conversations, const CharacterTable& table);

   /// the conversation partners' names: block 7, at slot + 16
   inline constexpr Uint16 c_partnerBlock = 7;
   inline constexpr unsigned int c_partnerOffset = 16;

} // namespace Talkforge
