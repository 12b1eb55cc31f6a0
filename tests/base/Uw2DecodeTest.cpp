#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;

   /// Builds a compressed stream item by item: the skipped word, then a flags
   /// byte in front of every eight items.
   class StreamBuilder
   {
   public:
      StreamBuilder() : m_bytes{ 0, 0, 0, 0 } {}

      StreamBuilder& Literal(Uint8 value)
      {
         StartItem(true);
         m_bytes.push_back(value);
         return *this;
      }

      StreamBuilder& Literals(const std::string& text)
      {
         for (char ch : text)
            Literal(static_cast<Uint8>(ch));
         return *this;
      }

      /// a back-reference by its raw 12-bit window position and run length
      StreamBuilder& Reference(unsigned int rawPosition, unsigned int length)
      {
         StartItem(false);
         m_bytes.push_back(static_cast<Uint8>(rawPosition & 0xFF));
         m_bytes.push_back(static_cast<Uint8>(((rawPosition >> 4) & 0xF0) | (length - 3)));
         return *this;
      }

      /// appends raw bytes that belong to no item (to cut streams short)
      StreamBuilder& Raw(Bytes bytes)
      {
         m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
         return *this;
      }

      const Bytes& Get() const { return m_bytes; }

   private:
      void StartItem(bool literal)
      {
         if (m_items % 8 == 0)
         {
            m_flags = m_bytes.size();
            m_bytes.push_back(0);
         }
         if (literal)
            m_bytes[m_flags] |= static_cast<Uint8>(1u << (m_items % 8));
         m_items++;
      }

      Bytes m_bytes;
      size_t m_flags = 0;
      unsigned int m_items = 0;
   };

   /// both passes, as Uw2Decode runs them; checks that they agree
   Bytes Decode(const Bytes& source)
   {
      Uint32 size = Base::Detail::Uw2DecodeData(source, nullptr, 0);
      Bytes out(size + 1, 0xCD); // one guard byte
      Uint32 decoded = Base::Detail::Uw2DecodeData(source, out.data(), size);
      EXPECT_EQ(size, decoded);
      EXPECT_EQ(0xCD, out.back()) << "wrote past the end";
      out.pop_back();
      return out;
   }

   Bytes ToBytes(const std::string& text)
   {
      return Bytes(text.begin(), text.end());
   }

   std::string ExceptionText(const Bytes& source)
   {
      Uint32 size = Base::Detail::Uw2DecodeData(source, nullptr, 0);
      Bytes out(size, 0);
      try
      {
         Base::Detail::Uw2DecodeData(source, out.data(), size);
      }
      catch (const Base::RuntimeException& e)
      {
         return e.what();
      }
      return "no exception";
   }

   Bytes ReadAll(Base::File& file)
   {
      Bytes bytes(static_cast<size_t>(file.FileLength()));
      EXPECT_EQ(bytes.size(), file.ReadBuffer(bytes.data(), bytes.size()));
      return bytes;
   }
}

TEST(Uw2DecodeData, DecodesWindowPositions)
{
   struct Case { const char* name; Bytes source; std::string expected; };
   const Case cases[] =
   {
      { "literals only", StreamBuilder().Literals("abcdefghij").Get(), "abcdefghij" },
      // raw 0xFEE reads as -18, plus 18: the first output byte; the run then overlaps
      { "raw 0xFEE is position 0", StreamBuilder().Literals("AB").Reference(0xFEE, 3).Get(), "ABABA" },
      // raw 0x000 is position 18
      { "raw 0x000 is position 18",
         StreamBuilder().Literals("0123456789abcdefghijkl").Reference(0x000, 4).Get(),
         "0123456789abcdefghijklijkl" },
      // P = w - 1 with length 5 repeats the last byte five times
      { "overlapping run", StreamBuilder().Literals("xy").Reference(0xFEF, 5).Get(), "xyyyyyy" },
      { "longest run", StreamBuilder().Literal('z').Reference(0xFEE, 18).Get(), std::string(19, 'z') },
      { "empty stream", Bytes{ 1, 2, 3, 4 }, "" },
      { "shorter than the skipped word", Bytes{ 1, 2 }, "" },
   };

   for (const Case& c : cases)
      EXPECT_EQ(ToBytes(c.expected), Decode(c.source)) << c.name;
}

