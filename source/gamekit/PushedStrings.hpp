#pragma once

#include <SDL_stdinc.h>

#include <map>
#include <set>
#include <vector>

namespace GameKit
{
   /// Whether the PUSHI at the position pushes a text of the conversation's
   /// string block, as far as the code alone tells: its value is printed by
   /// SAY_OP or stored by STO (a menu entry, a string variable); the 0 that
   /// ends a menu is no text.
   bool PushesText(const std::vector<Uint16>& code, size_t position);

   /// How the code uses a text it pushes, as far as the instructions
   /// around the push tell; one text may be used in several ways.
   enum TextUseKind : unsigned int
   {
      textSaid = 1, ///< printed by SAY_OP
      textAnswer = 2, ///< stored into an array element: a menu's list of answers
      textArgument = 4, ///< stored into a variable whose address a game function is given next (compare)
      textStored = 8, ///< stored into a variable otherwise; the number may be no text at all
   };

   struct TextUse
   {
      unsigned int kinds = 0; ///< TextUseKind bits
      std::set<Uint16> functions; ///< the import ids of the game functions given the text

      bool operator==(const TextUse& other) const = default;
   };

   /// per text the code pushes, how it uses it; the code is taken
   /// instruction by instruction (a word that is no opcode counts as one)
   std::map<Uint16, TextUse> TextUses(const std::vector<Uint16>& code);

   /// the numbers of the texts the code pushes, however it uses them
   std::set<Uint16> PushedStrings(const std::vector<Uint16>& code);

} // namespace GameKit
