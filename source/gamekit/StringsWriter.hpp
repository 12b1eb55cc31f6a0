#pragma once

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace GameKit
{
   /// string blocks by block number, as the game's string file holds them
   using StringBlocks = std::map<Uint16, std::vector<std::string>>;

   /// Writes a strings.pak file: one Huffman tree built from the frequencies of
   /// the strings' characters (and of the end mark "|"), the block directory and
   /// the blocks. Every string starts at a byte of its own.
   class StringsWriter
   {
   public:
      /// throws std::invalid_argument for a string holding "|", for more than
      /// 128 distinct characters (child indices are bytes, 255 means none) and
      /// for a block whose coded strings exceed the 16-bit string offsets
      static std::vector<Uint8> Write(const StringBlocks& blocks);
   };

} // namespace GameKit
