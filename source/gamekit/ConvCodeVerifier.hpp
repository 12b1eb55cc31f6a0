#pragma once

#include "gamekit/ConvWriter.hpp"

#include <SDL_stdinc.h>

#include <optional>
#include <string>
#include <vector>

namespace GameKit
{
   /// one thing wrong with a conversation's code, at the code position of the
   /// instruction it concerns
   struct CodeProblem
   {
      size_t position = 0;
      std::string message;

      bool operator==(const CodeProblem& other) const = default;
   };

   /// Checks a conversation's code before it goes into the game, where the
   /// machine and the decompiler would stumble over it:
   ///
   /// - every CALLI names an imported function;
   /// - every branch, jump and call lands inside the code, on an instruction;
   /// - every path from the start (position 0) and from every call target
   ///   reaches instructions only, stays inside the code, and keeps the stack
   ///   in step: as many words wherever paths join; never fewer than the
   ///   statement began with; a function's locals from PUSHI n, ADDSP; at
   ///   BPTOSP and EXIT_OP nothing left above them; at RET nothing above the
   ///   return address;
   /// - with the count of the block's strings, every text SAY_OP says right
   ///   after its PUSHI is one of them (a value STO stores may be a number).
   ///
   /// The code is taken as the game's compiler writes it: functions open with
   /// PUSHBP, SPTOBP, PUSHI n, ADDSP and close with BPTOSP, POPBP, RET; a
   /// CALL leaves the stack as it was (the caller pops what it pushed for the
   /// callee), and so does CALLI; a value is returned with SAVE_REG, POP,
   /// which take it together (as the decompiler reads them). Returns the problems ordered by position
   /// (one for each place, the first a path meets), none for sound code.
   std::vector<CodeProblem> VerifyConvCode(const ConvWriter& conv, std::optional<size_t> stringCount = std::nullopt);

} // namespace GameKit
