/*
 * Gathers the notes a translator sees for each string. DescribeStrings walks the conversations and
 * gives each one's block a line with its slot and decoded partner name, the partner's name string
 * a line naming the slot, and each text the uses GameKit::TextUses finds in the conversation's
 * code. Block lines and per-string lines are kept apart in StringNotes, and Of joins them for one
 * string, the block's lines first.
 */
#include "tools/talkforge/StringNotes.hpp"
#include "conv/CodeGraph.hpp"
#include "gamekit/PushedStrings.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>

namespace Talkforge
{
   namespace
   {
      std::string SlotName(Uint16 slot)
      {
         // The same slot in decimal and hex, e.g. slot 26 gives "slot 26 (0x001a)".
         return Base::String::Format("slot %u (0x%04x)", static_cast<unsigned int>(slot),
            static_cast<unsigned int>(slot));
      }

      /// the lines that say how a conversation's code uses a text; a number
      /// stored into a variable alone may be no text, and says nothing
      void AddUses(std::vector<std::string>& lines, const GameKit::TextUse& use,
         const std::map<Uint16, std::string>& functions)
      {
         // The use kinds are bit flags, so one text can be both said and an answer and get both
         // lines.
         if ((use.kinds & GameKit::textSaid) != 0)
            lines.emplace_back("said by the conversation partner");
         if ((use.kinds & GameKit::textAnswer) != 0)
            lines.emplace_back("an answer the player chooses from a menu");
         for (Uint16 id : use.functions)
         {
            // a function that takes no string is given a number that only looks like a text's
            auto name = functions.find(id);
            // An id missing from the imports, or a name without known parameter types, is passed
            // over just like a function that takes no string.
            auto types = name == functions.end() ? Conv::g_mapIntrinsicParamTypes.end() :
               Conv::g_mapIntrinsicParamTypes.find(name->second);
            if (types == Conv::g_mapIntrinsicParamTypes.end() ||
               std::find(types->second.begin(), types->second.end(), dataTypeString) == types->second.end())
               continue;
            std::string line = "given to the game function " + name->second;
            // compare and contains get an extra clause saying what the text is matched against.
            if (name->second == "compare")
               line += ", which compares it with another text, such as what the player types";
            else if (name->second == "contains")
               line += ", which looks for it in another text, such as what the player types";
            lines.push_back(line);
         }
      }
   } // unnamed namespace

   std::vector<std::string> StringNotes::Of(Uint16 block, Uint16 number) const
   {
      std::vector<std::string> lines;
      // The block's lines are copied first so the string's own lines follow them; a string with
      // neither gets an empty list.
      if (auto found = blocks.find(block); found != blocks.end())
         lines = found->second;
      if (auto found = strings.find({ block, number }); found != strings.end())
         lines.insert(lines.end(), found->second.begin(), found->second.end());
      return lines;
   }

   StringNotes DescribeStrings(const GameKit::StringBlocks& strings,
      const std::vector<ConversationStrings>& conversations, const CharacterTable& table)
   {
      StringNotes notes;
      auto partners = strings.find(c_partnerBlock);
      if (partners != strings.end())
         notes.blocks[c_partnerBlock].emplace_back("the names of the conversation partners");

      for (const ConversationStrings& conversation : conversations)
      {
         std::string line = "the conversation of " + SlotName(conversation.slot);
         // The partner's name is string slot + 16 of block 7, e.g. slot 3 reads string 19; a slot
         // past the block's end gets no name and no partner note.
         if (partners != strings.end() && conversation.slot + c_partnerOffset < partners->second.size())
         {
            std::string partner = table.Decode(partners->second[conversation.slot + c_partnerOffset]);
            // a note is one line of the file
            for (char& ch : partner)
               ch = static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
            if (!partner.empty())
               line += ", with " + partner;
            notes.strings[{ c_partnerBlock, static_cast<Uint16>(conversation.slot + c_partnerOffset) }]
               .emplace_back("the partner of " + SlotName(conversation.slot));
         }
         // Pushed, not set: conversations that share a block each add their own line to it.
         notes.blocks[conversation.block].push_back(line);

         for (const auto& [number, use] : GameKit::TextUses(conversation.code))
         {
            std::vector<std::string> lines;
            AddUses(lines, use, conversation.functions);
            // Only texts with a use worth telling get an entry, so Of adds nothing of their own
            // for the others.
            if (!lines.empty())
            {
               std::vector<std::string>& stringLines = notes.strings[{ conversation.block, number }];
               stringLines.insert(stringLines.end(), lines.begin(), lines.end());
            }
         }
      }
      return notes;
   }

} // namespace Talkforge
