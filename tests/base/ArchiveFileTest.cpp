#include "base/ArchiveFile.hpp"
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;

   void Put16(Bytes& out, Uint32 value)
   {
      out.push_back(static_cast<Uint8>(value));
      out.push_back(static_cast<Uint8>(value >> 8));
   }

   void Put32(Bytes& out, Uint32 value)
   {
      Put16(out, value & 0xFFFF);
      Put16(out, value >> 16);
   }

   /// one member of an extended archive header, as stored
   struct ExtendedEntry
   {
      Uint32 offset;
      Uint32 flags;
      Uint32 dataSize;
      Uint32 reservedSize;
   };

   Bytes PlainHeader(const std::vector<Uint32>& offsets)
   {
      Bytes out;
      Put16(out, static_cast<Uint32>(offsets.size()));
      for (Uint32 offset : offsets)
         Put32(out, offset);
      return out;
   }

   Bytes ExtendedHeader(const std::vector<ExtendedEntry>& entries)
   {
      Bytes out;
      Put16(out, static_cast<Uint32>(entries.size()));
      Put32(out, 0xDEADBEEF); // the unused word
      for (const ExtendedEntry& entry : entries) Put32(out, entry.offset);
      for (const ExtendedEntry& entry : entries) Put32(out, entry.flags);
      for (const ExtendedEntry& entry : entries) Put32(out, entry.dataSize);
      for (const ExtendedEntry& entry : entries) Put32(out, entry.reservedSize);
      return out;
   }

   Base::SDL_RWopsPtr Stream(const Bytes& bytes)
   {
      return Base::MakeOwnedMemoryFile(bytes).GetRWops();
   }

   Bytes ReadAll(Base::File& file)
   {
      Bytes bytes(static_cast<size_t>(file.FileLength()));
      EXPECT_EQ(bytes.size(), file.ReadBuffer(bytes.data(), bytes.size()));
      return bytes;
   }

   template <typename Operation>
   std::string AssertionText(Operation operation)
   {
      try
      {
         operation();
      }
      catch (const Base::RuntimeException& e)
      {
         return e.what();
      }
      return "no exception";
   }

   bool Contains(const std::string& text, const std::string& part)
   {
      return text.find(part) != std::string::npos;
   }
}

TEST(ArchiveFile, PlainFormHandsOutMembersOfTheArchiveStream)
{
   // three slots: member at 14, an empty slot, member at 17
   Bytes archive = PlainHeader({ 14, 0, 17 });
   archive.insert(archive.end(), { 'a', 'b', 'c', 'x', 'y', 'z' });

   Base::ArchiveFile ark(Stream(archive), false);
   ASSERT_EQ(3u, ark.GetNumFiles());
   EXPECT_TRUE(ark.IsAvailable(0));
   EXPECT_FALSE(ark.IsAvailable(1));
   EXPECT_TRUE(ark.IsAvailable(2));

   Base::File member = ark.GetFile(0);
   EXPECT_EQ(14, member.Tell());
   // nothing stops the reader at the member's end
   EXPECT_EQ('a', member.Read8());
   EXPECT_EQ('b', member.Read8());
   EXPECT_EQ('c', member.Read8());
   EXPECT_EQ('x', member.Read8());

   Base::File last = ark.GetFile(2);
   EXPECT_EQ('x', last.Read8());
}

TEST(ArchiveFile, UnavailableMembersFailTheirAssertions)
{
   Bytes archive = PlainHeader({ 0, 10 });
   Base::ArchiveFile ark(Stream(archive), false);

   EXPECT_TRUE(Contains(AssertionText([&] { ark.GetFile(0); }), "assertion failed (true == IsAvailable(index))"));
   EXPECT_TRUE(Contains(AssertionText([&] { ark.GetFile(2); }), "assertion failed (index < GetNumFiles())"));
   EXPECT_TRUE(Contains(AssertionText([&] { ark.IsAvailable(2); }), "assertion failed (index < GetNumFiles())"));
   EXPECT_TRUE(Contains(AssertionText([] { Base::ArchiveFile(Base::SDL_RWopsPtr(), false); }),
      "assertion failed (rwops.get() != NULL)"));
}

