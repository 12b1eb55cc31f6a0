#pragma once

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// The commands of talkforge. GAME is a game folder; FILE "-" is standard
   /// input or output. Each returns the lines that tell what was done (for
   /// standard output; none when the text itself went there) and throws
   /// Base::Exception with one line that says what went wrong; an import
   /// throws before it writes anything when the text or the game's files are
   /// not right.
   namespace Commands
   {
      std::vector<std::string> ExportStrings(const std::string& game, const std::string& file);
      std::vector<std::string> ImportStrings(const std::string& game, const std::string& file);
      std::vector<std::string> ExportConv(const std::string& game, Uint16 slot, const std::string& file);
      std::vector<std::string> ImportConv(const std::string& game, Uint16 slot, const std::string& file);
      /// one file a slot that holds a conversation, named XXXX.asm after the slot
      std::vector<std::string> ExportAllConv(const std::string& game, const std::string& folder);
   }

} // namespace Talkforge
