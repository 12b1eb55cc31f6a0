#pragma once

#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <vector>

namespace Base
{
   /// Turns a member of an extended (second game) archive into a memory-backed
   /// File positioned at offset 0: reads dataSize bytes from the source's current
   /// position and, when the member is compressed, decodes them first.
   File Uw2Decode(File& source, bool compressed, Uint32 dataSize);

   /// A read/write File over a buffer that the stream owns; the buffer is freed
   /// when the last holder of the stream lets go. An empty buffer gives an empty
   /// stream.
   File MakeOwnedMemoryFile(std::vector<Uint8> data);

   namespace Detail
   {
      /// The decoder proper. Without a destination (null destBuffer) it counts and
      /// returns the size of the whole decoded stream; with one it decodes into it,
      /// writing at most destSize bytes, and returns the same count.
      /// Throws RuntimeException for back-references outside the bytes written.
      Uint32 Uw2DecodeData(const std::vector<Uint8>& sourceData, Uint8* destBuffer, Uint32 destSize);
   }

} // namespace Base