TEST(ArchiveFile, ExtendedFormReturnsMembersByTheirFlags)
{
   // the stream "abcabcabc": three literals and a run of six from position 0
   Bytes compressed = { 0, 0, 0, 0, 0x07, 'a', 'b', 'c', 0xEE, 0xF3 };
   Bytes plain = { 1, 2, 3, 4, 5 };

   const Uint32 dataStart = 6 + 16 * 5;
   Bytes archive = ExtendedHeader({
      { dataStart, 0, 3, 3 },                                          // stored, 3 of the 5 bytes
      { 0, 0, 0, 0 },                                                  // empty slot
      { dataStart, 0, 0, 100 },                                        // offset but no data
      { dataStart + 5, 2 | 4 | 0x100, static_cast<Uint32>(compressed.size()), 9 }, // compressed
      { dataStart, 4, 5, 5 },                                          // extra flag only: stored
   });
   archive.insert(archive.end(), plain.begin(), plain.end());
   archive.insert(archive.end(), compressed.begin(), compressed.end());

   Base::ArchiveFile ark(Stream(archive), true);
   ASSERT_EQ(5u, ark.GetNumFiles());

   const bool available[] = { true, false, false, true, true };
   for (unsigned int index = 0; index < 5; index++)
      EXPECT_EQ(available[index], ark.IsAvailable(index)) << index;

   Base::File first = ark.GetFile(0);
   EXPECT_EQ(0, first.Tell());
   EXPECT_EQ((Bytes{ 1, 2, 3 }), ReadAll(first));

   Base::File decoded = ark.GetFile(3);
   EXPECT_EQ((Bytes{ 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c' }), ReadAll(decoded));

   Base::File stored = ark.GetFile(4);
   EXPECT_EQ(plain, ReadAll(stored));
}

TEST(ArchiveFile, ReadsTheHeaderFromTheCurrentPosition)
{
   Bytes archive = { 0xFF, 0xFF, 0xFF };
   Bytes header = PlainHeader({ 9 });
   archive.insert(archive.end(), header.begin(), header.end());
   archive.push_back('m');

   Base::File file = Base::MakeOwnedMemoryFile(archive);
   file.Seek(3, Base::seekBegin);
   Base::ArchiveFile ark(file.GetRWops(), false);
   ASSERT_EQ(1u, ark.GetNumFiles());
   EXPECT_EQ('m', ark.GetFile(0).Read8()); // offsets stay absolute
}

TEST(ArchiveFile, SurvivesHeadersThatDoNotFitTheFile)
{
   // a member count far larger than the file: the missing offsets read as 0
   Bytes plain = PlainHeader({ 6 });
   plain[0] = 0xE8;
   plain[1] = 0x03; // 1000 members
   Base::ArchiveFile plainArk(Stream(plain), false);
   ASSERT_EQ(1000u, plainArk.GetNumFiles());
   EXPECT_TRUE(plainArk.IsAvailable(0));
   for (unsigned int index = 1; index < 1000; index++)
      ASSERT_FALSE(plainArk.IsAvailable(index)) << index;

   // an offset beyond the end: the member reads as zeros
   Base::ArchiveFile beyond(Stream(PlainHeader({ 5000 })), false);
   EXPECT_EQ(0u, beyond.GetFile(0).Read32());

   // extended: offset beyond the end, data size beyond the end
   Bytes extended = ExtendedHeader({ { 5000, 2, 40, 40 }, { 38, 0, 0x7FFFFFFF, 0 } });
   extended.insert(extended.end(), { 'p', 'q' });
   Base::ArchiveFile extendedArk(Stream(extended), true);
   Base::File missing = extendedArk.GetFile(0);
   EXPECT_EQ(0, missing.FileLength());
   Base::File tail = extendedArk.GetFile(1);
   EXPECT_EQ((Bytes{ 'p', 'q' }), ReadAll(tail));

   // an extended header cut short: its missing sizes read as 0, no member
   Bytes cut = ExtendedHeader({ { 40, 0, 4, 4 } });
   cut.resize(12);
   Base::ArchiveFile cutArk(Stream(cut), true);
   EXPECT_FALSE(cutArk.IsAvailable(0));
}

TEST(ArchiveFile, CountOfAllMembersIsReadOnlyAsFarAsTheDataGoes)
{
   // 65535 members claimed, two offsets there, the second cut after two of
   // its bytes: those two are its low bytes, every later offset is 0
   for (bool extended : { false, true })
   {
      Bytes archive;
      Put16(archive, 0xFFFF);
      if (extended)
         Put32(archive, 0);
      Put32(archive, 0);
      archive.insert(archive.end(), { 0x02, 0x01 });

      Base::ArchiveFile ark(Stream(archive), extended);
      ASSERT_EQ(65535u, ark.GetNumFiles());
      EXPECT_FALSE(ark.IsAvailable(0));
      // the extended form has no data size for it: not available either
      EXPECT_EQ(!extended, ark.IsAvailable(1));
      EXPECT_FALSE(ark.IsAvailable(65534));
   }
}