TEST(Uw2DecodeData, RaisesOldPositionsIntoTheWindow)
{
   // 5000 bytes written; raw position 82 resolves to 100, which lies before the
   // window of the last 4096 bytes and is raised to 4196
   StreamBuilder builder;
   Bytes expected;
   for (int i = 0; i < 5000; i++)
   {
      Uint8 value = static_cast<Uint8>((i * 7 + i / 251) % 251);
      builder.Literal(value);
      expected.push_back(value);
   }
   builder.Reference(82, 6);
   expected.insert(expected.end(), expected.begin() + 4196, expected.begin() + 4202);

   EXPECT_EQ(expected, Decode(builder.Get()));
}

TEST(Uw2DecodeData, RejectsPositionsOutsideTheBytesWritten)
{
   struct Case { const char* name; Bytes source; std::string message; };
   const Case cases[] =
   {
      // nothing written yet, position 18
      { "first item after the output", StreamBuilder().Reference(0x000, 3).Get(), "Uw2DecodeData: pos exceeds buffer!" },
      // one byte written, position 2 lies beyond the write position 1
      { "beyond the write position", StreamBuilder().Literal('a').Reference(0xFF0, 3).Get(), "Uw2DecodeData: pos exceeds buffer!" },
      // raw 0xFED reads as -19, plus 18: -1, before the first byte
      { "before the first byte", StreamBuilder().Literals("abc").Reference(0xFED, 3).Get(),
         "Uw2DecodeData: pos lies before the start of the buffer!" },
      { "far before the first byte", StreamBuilder().Literals("abc").Reference(0x800, 3).Get(),
         "Uw2DecodeData: pos lies before the start of the buffer!" },
   };

   for (const Case& c : cases)
      EXPECT_EQ(c.message, ExceptionText(c.source)) << c.name;
}

TEST(Uw2DecodeData, RunAtTheWritePositionCopiesZeroes)
{
   // one byte written, position 1 is the write position itself: the run copies
   // bytes that are not written yet, which the zero-filled output holds as 0
   Bytes source = StreamBuilder().Literal('a').Reference(0xFEF, 3).Literal('b').Get();
   Bytes out(5, 0);
   EXPECT_EQ(5u, Base::Detail::Uw2DecodeData(source, out.data(), 5));
   EXPECT_EQ((Bytes{ 'a', 0, 0, 0, 'b' }), out);
}

TEST(Uw2DecodeData, CountingIgnoresPositions)
{
   // the counting pass makes no position check: it sizes the whole stream
   Bytes source = StreamBuilder().Reference(0x000, 10).Literal('a').Get();
   EXPECT_EQ(11u, Base::Detail::Uw2DecodeData(source, nullptr, 0));
}

TEST(Uw2DecodeData, CountAndDecodeAgreeOnStreamEnds)
{
   struct Case { const char* name; Bytes source; std::string expected; };
   const Case cases[] =
   {
      // the last flags byte announces three items, then the source ends
      { "short last group", StreamBuilder().Literals("abcdefgh").Literals("ijk").Get(), "abcdefghijk" },
      { "short group with a reference", StreamBuilder().Literals("abcdefgh").Literal('i').Reference(0xFEE, 3).Get(),
         "abcdefghiabc" },
      // a flags byte with no item after it
      { "lone flags byte", StreamBuilder().Literals("abcdefgh").Raw({ 0xFF }).Get(), "abcdefgh" },
      // a back-reference that lacks its second byte is dropped
      { "half a reference", [] {
         Bytes bytes = StreamBuilder().Literals("ab").Reference(0xFEE, 3).Get();
         bytes.pop_back();
         return bytes;
      }(), "ab" },
   };

   for (const Case& c : cases)
      EXPECT_EQ(ToBytes(c.expected), Decode(c.source)) << c.name;
}

