#pragma once

#include "tools/gamekit/StringsWriter.hpp"

#include <string>

namespace Talkforge
{
   /// The game's strings as text, for reading and editing:
   ///
   ///    # comment
   ///    @block 0e01
   ///    Oh! A new face in Lowhollow.
   ///    Two lines:\nthe second one.
   ///
   /// Every block starts with an "@block" line naming its number in hex; then
   /// each line is one string, an empty line an empty string. Escapes: "\n",
   /// "\\", "\r", "\t" and "\xHH"; a string that starts with "#" or "@" has
   /// that character written as "\x23" or "\x40", and a blank at its end as
   /// "\x20" (editors drop those). Bytes from 0x80 up are kept as they are.
   /// Writing the same strings gives the same text every time.
   std::string WriteStringsText(const GameKit::StringBlocks& blocks);

   /// Reads that text; an error throws Base::Exception
   /// "fileName:line:column: what was expected".
   GameKit::StringBlocks ReadStringsText(const std::string& text, const std::string& fileName);

} // namespace Talkforge
