#pragma once

#include "conv/ListingSyntax.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Conv
{
   /// One token of a listing's text.
   struct ListingToken
   {
      enum Kind
      {
         end,
         identifier,
         number,
         string,
         symbol,
         /// a whole line printed for code the decompiler did not fold
         instructionLine,
         expressionLine,
         rawLabelLine,
      };

      Kind kind = end;
      SourcePlace place;
      std::string text;
      long value = -1;
      /// an "expression:" line's expression is an address
      bool address = false;
      /// the line of a raw instruction: its opcode
      Uint16 opcode = 0;
   };

   /// The tokens of a listing, line by line, from the line after its
   /// "; conversation for" line on; the last token is an end token. The lines
   /// the decompiler prints for code it did not fold (raw instructions,
   /// "expression:" lines, the labels of raw items) are tokens of their own.
   /// Throws ListingError where the text holds no token of the language.
   std::vector<ListingToken> ReadListingTokens(const std::string& text);

   /// the text is one or more decimal digits
   bool IsDigits(const std::string& text);

} // namespace Conv
