#pragma once

#include "conv/ImportedItem.hpp"
#include "conv/ListingSyntax.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace Conv
{
   /// What a listing is compiled against: the conversation's imports, its
   /// private globals and its string block.
   struct ListingContext
   {
      std::map<Uint16, ImportedItem> importedFunctions;
      std::map<Uint16, ImportedItem> importedGlobals;
      Uint16 globalsReserved = 0;
      std::vector<std::string> strings;
   };

   /// The code a listing compiles to, and the string block with the texts it
   /// added at its end.
   struct CompiledListing
   {
      std::vector<Uint16> code;
      std::vector<std::string> strings;
   };

   /// Compiles every function of a listing from its text, main first at
   /// position 0 and the others in the listing's order after it. Each
   /// statement becomes the code that the decompiler prints as that
   /// statement. Throws ListingError at the first thing the code cannot be
   /// made of: an unknown name, a call with the wrong number of arguments,
   /// break or continue outside their structures, a label used but never
   /// set, a string where a number is required, code past the machine's
   /// 65,536 words.
   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context);

} // namespace Conv
