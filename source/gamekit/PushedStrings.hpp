#pragma once

#include <SDL_stdinc.h>

#include <set>
#include <vector>

namespace GameKit
{
   /// Whether the PUSHI at the position pushes a text of the conversation's
   /// string block, as far as the code alone tells: its value is printed by
   /// SAY_OP or stored by STO (a menu entry, a string variable); the 0 that
   /// ends a menu is no text.
   bool PushesText(const std::vector<Uint16>& code, size_t position);

   /// the numbers of the texts the code pushes, taking the code instruction
   /// by instruction (a word that is no opcode counts as one)
   std::set<Uint16> PushedStrings(const std::vector<Uint16>& code);

} // namespace GameKit
