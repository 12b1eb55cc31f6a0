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

// Every member as stored, for a copy: compressed bytes stay compressed, the
// flags, reserved sizes and the header word come along, and a plain member
// runs to the next member's offset (in either order) or the archive's end
TEST(ArchiveFile, StoredMembersAreTheBytesAsStored)
{
   Bytes compressed = { 0, 0, 0, 0, 0x07, 'a', 'b', 'c', 0xEE, 0xF3 };
   const Uint32 dataStart = 6 + 16 * 3;
   Bytes extended = ExtendedHeader({
      { dataStart, 2 | 4, static_cast<Uint32>(compressed.size()), 9 },
      { 0, 0, 0, 0 },
      { dataStart + 10, 0, 0, 77 },
   });
   extended.insert(extended.end(), compressed.begin(), compressed.end());

   Base::ArchiveFile extendedArk(Stream(extended), true);
   EXPECT_EQ(0xDEADBEEFu, extendedArk.GetHeaderWord());
   std::vector<Base::ArchiveFile::StoredMember> members = extendedArk.ReadStoredMembers();
   ASSERT_EQ(3u, members.size());
   EXPECT_TRUE(members[0].present);
   EXPECT_EQ(compressed, members[0].bytes);
   EXPECT_TRUE(members[0].compressed);
   EXPECT_TRUE(members[0].extraFlag);
   EXPECT_EQ(9u, members[0].reservedSize);
   EXPECT_FALSE(members[1].present);
   EXPECT_TRUE(members[2].present); // an offset without data: present and empty
   EXPECT_TRUE(members[2].bytes.empty());
   EXPECT_EQ(77u, members[2].reservedSize);

   // the header read from position 3, its data from 17; members at 23 and 17
   Bytes plain = { 0xFF, 0xFF, 0xFF };
   Bytes header = PlainHeader({ 23, 0, 17 });
   plain.insert(plain.end(), header.begin(), header.end());
   plain.insert(plain.end(), { 'a', 'b', 'c', 'd', 'e', 'f', 'x', 'y' });
   Base::File file = Base::MakeOwnedMemoryFile(plain);
   file.Seek(3, Base::seekBegin);
   Base::ArchiveFile plainArk(file.GetRWops(), false);
   members = plainArk.ReadStoredMembers();
   ASSERT_EQ(3u, members.size());
   EXPECT_EQ((Bytes{ 'x', 'y' }), members[0].bytes);
   EXPECT_FALSE(members[1].present);
   EXPECT_EQ((Bytes{ 'a', 'b', 'c', 'd', 'e', 'f' }), members[2].bytes);
   EXPECT_FALSE(members[2].compressed);
}

// What the game reads as far as it goes is no archive to copy: a copy of it
// would not be what the game has
TEST(ArchiveFile, StoredMembersOfADamagedArchiveAreRefused)
{
   Bytes manyMembers = PlainHeader({ 6 });
   manyMembers[0] = 0xE8;
   manyMembers[1] = 0x03; // 1000 members
   Bytes cut = ExtendedHeader({ { 40, 0, 4, 4 } });
   cut.resize(12);
   Bytes pastTheEnd = ExtendedHeader({ { 22, 0, 3, 3 } });
   pastTheEnd.insert(pastTheEnd.end(), { 'p', 'q' });

   struct Case { const char* name; Bytes bytes; bool extended; const char* error; };
   const Case cases[] =
   {
      { "no count", { 1 }, false, "damaged archive: shorter than its member count" },
      { "count beyond the file", manyMembers, false, "damaged archive: its header of 1000 members runs past its end" },
      { "header cut short", cut, true, "damaged archive: its header of 1 members runs past its end" },
      { "offset beyond the end", PlainHeader({ 5000 }), false, "damaged archive: member 0 lies outside the archive" },
      { "offset inside the header", PlainHeader({ 0, 3 }), false,
         "damaged archive: member 1 lies outside the archive" },
      { "data past the end", pastTheEnd, true, "damaged archive: member 0 runs past the archive's end" },
   };
   for (const Case& c : cases)
   {
      Base::ArchiveFile ark(Stream(c.bytes), c.extended);
      try
      {
         ark.ReadStoredMembers();
         ADD_FAILURE() << c.name << ": no exception";
      }
      catch (const Base::Exception& ex)
      {
         EXPECT_STREQ(c.error, ex.what()) << c.name;
      }
   }
}
