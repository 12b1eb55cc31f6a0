#pragma once

#include "gamekit/StringsWriter.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace Talkforge
{
   /// The game's strings as text, for reading and editing:
   ///
   ///    # comment
   ///    @block 0e01
   ///    0: Oh! A new face in Lowhollow.
   ///    1: Two lines:\nthe second one.
   ///    2:
   ///
   /// Every block starts with an "@block" line naming its number in hex; then
   /// each line is one string after its number in the block (decimal, as the
   /// code pushes it), a colon and a blank; "2:" alone is an empty string.
   /// The numbers keep a deleted or moved line from renumbering the strings
   /// after it unseen, and a changed string changes one line of a diff.
   /// Empty lines and lines starting with "#" are passed over.
   /// Escapes: "\n", "\\", "\r", "\t" and "\xHH"; a blank at a string's end
   /// is written as "\x20" (editors drop those). Bytes from 0x80 up are kept
   /// as they are. Writing the same strings gives the same text every time.
   std::string WriteStringsText(const GameKit::StringBlocks& blocks);

   /// a strings text as read
   struct StringsTextContent
   {
      /// every block of the text; a string it leaves out (below the block's
      /// last one) is empty here
      GameKit::StringBlocks blocks;
      /// per block, the numbers below its last string that the text leaves out
      std::map<Uint16, std::vector<Uint16>> leftOut;
      /// "file:line:column: warning: ..." for what reads but is likely not meant
      /// (UTF-8 from an editor)
      std::vector<std::string> warnings;

      bool operator==(const StringsTextContent& other) const = default;
   };

   /// Reads that text; the numbers of a block go up. An error throws
   /// Base::Exception "fileName:line:column: what was expected".
   StringsTextContent ReadStringsText(const std::string& text, const std::string& fileName);

} // namespace Talkforge
