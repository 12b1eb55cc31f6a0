#pragma once

#include "conv/ListingCompiler.hpp"
#include "conv/LoadedConversation.hpp"
#include "conv/WriterNames.hpp"

#include <SDL_stdinc.h>

#include <memory>
#include <string>
#include <vector>

namespace Conv
{
   class CodeGraph;

   /// The slot's conversation as its source, as talkforge's decompile writes
   /// it: the "; conversation for" line, an empty line and the listing, with
   /// the writer's names where the code still fits them. "note" says why the
   /// names were left out, where they were. graph keeps the analysed code
   /// (none for a conversation without code). lines, where given, gets the
   /// line of each code position, numbered as the returned text's lines.
   std::string SlotListingText(const LoadedConversation& conversation, const std::string& partner,
      const std::vector<std::string>& strings, const SlotNames& names, std::string& note,
      std::unique_ptr<CodeGraph>& graph, LineTable* lines = nullptr);

   /// Compiles a source of the slot's conversation. memberCode is the code
   /// the member holds (the loader's conversation shows it mended). A
   /// function whose text is that of the slot's listing keeps its code, and
   /// an unchanged source gives the member's code without a line table;
   /// fresh compiles every function from its text, so that every position
   /// has its source line. Throws Base::Exception "NAME:LINE:COLUMN:
   /// expected ..." where the source is not what the listing's language
   /// holds.
   CompiledListing CompileSlotSource(const std::string& text, const std::string& name,
      const LoadedConversation& conversation, const std::vector<Uint16>& memberCode, const std::string& partner,
      const std::vector<std::string>& strings, const SlotNames& names, bool fresh);

} // namespace Conv
