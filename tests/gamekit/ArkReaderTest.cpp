/*
 * Tests that ReadArk parses archive bytes into an ArkWriter whose Write gives the same bytes
 * again, in both the plain and the extended form. It also checks that MemberBytes hands out a
 * member's contents whether they are stored compressed or not. A member replaced in a read archive
 * is compressed again on the next write while the others are copied. Malformed bytes are refused
 * with a Base::Exception whose message names the fault.
 */
#include "gamekit/ArkReader.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;

   // A nine-byte pattern repeated to the requested size.
   Bytes Text(size_t size)
   {
      Bytes bytes(size);
      for (size_t i = 0; i < size; i++)
         bytes[i] = static_cast<Uint8>("lamp oil "[i % 9]);
      return bytes;
   }

   // Four members: text asked to be compressed, an empty slot, three uncompressed bytes and a
   // present empty member. Member 2 also carries the extra flag and a reserved size, so a
   // byte-exact round trip has to keep those fields too.
   GameKit::ArkWriter Archive(bool extended)
   {
      GameKit::ArkWriter writer(extended);
      writer.SetHeaderWord(0x01020304);
      writer.AddMember(Text(3000), true);
      writer.AddEmptySlot();
      writer.AddMember({ 7, 8, 9 }, false);
      writer.AddMember({}, false); // the extended form: present, data size 0
      writer.Member(2).m_extraFlag = true;
      writer.Member(2).m_reservedSize = 0x1234;
      return writer;
   }
}

TEST(ArkReader, BothFormsAreWrittenBackByteForByte)
{
   for (bool extended : { false, true })
   {
      Bytes bytes = Archive(extended).Write();
      // ReadArk returns a writer, so a read archive can be changed and written again, as the next
      // test does.
      GameKit::ArkWriter read = GameKit::ReadArk(bytes, extended);
      EXPECT_EQ(bytes, read.Write()) << extended;
      ASSERT_EQ(4u, read.GetNumMembers());
      EXPECT_FALSE(read.Member(1).m_present);
      // members hand out their bytes as the game reads them, compressed or not
      EXPECT_EQ(Text(3000), GameKit::MemberBytes(read.Member(0)));
      // Member 0 asked for compression, but it is compressed only in the extended form.
      EXPECT_EQ(extended, read.Member(0).m_compressed);
      EXPECT_EQ((Bytes{ 7, 8, 9 }), GameKit::MemberBytes(read.Member(2)));
   }
}

TEST(ArkReader, AReplacedMemberIsCompressedLikeTheOneBefore)
{
   Bytes bytes = Archive(true).Write();
   GameKit::ArkWriter read = GameKit::ReadArk(bytes, true);
   // The member keeps m_compressed from the read. It takes plain new bytes and loses its reserved
   // size before the archive is written and read once more.
   GameKit::ArkMember& member = read.Member(0);
   member.m_data = Text(4000);
   member.m_storedAsIs = false;
   member.m_reservedSize.reset();

   GameKit::ArkWriter again = GameKit::ReadArk(read.Write(), true);
   EXPECT_TRUE(again.Member(0).m_compressed);
   // The stored data is shorter than the 4,000 bytes given, yet MemberBytes gives all of them
   // back.
   EXPECT_LT(again.Member(0).m_data.size(), 4000u);
   EXPECT_EQ(Text(4000), GameKit::MemberBytes(again.Member(0)));
   // every other member is copied as stored
   EXPECT_EQ(read.Member(2).m_data, again.Member(2).m_data);
   // The untouched member's reserved size passes through the rewrite.
   EXPECT_EQ(0x1234u, again.Member(2).m_reservedSize.value());
}

TEST(ArkReader, DamagedArchivesAreRefusedWithAReason)
{
   struct Case { const char* name; Bytes bytes; bool extended; const char* error; };
   // The member count takes two bytes with the low byte first: one byte is too short, and {2, 0}
   // reads as 2 members. An offset that points into the header is refused the same way as one past
   // the end.
   const Case cases[] =
   {
      { "no count", { 1 }, false, "damaged archive: shorter than its member count" },
      { "short header", { 2, 0, 6, 0, 0, 0 }, false, "damaged archive: its header of 2 members runs past its end" },
      { "offset past the end", { 1, 0, 50, 0, 0, 0 }, false, "damaged archive: member 0 lies outside the archive" },
      { "offset inside the header", { 1, 0, 1, 0, 0, 0 }, false, "damaged archive: member 0 lies outside the archive" },
      { "size past the end",
         { 1, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1 }, true,
         "damaged archive: member 0 runs past the archive's end" },
   };
   for (const Case& c : cases)
   {
      try
      {
         GameKit::ReadArk(c.bytes, c.extended);
         // ADD_FAILURE does not stop the test, so the remaining cases still run when one is
         // accepted.
         ADD_FAILURE() << c.name;
      }
      catch (const Base::Exception& error)
      {
         EXPECT_STREQ(c.error, error.what()) << c.name;
      }
   }
}