TEST(Uw2DecodeData, StopsWhenTheOutputIsFull)
{
   Bytes source = StreamBuilder().Literals("abcd").Reference(0xFEE, 10).Literals("xyz").Get();
   ASSERT_EQ(17u, Base::Detail::Uw2DecodeData(source, nullptr, 0));

   struct Case { Uint32 destSize; std::string expected; Uint32 count; };
   const Case cases[] =
   {
      { 2, "ab", 2 },
      { 6, "abcdab", 14 },  // the run is cut; the count still holds its full length
      { 14, "abcdabcdabcdab", 14 },
      { 15, "abcdabcdabcdabx", 15 },
   };

   for (const Case& c : cases)
   {
      Bytes out(c.destSize + 4, 0xCD);
      EXPECT_EQ(c.count, Base::Detail::Uw2DecodeData(source, out.data(), c.destSize)) << c.destSize;
      EXPECT_EQ(ToBytes(c.expected), Bytes(out.begin(), out.begin() + c.destSize));
      EXPECT_EQ(Bytes(4, 0xCD), Bytes(out.begin() + c.destSize, out.end())) << "wrote past destSize";
   }

   EXPECT_EQ(0u, Base::Detail::Uw2DecodeData(source, source.data(), 0));
}

namespace
{
   /// The decoding rules one item and one byte at a time, as plainly as they
   /// read, into a zeroed output of the given size, with the count of the
   /// items decoded; the text of the error when one is raised
   std::string ReferenceDecode(const Bytes& source, size_t destSize, Bytes& out, Uint32& count)
   {
      out.assign(destSize, 0);
      count = 0;
      size_t r = 4;
      long long w = 0;
      while (r < source.size())
      {
         unsigned int flags = source[r++];
         for (int item = 0; item < 8; item++, flags >>= 1)
         {
            if (flags & 1)
            {
               if (r >= source.size())
                  return "";
               out[w++] = source[r++];
               count++;
            }
            else
            {
               if (r + 1 >= source.size())
                  return "";
               long long position = source[r] | ((source[r + 1] & 0xF0) << 4);
               long long length = (source[r + 1] & 0x0F) + 3;
               r += 2;
               if (position & 0x800)
                  position -= 4096;
               position += 18;
               count += static_cast<Uint32>(length);
               if (position > w)
                  return "Uw2DecodeData: pos exceeds buffer!";
               while (position < w - 4096)
                  position += 4096;
               if (position < 0)
                  return "Uw2DecodeData: pos lies before the start of the buffer!";
               for (long long i = 0; i < length; i++)
               {
                  if (w >= static_cast<long long>(destSize))
                     return "";
                  out[w++] = out[position++];
               }
            }
            if (w >= static_cast<long long>(destSize) || r >= source.size())
               return "";
         }
      }
      return "";
   }
}

TEST(Uw2DecodeData, WholeGroupsAndLongRunsFollowTheItemRules)
{
   // random streams of literals and back-references near and far, some
   // overlapping their output, cut at random points; decoded into outputs of
   // the full size and of part of it
   std::mt19937 random(4242);
   for (int round = 0; round < 300; round++)
   {
      StreamBuilder builder;
      long long written = 0;
      size_t items = random() % 400;
      for (size_t item = 0; item < items; item++)
      {
         if (random() % 3 == 0 || written == 0)
         {
            builder.Literal(static_cast<Uint8>(random()));
            written++;
            continue;
         }
         // mostly short distances, so that runs overlap their output
         long long distance = random() % 4 == 0 ? random() % (written + 1) : 1 + random() % 20;
         distance = std::min(distance, written);
         unsigned int length = 3 + random() % 16;
         builder.Reference(static_cast<unsigned int>(written - distance - 18) & 0xFFF, length);
         written += length;
      }
      Bytes source = builder.Get();
      if (round % 4 == 3 && source.size() > 5)
         source.resize(5 + random() % (source.size() - 5));
      if (round % 10 == 9)
         source.push_back(static_cast<Uint8>(random()));

      Uint32 size = Base::Detail::Uw2DecodeData(source, nullptr, 0);
      for (Uint32 destSize : { size, size / 2, size / 3 })
      {
         if (destSize == 0)
            continue;

         Bytes expected;
         Uint32 expectedCount = 0;
         std::string expectedError = ReferenceDecode(source, destSize, expected, expectedCount);
         if (destSize == size && expectedError.empty())
         {
            EXPECT_EQ(size, expectedCount);
         }
         Bytes out(destSize, 0);
         std::string error;
         try
         {
            EXPECT_EQ(expectedCount, Base::Detail::Uw2DecodeData(source, out.data(), destSize)) << "round " << round;
         }
         catch (const Base::RuntimeException& e)
         {
            error = e.what();
         }
         ASSERT_EQ(expectedError, error) << "round " << round;
         if (error.empty())
         {
            ASSERT_EQ(expected, out) << "round " << round << ", output size " << destSize;
         }
      }
   }
}

