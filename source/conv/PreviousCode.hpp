#pragma once

#include "conv/WriterNames.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Conv
{
   /// The code a conversation holds now, with its functions as its listing
   /// prints them: what a compile keeps of it. Plain spans of words, so
   /// that linking to the code needs nothing of the graph it was found with.
   struct PreviousCode
   {
      struct Function
      {
         std::string name;
         /// the function's first word (its START or PUSHBP) and the word
         /// after its RET
         Uint16 start = 0;
         Uint16 end = 0;
         /// the function's text in the listing; empty for a function that
         /// the listing leaves out
         std::string text;
      };

      std::vector<Uint16> code;
      /// in the order of their positions
      std::vector<Function> functions;
      /// the writer's names that the listing was printed with
      SlotNames names;
   };

} // namespace Conv
