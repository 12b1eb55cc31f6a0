#pragma once

#include "tools/talkforge/CharacterTable.hpp"
#include "tools/talkforge/PoFile.hpp"
#include "tools/talkforge/StringNotes.hpp"
#include "gamekit/StringsWriter.hpp"

#include <SDL_stdinc.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Talkforge
{
   /// The game's strings as a gettext PO template: one message a string
   /// that is not empty, in the order of blocks and numbers. msgctxt names
   /// the string, "0e01:8" (the block in four hexadecimal digits, the number
   /// in decimal, as the strings text numbers them), msgid is its text in
   /// UTF-8 through the character table, msgstr is empty. "#." notes say
   /// what the game uses the string for and which placeholders it holds.
   /// gameName goes into the header ("Ultima Underworld (uw1)"), with the
   /// table's name. The same strings give the same text every time.
   std::string WriteStringsTemplate(const GameKit::StringBlocks& strings, const StringNotes& notes,
      const CharacterTable& table, const std::string& gameName);

   /// what an import did with the messages of a PO file
   struct TranslationCounts
   {
      size_t translated = 0; ///< put into their strings
      size_t untranslated = 0; ///< empty msgstr: the game's text kept
      size_t fuzzy = 0; ///< not yet checked by a translator: the game's text kept
      size_t obsolete = 0; ///< "#~" messages, passed over
   };

   /// Puts the translated messages of a PO file into their strings. Throws
   /// Base::Exception "fileName:line: what is wrong", the strings then half
   /// changed, for a msgctxt that names no string (or one named before), a
   /// translation whose placeholders are not msgid's, a character the table
   /// has no byte for, and a "|", which ends a string in the game's file.
   TranslationCounts ApplyTranslations(const PoFile& file, GameKit::StringBlocks& strings,
      const CharacterTable& table, const std::string& fileName);

   /// The placeholders of a text, which the conversation machine replaces
   /// when it shows the text: "@", two letters and a decimal number
   /// ("@GI3", "@SS1", "@PI-2").
   std::set<std::string> Placeholders(std::string_view text);

   /// the msgctxt of a string: "0e01:8"
   std::string StringContext(Uint16 block, Uint16 number);
   /// the string a msgctxt names, when it is one: "BBBB:N", N decimal
   std::optional<std::pair<Uint16, Uint16>> ReadStringContext(std::string_view context);

} // namespace Talkforge