TEST(Uw2DecodeData, OutputFilledByAWholeGroupEndsTheDecoding)
{
   // a literal and seven runs of 18 (127 bytes), then eight runs of 18 that
   // fill an output of 271 bytes exactly, then more items that must not be
   // decoded
   StreamBuilder builder;
   builder.Literal('x');
   for (int item = 0; item < 15; item++)
      builder.Reference(0xFEE, 18); // position 0
   builder.Literals("more than a group of literals");

   Bytes out(272, 0xCD); // one guard byte
   EXPECT_EQ(271u, Base::Detail::Uw2DecodeData(builder.Get(), out.data(), 271));
   EXPECT_EQ(Bytes(271, 'x'), Bytes(out.begin(), out.begin() + 271));
   EXPECT_EQ(0xCD, out[271]) << "wrote past the end";
}

TEST(Uw2Decode, ReturnsStoredBytesOfAnUncompressedMember)
{
   Bytes archive = { 9, 9, 1, 2, 3, 4, 5, 6, 7 };
   Base::File source = Base::MakeOwnedMemoryFile(archive);
   source.Seek(2, Base::seekBegin);

   Base::File member = Base::Uw2Decode(source, false, 5);
   EXPECT_EQ(0, member.Tell());
   EXPECT_EQ(5, member.FileLength());
   EXPECT_EQ((Bytes{ 1, 2, 3, 4, 5 }), ReadAll(member));
   EXPECT_EQ(7, source.Tell());
}

TEST(Uw2Decode, DecodesACompressedMember)
{
   Bytes stream = StreamBuilder().Literals("hello ").Reference(0xFEE, 6).Get();
   Bytes archive = { 0xAA };
   archive.insert(archive.end(), stream.begin(), stream.end());
   Base::File source = Base::MakeOwnedMemoryFile(archive);
   source.Seek(1, Base::seekBegin);

   Base::File member = Base::Uw2Decode(source, true, static_cast<Uint32>(stream.size()));
   source.Close(); // the member owns its own buffer
   EXPECT_EQ(ToBytes("hello hello "), ReadAll(member));
}

TEST(Uw2Decode, MemberEndsWhereTheArchiveEnds)
{
   // a data size beyond the end gives the bytes that exist, not a huge buffer
   Base::File source = Base::MakeOwnedMemoryFile({ 1, 2, 3 });
   Base::File member = Base::Uw2Decode(source, false, 0xFFFFFFF0u);
   EXPECT_EQ((Bytes{ 1, 2, 3 }), ReadAll(member));
}

TEST(Uw2Decode, FailsOnBadInput)
{
   Base::File source = Base::MakeOwnedMemoryFile({ 0, 0, 0, 0, 0, 0x00, 0x00 });
   try
   {
      Base::Uw2Decode(source, false, 0);
      FAIL() << "no exception";
   }
   catch (const Base::RuntimeException& e)
   {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("assertion failed (dataSize > 0)"));
   }

   source.Seek(0, Base::seekBegin);
   try
   {
      Base::Uw2Decode(source, true, 7);
      FAIL() << "no exception";
   }
   catch (const Base::RuntimeException& e)
   {
      EXPECT_STREQ("Uw2DecodeData: pos exceeds buffer!", e.what());
   }
}

TEST(OwnedMemoryFile, ReadsSeeksAndWritesInsideItsBuffer)
{
   Base::File file = Base::MakeOwnedMemoryFile({ 1, 2, 3, 4 });
   EXPECT_EQ(4, file.FileLength());
   EXPECT_EQ(0x0201, file.Read16());
   file.Seek(1, Base::seekCurrent);
   EXPECT_EQ(4, file.Read8());
   EXPECT_EQ(0, file.Read8()); // at the end
   file.Seek(0, Base::seekBegin);
   file.Write8(9);
   file.Seek(0, Base::seekBegin);
   EXPECT_EQ(9, file.Read8());

   Base::File empty = Base::MakeOwnedMemoryFile({});
   EXPECT_TRUE(empty.IsOpen());
   EXPECT_EQ(0, empty.FileLength());
   EXPECT_EQ(0u, empty.Read32());
}
