/*
 * Writes archives with ArkWriter and opens the result with Base::ArchiveFile over an in-memory
 * file, in both the plain and the extended form. Each test checks which indexes are available and
 * that every present member reads back with its full length and bytes. In the extended form this
 * includes compressed members and one with the extra flag and a reserved size. The form flag given
 * to the reader matches the one given to the writer.
 */
#include "base/ArchiveFile.hpp"
#include "base/Uw2Decode.hpp"
#include "gamekit/ArkWriter.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;

   // A short read is recorded as a failure. The vector is sized beforehand, so any missing bytes
   // stay zero.
   Bytes ReadBytes(Base::File& file, size_t count)
   {
      Bytes bytes(count);
      EXPECT_EQ(count, file.ReadBuffer(bytes.data(), count));
      return bytes;
   }

   // A thirteen-byte pattern whose bytes shift by 0, 1 or 2 for each successive 4,096-byte block.
   // The data repeats, but not identically across the whole megabyte.
   Bytes Text(size_t size)
   {
      Bytes bytes(size);
      for (size_t i = 0; i < size; i++)
         bytes[i] = static_cast<Uint8>("conversation "[i % 13] + (i / 4096) % 3);
      return bytes;
   }
}

TEST(ArkWriter, PlainArchiveReadsBack)
{
   GameKit::ArkWriter writer(false);
   writer.AddMember({ 1, 2, 3 });
   writer.AddEmptySlot();
   writer.AddMember(Text(5000), true); // the plain form never compresses
   writer.AddMember({});

   // The member given for compression is stored as is here, and the reader opens it in the plain
   // form.
   Base::ArchiveFile ark(Base::MakeOwnedMemoryFile(writer.Write()).GetRWops(), false);
   ASSERT_EQ(4u, ark.GetNumFiles());
   EXPECT_TRUE(ark.IsAvailable(0));
   EXPECT_FALSE(ark.IsAvailable(1));
   EXPECT_TRUE(ark.IsAvailable(2));
   EXPECT_TRUE(ark.IsAvailable(3)); // a plain member has no size: an empty one is still there

   Base::File first = ark.GetFile(0);
   EXPECT_EQ((Bytes{ 1, 2, 3 }), ReadBytes(first, 3));
   Base::File third = ark.GetFile(2);
   EXPECT_EQ(Text(5000), ReadBytes(third, 5000));
}

TEST(ArkWriter, ExtendedArchiveReadsBack)
{
   // A fixed seed gives the same 70,000 noise bytes on every run.
   std::mt19937 random(5);
   Bytes noise(70000);
   for (Uint8& value : noise)
      value = static_cast<Uint8>(random());

   GameKit::ArkWriter writer(true);
   writer.AddMember(Text(1024 * 1024), true);
   writer.AddEmptySlot();
   writer.AddMember(noise, false);
   writer.AddMember({}, true);          // present but empty: data size 0
   writer.AddMember(noise, true);
   writer.Member(4).m_extraFlag = true;
   writer.Member(4).m_reservedSize = 12;

   Base::ArchiveFile ark(Base::MakeOwnedMemoryFile(writer.Write()).GetRWops(), true);
   ASSERT_EQ(5u, ark.GetNumFiles());

   // Index 3, present but empty, is not available in the extended form, unlike the plain archive
   // above, where the empty member is.
   const bool available[] = { true, false, true, false, true };
   for (unsigned int index = 0; index < 5; index++)
      EXPECT_EQ(available[index], ark.IsAvailable(index)) << index;

   struct Case { unsigned int index; Bytes expected; };
   const Case cases[] = { { 0, Text(1024 * 1024) }, { 2, noise }, { 4, noise } };
   for (const Case& c : cases)
   {
      Base::File member = ark.GetFile(c.index);
      // For members 0 and 4, both given for compression, the length is the uncompressed size.
      ASSERT_EQ(static_cast<long>(c.expected.size()), member.FileLength()) << c.index;
      EXPECT_EQ(c.expected, ReadBytes(member, c.expected.size())) << c.index;
   }
}
