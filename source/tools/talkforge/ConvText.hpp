#pragma once

#include "gamekit/ConvWriter.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// what the text of a conversation names besides the member itself
   struct ConvTextContext
   {
      Uint16 m_slot = 0;
      std::string m_partnerName;            ///< empty: not known
      std::vector<std::string> m_strings;   ///< the texts of the member's string block
   };

   /// Writes a conversation member as assembler text of the data kit
   /// (ConvSourceTranslator reads it back into the same bytes): every field of
   /// the header, the import list in its order, then one instruction a line,
   /// with a label at every branch, jump and call target (func_XXXX for call
   /// targets, label_XXXX for the others), the imported function's name as
   /// the operand of CALLI and, as a comment, the text of every string the
   /// code pushes (a PUSHI whose value SAY_OP prints or STO stores). Words
   /// that are no instruction are written as .word; a function that nothing
   /// calls and that does nothing, as .org fills a gap, as that .org.
   std::string WriteConvText(const GameKit::ConvWriter& conv, const ConvTextContext& context);

} // namespace Talkforge
