#pragma once

#include <SDL_stdinc.h>

#include <vector>

namespace Talkprobe
{
   /// The functions of a conversation that main (at position 0) calls,
   /// directly or through other functions, by the positions the CALLs name,
   /// ascending. A function reaches from its start (a CALL's target, a frame
   /// set-up PUSHBP SPTOBP PUSHI ADDSP, or a START before one) to the next
   /// start; a function that only uncalled code calls is no function of the
   /// conversation, as the decompiler's listing leaves it out too. The code
   /// is read instruction by instruction from its start; a word that is no
   /// opcode counts as one word.
   std::vector<Uint16> FindCalledFunctions(const std::vector<Uint16>& code);

} // namespace Talkprobe
