#pragma once

#include <SDL_stdinc.h>

#include <vector>

namespace GameKit
{
   /// Compresses data into the stream format of compressed members of extended
   /// archives: a 32-bit word (the uncompressed size), then groups of one flags
   /// byte (lowest bit first; 1 = literal, 0 = back-reference) and up to eight
   /// items. Back-references copy 3 to 18 bytes from the last 4096 bytes written.
   /// Matching is greedy, with a hash chain over three-byte prefixes.
   class LzCompressor
   {
   public:
      static constexpr unsigned int c_windowSize = 4096;
      static constexpr unsigned int c_minMatch = 3;
      static constexpr unsigned int c_maxMatch = 18;

      /// maxChainLength: how many earlier positions are tried per match search
      explicit LzCompressor(unsigned int maxChainLength = 64);

      std::vector<Uint8> Compress(const std::vector<Uint8>& input) const;

      /// the two bytes of a back-reference to the absolute output position
      /// sourcePosition, for a run of length bytes
      static void EncodeBackReference(size_t sourcePosition, unsigned int length, Uint8& b0, Uint8& b1);

   private:
      unsigned int m_maxChainLength;
   };

} // namespace GameKit
