#pragma once

#include "conv/WriterNames.hpp"
#include "gamekit/ConvWriter.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// The slot's conversation as its source: talkcarve's listing of the slot,
   /// from its "; conversation for" line on, without the decompiler's
   /// messages, with the writer's names where the code still fits them.
   /// strings is the conversation's string block. "note" says why the names
   /// were left out, where they were.
   std::string ConvListing(const std::vector<Uint8>& memberBytes, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names, std::string& note);

   /// What a source compiles to.
   struct CompiledConv
   {
      std::vector<Uint16> code;
      /// the string block with the texts the source added at its end
      std::vector<std::string> strings;
      /// a line for each function that moved
      std::vector<std::string> moved;
      /// the writer's names of the code
      Conv::SlotNames names;
   };

   /// Compiles a source into the code of the member, read once by the data
   /// kit: the listing it is compared with is made from what was read. A
   /// function whose text is that of the member's listing keeps its code;
   /// fresh compiles every function from its text. Throws Base::Exception
   /// "NAME:LINE:COLUMN: expected ..." where the source is not what the
   /// listing's language holds.
   CompiledConv CompileConvListing(const std::string& text, const std::string& name,
      const GameKit::ConvWriter& member, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names, bool fresh);

} // namespace Talkforge
