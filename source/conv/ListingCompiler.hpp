#pragma once

#include "conv/ImportedItem.hpp"
#include "conv/LineTable.hpp"
#include "conv/LoadedConversation.hpp"
#include "conv/ListingSyntax.hpp"
#include "conv/PreviousCode.hpp"
#include "conv/WriterNames.hpp"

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

   /// what a listing of the conversation is compiled against
   ListingContext ListingContextOf(const LoadedConversation& conversation, const std::vector<std::string>& strings);

   /// The code a listing compiles to, and the string block with the texts it
   /// added at its end.
   struct CompiledListing
   {
      std::vector<Uint16> code;
      std::vector<std::string> strings;
      /// a line for each function that the listing removed, then one for
      /// each function that starts elsewhere than before
      std::vector<std::string> moved;
      /// the writer's names of the compiled code, which the code does not keep
      SlotNames names;
      /// the source line of each instruction compiled from the text (the
      /// words kept of the previous code have none); the caller that has
      /// the text gives it to the table
      LineTable lines;
   };

   class CodeGraph;

   /// the previous code of a conversation from its analysed graph and the
   /// listing the graph printed with the writer's names
   PreviousCode PreviousCodeOf(const CodeGraph& graph, const std::vector<Uint16>& code, const std::string& listing,
      const SlotNames& names = {});

   /// "function NAME at XXXX is removed" for each function that the
   /// previous listing printed and the listing no longer holds: deleted, or
   /// renamed
   std::vector<std::string> RemovedFunctions(const ListingProgram& program, const PreviousCode& previous);

   /// Compiles every function of a listing from its text, main first at
   /// position 0 and the others in the listing's order after it. Each
   /// statement becomes the code that the decompiler prints as that
   /// statement. Throws ListingError at the first thing the code cannot be
   /// made of: an unknown name, a call with the wrong number of arguments,
   /// break or continue outside their structures, a label used but never
   /// set, a string where a number is required, code past the machine's
   /// 65,536 words.
   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context);

   /// Compiles a listing into the code the conversation has now, changing
   /// only what the text changed. A function whose text is the same as in
   /// the previous listing keeps its instructions; so do the functions that
   /// the listing leaves out and the words between functions. Functions
   /// keep their order, and each keeps its position while the code before
   /// it keeps its length; jumps and calls into code that moved follow it.
   /// A function the previous listing printed and the listing no longer
   /// holds is gone, and a function that calls it is compiled from its text.
   /// A function the previous code does not have goes where the position
   /// its name gives (func_XXXX) falls among the others, or else at the end.
   /// An unchanged listing gives the previous code, word for word.
   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context,
      const PreviousCode& previous);

} // namespace Conv
