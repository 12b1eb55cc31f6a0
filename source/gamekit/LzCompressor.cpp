/*
 * Compresses bytes into an LZ format: a 4-byte little-endian uncompressed size, then items in
 * groups of up to eight, each group behind a flags byte whose set bits mark literals. Matches are
 * found by hashing three bytes and walking chains of earlier positions with the same hash, at most
 * m_maxChainLength per position. The longest match is taken greedily, and every consumed position
 * is added to the chains.
 */
#include "gamekit/LzCompressor.hpp"

#include <algorithm>

namespace GameKit
{
   namespace
   {
      constexpr unsigned int c_hashBits = 14;
      constexpr Sint64 c_none = -1;

      unsigned int Hash3(const Uint8* bytes)
      {
         Uint32 value = (static_cast<Uint32>(bytes[0]) << 16) | (static_cast<Uint32>(bytes[1]) << 8) | bytes[2];
         // A multiplicative hash keeps the top c_hashBits bits of the 32-bit product, giving an
         // index below 16384.
         return (value * 2654435761u) >> (32 - c_hashBits);
      }

      /// collects items and writes a flags byte in front of every eight
      class GroupWriter
      {
      public:
         explicit GroupWriter(std::vector<Uint8>& output)
            : m_output(output)
         {
         }

         void Literal(Uint8 value)
         {
            StartItem(true);
            m_output.push_back(value);
         }

         void BackReference(Uint8 b0, Uint8 b1)
         {
            StartItem(false);
            m_output.push_back(b0);
            m_output.push_back(b1);
         }

      private:
         void StartItem(bool literal)
         {
            // After eight items the next item opens a new group. The flags byte's index is kept so
            // that bit i can be set for item i; a literal sets its bit and a back reference leaves
            // it 0.
            if (m_itemCount == 8)
               m_itemCount = 0;

            if (m_itemCount == 0)
            {
               m_flagsIndex = m_output.size();
               m_output.push_back(0);
            }

            if (literal)
               m_output[m_flagsIndex] |= static_cast<Uint8>(1u << m_itemCount);
            m_itemCount++;
         }

         std::vector<Uint8>& m_output;
         size_t m_flagsIndex = 0;
         unsigned int m_itemCount = 0;
      };
   }

   LzCompressor::LzCompressor(unsigned int maxChainLength)
      : m_maxChainLength(std::max(1u, maxChainLength))
   {
   }

   void LzCompressor::EncodeBackReference(size_t sourcePosition, unsigned int length, Uint8& b0, Uint8& b1)
   {
      // the decoder reads the 12 bits as a signed number, adds 18 and moves the
      // result into the window of the last 4096 bytes; any position of that
      // window is reached by its value minus 18, modulo 4096
      unsigned int raw = static_cast<unsigned int>((sourcePosition + c_windowSize - 18) % c_windowSize);
      b0 = static_cast<Uint8>(raw & 0xFF);
      b1 = static_cast<Uint8>(((raw >> 4) & 0xF0) | ((length - c_minMatch) & 0x0F));
   }

   std::vector<Uint8> LzCompressor::Compress(const std::vector<Uint8>& input) const
   {
      std::vector<Uint8> output;
      // This reserves the all-literal size: one byte per input byte, one flags byte per eight,
      // plus the header.
      output.reserve(input.size() + input.size() / 8 + 16);

      Uint32 size = static_cast<Uint32>(input.size());
      for (int shift = 0; shift < 32; shift += 8)
         output.push_back(static_cast<Uint8>(size >> shift));

      GroupWriter writer(output);

      // head holds the newest position for each hash, and previous links each position to the
      // older one with the same hash. previous is indexed modulo the window, so a link is
      // overwritten once its position falls out of the window.
      std::vector<Sint64> head(size_t(1) << c_hashBits, c_none);
      std::vector<Sint64> previous(c_windowSize, c_none);

      const size_t inputSize = input.size();
      auto insert = [&](size_t position)
      {
         // Positions too close to the end for a full hash are never added to the chains.
         if (position + c_minMatch > inputSize)
            return;
         unsigned int hash = Hash3(&input[position]);
         previous[position % c_windowSize] = head[hash];
         head[hash] = static_cast<Sint64>(position);
      };

      size_t position = 0;
      while (position < inputSize)
      {
         size_t bestLength = 0;
         size_t bestSource = 0;
         // The length is capped by the bytes that remain, so near the end only short matches or
         // literals are possible.
         size_t maxLength = std::min<size_t>(c_maxMatch, inputSize - position);

         if (maxLength >= c_minMatch)
         {
            Sint64 candidate = head[Hash3(&input[position])];
            unsigned int chain = 0;
            // candidates older than the window cannot be reached any more
            while (candidate != c_none && chain++ < m_maxChainLength &&
               position - static_cast<size_t>(candidate) <= c_windowSize)
            {
               size_t source = static_cast<size_t>(candidate);
               size_t length = 0;
               // the run may overlap the bytes it writes: the decoder copies
               // byte by byte, so comparing with the input itself is right
               while (length < maxLength && input[source + length] == input[position + length])
                  length++;

               if (length > bestLength)
               {
                  bestLength = length;
                  bestSource = source;
                  if (length == maxLength)
                     break;
               }

               Sint64 next = previous[source % c_windowSize];
               // Chains must run strictly backwards. A slot overwritten by a newer position points
               // forward or to itself, which would revisit positions or loop.
               if (next >= candidate)
                  break; // the slot was reused by a newer position
               candidate = next;
            }
         }

         // Matches shorter than c_minMatch cannot be encoded, so the byte goes out as a literal
         // instead.
         if (bestLength >= c_minMatch)
         {
            Uint8 b0 = 0;
            Uint8 b1 = 0;
            EncodeBackReference(bestSource, static_cast<unsigned int>(bestLength), b0, b1);
            writer.BackReference(b0, b1);
            // Every covered position is inserted, not just the first, so later searches can match
            // text inside this run.
            for (size_t i = 0; i < bestLength; i++)
               insert(position + i);
            position += bestLength;
         }
         else
         {
            writer.Literal(input[position]);
            insert(position);
            position++;
         }
      }

      return output;
   }

} // namespace GameKit
