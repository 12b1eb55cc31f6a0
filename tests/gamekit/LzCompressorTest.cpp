#include "base/Uw2Decode.hpp"
#include "gamekit/LzCompressor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;

   struct StreamStats
   {
      size_t literals = 0;
      size_t references = 0;
      size_t overlapping = 0; ///< runs that copy bytes they write themselves
      size_t longestDistance = 0;
      size_t lastDistance = 0; ///< of the last back-reference
      size_t lastLength = 0;
   };

   /// walks the items of a compressed stream, resolving each back-reference
   /// into an absolute source position, without decoding
   StreamStats Inspect(const Bytes& stream)
   {
      StreamStats stats;
      size_t r = 4;
      size_t w = 0;
      while (r < stream.size())
      {
         Uint8 flags = stream[r++];
         for (int item = 0; item < 8 && r < stream.size(); item++, flags >>= 1)
         {
            if (flags & 1)
            {
               stats.literals++;
               r++;
               w++;
               continue;
            }
            unsigned int raw = stream[r] | ((stream[r + 1] & 0xF0) << 4);
            size_t length = (stream[r + 1] & 0x0F) + 3;
            r += 2;
            // the position of the window [w - 4096, w) with the same residue
            size_t back = (w - (raw + 18)) % 4096;
            size_t source = w - (back == 0 ? 4096 : back);
            if (w < 4096)
               source = (raw + 18) % 4096;
            stats.references++;
            stats.longestDistance = std::max(stats.longestDistance, w - source);
            if (source + length > w)
               stats.overlapping++;
            stats.lastDistance = w - source;
            stats.lastLength = length;
            w += length;
         }
      }
      return stats;
   }

   Bytes RoundTrip(const Bytes& input)
   {
      Bytes stream = GameKit::LzCompressor().Compress(input);
      Uint32 size = Base::Detail::Uw2DecodeData(stream, nullptr, 0);
      Bytes output(size);
      EXPECT_EQ(size, Base::Detail::Uw2DecodeData(stream, output.data(), size));
      return output;
   }

   Bytes RandomBytes(size_t size, unsigned int seed)
   {
      std::mt19937 random(seed);
      Bytes bytes(size);
      for (Uint8& value : bytes)
         value = static_cast<Uint8>(random());
      return bytes;
   }

   /// text-like data: words from a small vocabulary, so matches of every length
   /// and distance occur
   Bytes RepetitiveBytes(size_t size, unsigned int seed)
   {
      static const char* const words[] = { "the ", "avatar ", "speaks ", "with ", "a ", "goblin ", "of ",
         "the abyss", ". ", "\n", "lizardman ", "0123456789" };
      std::mt19937 random(seed);
      Bytes bytes;
      while (bytes.size() < size)
      {
         const char* word = words[random() % (sizeof(words) / sizeof(words[0]))];
         bytes.insert(bytes.end(), word, word + std::string(word).size());
      }
      bytes.resize(size);
      return bytes;
   }
}

TEST(LzCompressor, RoundTripsThroughTheDecoder)
{
   const size_t sizes[] = { 0, 1, 2, 3, 17, 18, 19, 100, 4095, 4096, 4097, 5000, 65536, 300000, 1024 * 1024 };
   for (size_t size : sizes)
   {
      Bytes random = RandomBytes(size, static_cast<unsigned int>(size));
      EXPECT_EQ(random, RoundTrip(random)) << "random " << size;

      Bytes repetitive = RepetitiveBytes(size, static_cast<unsigned int>(size));
      EXPECT_EQ(repetitive, RoundTrip(repetitive)) << "repetitive " << size;
   }
}

TEST(LzCompressor, UsesRealBackReferences)
{
   Bytes text = RepetitiveBytes(1024 * 1024, 7);
   Bytes stream = GameKit::LzCompressor().Compress(text);
   StreamStats stats = Inspect(stream);
   EXPECT_LT(stream.size(), text.size() / 3);
   EXPECT_GT(stats.references, stats.literals);
   EXPECT_GT(stats.longestDistance, 2048u);

   // the stream's first word holds the uncompressed size
   EXPECT_EQ((Bytes{ 0x00, 0x00, 0x10, 0x00 }), Bytes(stream.begin(), stream.begin() + 4));

   // one byte repeated: a literal, then runs that overlap what they write
   Bytes same(1000, 'z');
   Bytes sameStream = GameKit::LzCompressor().Compress(same);
   StreamStats sameStats = Inspect(sameStream);
   EXPECT_EQ(1u, sameStats.literals);
   EXPECT_GE(sameStats.overlapping, 1u);
   EXPECT_EQ(same, RoundTrip(same));
}

TEST(LzCompressor, ReachesTheWholeWindow)
{
   // 4096 random bytes, then their first 18 again: those 18 bytes become one
   // run from exactly 4096 bytes back, the oldest position of the window
   Bytes data = RandomBytes(4096, 3);
   data.insert(data.end(), data.begin(), data.begin() + 18);
   StreamStats stats = Inspect(GameKit::LzCompressor().Compress(data));
   EXPECT_EQ(4096u, stats.lastDistance);
   EXPECT_EQ(18u, stats.lastLength);
   EXPECT_EQ(data, RoundTrip(data));

   // one byte further back is out of reach
   Bytes far = RandomBytes(4097, 3);
   far.insert(far.end(), far.begin(), far.begin() + 18);
   StreamStats farStats = Inspect(GameKit::LzCompressor().Compress(far));
   EXPECT_LE(farStats.longestDistance, 4096u);
   EXPECT_FALSE(farStats.lastDistance == 4097u && farStats.lastLength == 18u);
   EXPECT_EQ(far, RoundTrip(far));
}

TEST(LzCompressor, EncodesWindowPositions)
{
   struct Case { size_t position; unsigned int length; Uint8 b0; Uint8 b1; };
   const Case cases[] =
   {
      { 0, 3, 0xEE, 0xF0 },     // raw 0xFEE resolves to position 0
      { 18, 18, 0x00, 0x0F },   // raw 0x000 resolves to position 18
      { 4113, 4, 0xFF, 0xF1 },  // 4113 = 4095 + 18 + 4096: raw 0xFFF, in the second window
      { 100, 5, 0x52, 0x02 },
   };
   for (const Case& c : cases)
   {
      Uint8 b0 = 0;
      Uint8 b1 = 0;
      GameKit::LzCompressor::EncodeBackReference(c.position, c.length, b0, b1);
      EXPECT_EQ(c.b0, b0) << c.position;
      EXPECT_EQ(c.b1, b1) << c.position;
   }
}
