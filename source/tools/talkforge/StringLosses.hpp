#pragma once

#include "tools/talkforge/StringsText.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace Talkforge
{
   /// per block, the numbers of the strings the game holds that a strings
   /// text loses
   using LostStrings = std::map<Uint16, std::vector<Uint16>>;

   /// What importing the text loses of the strings the game holds: the
   /// strings it leaves out below a block's last string (they become empty),
   /// those after its last string and the blocks it leaves out.
   LostStrings FindLostStrings(const GameKit::StringBlocks& present, const StringsTextContent& text);

   /// one line a block that loses strings, for the report:
   /// "block 0e01: strings 5 and 7 are not in the text and are left empty"
   std::vector<std::string> DescribeLostStrings(const LostStrings& lost, const GameKit::StringBlocks& present,
      const StringsTextContent& text);

} // namespace Talkforge
