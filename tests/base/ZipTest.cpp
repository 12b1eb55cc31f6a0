/*
 * Tests the zip support. CheckZipArchiveData takes raw archive bytes and returns a refusal reason,
 * which is empty when the archive is sound. OpenZipMember and ListZipMembers read archives from
 * disk, serving members as SDL_RWops and throwing FileSystemException with the archive name and
 * errno. Archives come from ZipWriter, either written to a TempFolder or built as bytes. The bytes
 * are then often altered at fixed offsets of the zip end record or first central directory entry,
 * using the helpers below, before being checked or written. Each case starts from a fresh archive,
 * so one case's changes never reach the next.
 */
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "base/ZipCheck.hpp"
#include "base/ZipRWops.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/ZipWriter.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace Base;
using TestSupport::TempFolder;
using GameKit::ZipWriter;

namespace
{
   // Builds a two-member archive: uw.exe with the default method, then data/lev.ark deflated from
   // 500 bytes. uw.exe's entry comes first in the directory, and its local header starts the file;
   // the corruption cases rely on both.
   std::vector<unsigned char> SampleArchive()
   {
      ZipWriter zip;
      zip.AddMember("uw.exe", "MZ");
      zip.AddMember("data/lev.ark", std::string(500, 'L'), ZipWriter::methodDeflated);
      return zip.Build();
   }

   // Writes little-endian, the byte order of zip fields: 0x12345678 becomes 78 56 34 12 from the
   // offset on.
   void Put32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value)
   {
      for (int i = 0; i < 4; ++i)
         bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
   }

   void Put16(std::vector<unsigned char>& bytes, size_t offset, uint16_t value)
   {
      bytes[offset] = static_cast<unsigned char>(value);
      bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
   }

   /// offset of the end record (the archives here have no comment)
   size_t EndRecord(const std::vector<unsigned char>& bytes)
   {
      // The end of central directory record is 22 bytes when it has no comment. Tests that append
      // a comment call this before appending.
      return bytes.size() - 22;
   }

   /// offset of the first central directory entry
   size_t FirstEntry(const std::vector<unsigned char>& bytes)
   {
      size_t end = EndRecord(bytes);
      // The directory offset field sits at +16 of the end record, little-endian. Only its low
      // three bytes are read, enough for the small sample archive this is used with.
      return bytes[end + 16] | (bytes[end + 17] << 8) | (bytes[end + 18] << 16);
   }
}

TEST(ZipCheck, SoundArchivePasses)
{
   std::vector<unsigned char> bytes = SampleArchive();
   // Sound archives give an empty reason.
   EXPECT_EQ("", CheckZipArchiveData(bytes.data(), bytes.size()));
   // A member-less archive is just its 22-byte end record. The temporary vector lives until the
   // end of the full expression, so data() stays valid during the call.
   EXPECT_EQ("", CheckZipArchiveData(ZipWriter().Build().data(), 22)); // no members
}

TEST(ZipCheck, MalformedDirectoriesAreRefused)
{
   using Mutation = std::function<void(std::vector<unsigned char>&)>;
   struct Case { const char* description; Mutation mutate; const char* reason; };
   // End record offsets used: +8 entries on this disk, +10 total entries, +12 directory size, +16
   // directory offset. Entry offsets: +20 compressed size, +28 name length, +32 comment length,
   // +42 local header offset. Forty entries of at least 46 bytes each need 1840 bytes, far more
   // than the two-entry directory. Both counts are set so that they agree and the multi-part
   // reason doesn't come first; the zip64 case does the same with 0xFFFF.
   const Case cases[] =
   {
      { "too short", [](auto& b) { b.resize(10); }, "the file is too short for a zip archive" },
      { "no end record", [](auto& b) { b[EndRecord(b)] = 'X'; }, "no end of central directory record found" },
      { "directory offset past the end", [](auto& b) { Put32(b, EndRecord(b) + 16, 0x7FFFFFF0); },
         "the central directory doesn't end where the end record starts" },
      { "directory size too large", [](auto& b) { Put32(b, EndRecord(b) + 12, 0xFFFFFF00); },
         "the central directory doesn't end where the end record starts" },
      { "too many entries", [](auto& b) { Put16(b, EndRecord(b) + 8, 40); Put16(b, EndRecord(b) + 10, 40); },
         "the central directory is too small for its entries" },
      { "entry count of disks differs", [](auto& b) { Put16(b, EndRecord(b) + 8, 1); },
         "multi-part zip archives are not supported" },
      { "zip64 marker", [](auto& b) { Put16(b, EndRecord(b) + 10, 0xFFFF); Put16(b, EndRecord(b) + 8, 0xFFFF); },
         "zip64 archives are not supported" },
      { "name runs out of the directory", [](auto& b) { Put16(b, FirstEntry(b) + 28, 0xFFFF); },
         "a central directory entry lies outside the central directory" },
      { "comment runs out of the directory", [](auto& b) { Put16(b, FirstEntry(b) + 32, 0x1000); },
         "a central directory entry lies outside the central directory" },
      { "wrong entry signature", [](auto& b) { b[FirstEntry(b) + 2] = 9; },
         "a central directory entry has a wrong signature" },
      { "member data past the directory", [](auto& b) { Put32(b, FirstEntry(b) + 20, 0x100000); },
         "a member's data lies outside the archive" },
      { "local header past the directory", [](auto& b) { Put32(b, FirstEntry(b) + 42, 0x7FFFFFFF); },
         "a member's data lies outside the archive" },
   };

   for (const Case& c : cases)
   {
      // A fresh copy per case, so each mutation is judged alone.
      std::vector<unsigned char> bytes = SampleArchive();
      c.mutate(bytes);
      EXPECT_EQ(c.reason, CheckZipArchiveData(bytes.data(), bytes.size())) << c.description;
   }
}

TEST(ZipCheck, SecondEndRecordInTheCommentIsRefused)
{
   std::vector<unsigned char> bytes = SampleArchive();
   size_t end = EndRecord(bytes);
   // A forged end record: signature, sixteen bytes of 1 in its fields and a zero comment length.
   // As the real record's 22-byte comment, it makes the file's last 22 bytes look like an end
   // record too. Only a non-empty reason is required.
   const unsigned char comment[] = { 'P', 'K', 5, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0 };
   // The comment length is set while EndRecord still points at the real record, before the insert
   // moves the file's end.
   Put16(bytes, end + 20, sizeof(comment));
   bytes.insert(bytes.end(), comment, comment + sizeof(comment));
   EXPECT_NE("", CheckZipArchiveData(bytes.data(), bytes.size()));
}

TEST(ZipRWops, ReadSeekAndSize)
{
   TempFolder temp;
   std::string text;
   // Bytes cycle a to z, so each byte's value follows from its position: position p holds 'a' + p
   // % 26.
   for (int i = 0; i < 2000; ++i)
      text += static_cast<char>('a' + i % 26);
   ZipWriter zip;
   zip.AddMember("stored.bin", text);
   zip.AddMember("Deflated.Bin", text, ZipWriter::methodDeflated);
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "test.zip"));

   for (const char* member : { "stored.bin", "Deflated.Bin" })
   {
      File file(OpenZipMember(temp.Path() + "test.zip", member));
      ASSERT_TRUE(file.IsOpen()) << member;
      EXPECT_EQ(2000, file.FileLength());
      EXPECT_EQ(0, file.Tell());

      file.Seek(1500, seekBegin);
      // 1500 % 26 = 18, so 's'; reading it moves the position to 1501.
      EXPECT_EQ('a' + 1500 % 26, file.Read8());
      file.Seek(-1000, seekCurrent);
      // 1501 - 1000 = 501, and 501 % 26 = 7, so the next byte is 'h'.
      EXPECT_EQ(501, file.Tell());
      EXPECT_EQ('a' + 501 % 26, file.Read8());

      std::vector<Uint8> buffer(3000);
      file.Seek(1990, seekBegin);
      // Only 10 of the 2000 bytes remain after 1990, so the 3000-byte request returns 10.
      EXPECT_EQ(10u, file.ReadBuffer(buffer.data(), buffer.size()));
      EXPECT_EQ(0, file.Read8()); // at the end

      SDL_RWops* rwops = file.GetRWops().get();
      // A seek past the end stops at the size, a negative absolute seek fails with -1, and a write
      // stores nothing.
      EXPECT_EQ(2000, SDL_RWseek(rwops, 50, RW_SEEK_END));  // stops at the end
      EXPECT_EQ(-1, SDL_RWseek(rwops, -1, RW_SEEK_SET));
      EXPECT_EQ(0u, SDL_RWwrite(rwops, "x", 1, 1));
   }
}

// A member larger than the decoder's window and than one chunk of its data,
// stored or deflated: read in small steps (the stored member's chunk serves
// them), all at once, and after seeks back and forth, it gives its text
// unchanged.
TEST(ZipRWops, LargeMemberReadsWhole)
{
   TempFolder temp;
   std::string text;
   // A linear congruential generator with a fixed seed, so the text is the same each run. Its
   // 100000 characters come from the 64 starting at space.
   uint32_t state = 12345;
   for (int i = 0; i < 100000; ++i)
   {
      state = state * 1103515245u + 12345u;
      text += static_cast<char>(' ' + (state >> 16) % 64); // compresses only a little
   }
   ZipWriter zip;
   zip.AddMember("stored.txt", text);
   zip.AddMember("deflated.txt", text, ZipWriter::methodDeflated);
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "test.zip"));

   for (const char* name : { "stored.txt", "deflated.txt" })
   {
      // Reads until SDL_RWread returns 0, in tiny, odd and large pieces.
      for (size_t pieceSize : { size_t{ 2 }, size_t{ 777 }, size_t{ 5000 } })
      {
         // A new handle per piece size, so every pass starts at 0.
         SDL_RWopsPtr member = OpenZipMember(temp.Path() + "test.zip", name);
         std::string read;
         std::vector<char> piece(pieceSize);
         size_t got;
         while ((got = SDL_RWread(member.get(), piece.data(), 1, piece.size())) > 0)
            read.append(piece.data(), got);
         EXPECT_TRUE(text == read) << name << " in pieces of " << pieceSize;
      }

      SDL_RWopsPtr member = OpenZipMember(temp.Path() + "test.zip", name);
      // The offsets alternate direction: 5 after 40000 and 4090 after 4100 go backwards. 99990
      // leaves 10 bytes, so both the read and the substr yield 10.
      for (Sint64 offset : { Sint64{ 40000 }, Sint64{ 5 }, Sint64{ 4100 }, Sint64{ 4090 }, Sint64{ 99990 } })
      {
         ASSERT_EQ(offset, SDL_RWseek(member.get(), offset, RW_SEEK_SET));
         char small[20] = {};
         size_t smallGot = SDL_RWread(member.get(), small, 1, sizeof(small));
         EXPECT_EQ(text.substr(static_cast<size_t>(offset), sizeof(small)), std::string(small, smallGot))
            << name << " at " << offset;

         ASSERT_EQ(offset, SDL_RWseek(member.get(), offset, RW_SEEK_SET));
         // Sized for the whole text, then cut to what the read returned from the offset to the
         // end.
         std::string rest(text.size(), '\0');
         rest.resize(SDL_RWread(member.get(), rest.data(), 1, rest.size()));
         EXPECT_TRUE(text.substr(static_cast<size_t>(offset)) == rest) << name << " from " << offset;
      }
   }
}

// The check reads the file's last 65557 bytes and takes the central
// directory from them when they hold it; a directory that begins before them,
// because it is large or the archive's comment is, is read from the file.
TEST(ZipRWops, DirectoryOutsideTheFilesEndIsReadWhole)
{
   struct Case { const char* description; int members; size_t commentLength; };
   // Names are 34 to 37 characters and an entry is 46 bytes plus its name, about 80. Three entries
   // fit in the tail; 1500 take about 123000 bytes. A 65500-byte comment plus the 22-byte record
   // leaves only 35 bytes of the tail before the record, too few for three entries.
   const Case cases[] =
   {
      { "small directory in the end", 3, 0 },
      { "directory larger than the end", 1500, 0 },
      { "comment fills most of the end", 3, 65500 },
   };

   for (const Case& c : cases)
   {
      TempFolder temp;
      ZipWriter zip;
      std::vector<std::string> written;
      for (int i = 0; i < c.members; ++i)
      {
         written.push_back("data/member-with-a-long-name-" + std::to_string(i) + ".bin");
         zip.AddMember(written.back(), "text of " + std::to_string(i), ZipWriter::methodDeflated);
      }
      std::vector<unsigned char> bytes = zip.Build();
      // The comment length is set before the comment is appended, while EndRecord still finds the
      // record.
      Put16(bytes, EndRecord(bytes) + 20, static_cast<uint16_t>(c.commentLength));
      bytes.insert(bytes.end(), c.commentLength, 'c');
      ASSERT_EQ("", CheckZipArchiveData(bytes.data(), bytes.size())) << c.description;
      temp.WriteFile("test.zip", bytes);

      // Names come back in directory order, which is the order they were added.
      EXPECT_EQ(written, ListZipMembers(temp.Path() + "test.zip")) << c.description;

      // The first and the last entry, at both ends of the directory.
      for (int i : { 0, c.members - 1 })
      {
         File file(OpenZipMember(temp.Path() + "test.zip", written[i]));
         std::string text(file.FileLength(), '\0');
         file.ReadBuffer(reinterpret_cast<Uint8*>(text.data()), text.size());
         EXPECT_EQ("text of " + std::to_string(i), text) << c.description;
      }
   }
}

// What can't be opened throws: what failed (the member and the archive, or
// the archive) and why, naming the archive with the system's error number,
// or 0 where the archive's content is at fault.
TEST(ZipRWops, MissingMemberOrArchiveThrowsWithTheReason)
{
   TempFolder temp;
   ZipWriter zip;
   zip.AddMember("a.txt", "a");
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "test.zip"));
   // These 21 bytes are shorter than an end record, hence the "too short" reason.
   temp.WriteFile("bad.zip", std::string("PK\x05\x06 but nothing else"));
   const std::string good = temp.Path() + "test.zip";
   const std::string missing = temp.Path() + "missing.zip";
   const std::string bad = temp.Path() + "bad.zip";

   struct Case
   {
      const char* name;
      std::function<void()> open;
      std::string message;
      std::string archive;
      int errorNumber;
   };
   // A member the archive lacks also reports ENOENT, against the archive's name.
   const Case cases[] =
   {
      { "member the archive lacks", [&] { OpenZipMember(good, "b.txt"); },
         "couldn't open zip member b.txt of " + good + " (the archive holds no such member)", good, ENOENT },
      { "member of a missing archive", [&] { OpenZipMember(missing, "a.txt"); },
         "couldn't open zip member a.txt of " + missing + " (the file can't be opened)", missing, ENOENT },
      { "member of a damaged archive", [&] { OpenZipMember(bad, "a.txt"); },
         "couldn't open zip member a.txt of " + bad + " (the file is too short for a zip archive)", bad, 0 },
      { "listing of a missing archive", [&] { ListZipMembers(missing); },
         "couldn't open zip archive: " + missing + " (the file can't be opened)", missing, ENOENT },
      { "listing of a damaged archive", [&] { ListZipMembers(bad); },
         "couldn't open zip archive: " + bad + " (the file is too short for a zip archive)", bad, 0 },
   };
   for (const Case& c : cases)
   {
      try
      {
         c.open();
         // Reached only when nothing is thrown; an exception of another type escapes and fails the
         // test.
         ADD_FAILURE() << c.name << ": no exception";
      }
      catch (const FileSystemException& ex)
      {
         EXPECT_EQ(c.message, ex.what()) << c.name;
         EXPECT_EQ(c.archive, ex.FileName()) << c.name;
         EXPECT_EQ(c.errorNumber, ex.ErrorNumber()) << c.name;
      }
   }

   // The failed opens leave the good archive readable.
   EXPECT_EQ(std::vector<std::string>{ "a.txt" }, ListZipMembers(good));
}

// A member's size is its directory entry's claim. Nothing may be sized from
// a claim that the member's data can't hold: such members are refused.
TEST(ZipRWops, SizeClaimsBeyondTheDataAreRefused)
{
   const std::string text(1000, 'x'); // deflates to a few bytes
   struct Case { const char* name; ZipWriter::Method method; unsigned long claim; bool opens; };
   // A stored member's data is its size, so only the exact claim opens. The deflated claim is far
   // beyond what a few compressed bytes can expand to.
   const Case cases[] =
   {
      { "stored as it is", ZipWriter::methodStored, 1000, true },
      { "stored, one more", ZipWriter::methodStored, 1001, false },
      { "stored, one less", ZipWriter::methodStored, 999, false },
      { "deflated as it is", ZipWriter::methodDeflated, 1000, true },
      { "deflated, more than deflate can give", ZipWriter::methodDeflated, 1800000000, false },
   };

   for (const Case& c : cases)
   {
      TempFolder temp;
      ZipWriter zip;
      zip.AddMember("member.bin", text, c.method);
      // Replaces the size recorded for the member with the claim.
      zip.ClaimSize(c.claim);
      ASSERT_TRUE(zip.WriteTo(temp.Path() + "test.zip"));

      try
      {
         SDL_RWopsPtr member = OpenZipMember(temp.Path() + "test.zip", "member.bin");
         EXPECT_TRUE(c.opens) << c.name;
         // An opened member reports the claim as its size.
         EXPECT_EQ(static_cast<Sint64>(c.claim), SDL_RWsize(member.get())) << c.name;
      }
      catch (const FileSystemException& ex)
      {
         EXPECT_FALSE(c.opens) << c.name;
         // Only the start of the reason is checked, not the numbers that may follow.
         EXPECT_NE(std::string::npos, std::string(ex.what()).find("(the member claims")) << c.name;
      }
   }
}

// A deflated member that claims more than it holds, within what deflate can
// give: its length becomes the real one once the data is found to end, and
// reading ends there.
TEST(ZipRWops, ReadingEndsAtTheRealData)
{
   TempFolder temp;
   ZipWriter zip;
   // 5 + 2 + 6 + 1 = 14 bytes.
   zip.AddMember("lines.txt", "first\r\nsecond\n", ZipWriter::methodDeflated);
   zip.ClaimSize(40);
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "test.zip"));

   SDL_RWopsPtr claimed = OpenZipMember(temp.Path() + "test.zip", "lines.txt");
   EXPECT_EQ(40, SDL_RWsize(claimed.get()));  // the claim, until the data says otherwise
   std::vector<char> buffer(64);
   // The read stops at the real 14 bytes, and the size drops from 40 to match.
   EXPECT_EQ(14u, SDL_RWread(claimed.get(), buffer.data(), 1, buffer.size()));
   EXPECT_EQ(14, SDL_RWsize(claimed.get()));

   File file(OpenZipMember(temp.Path() + "test.zip", "lines.txt"));
   ASSERT_TRUE(file.IsOpen());
   // Through File, the real length is already known at position 0.
   EXPECT_EQ(14, file.FileLength());
   EXPECT_EQ(0, file.Tell());

   std::string line;
   // ReadLine drops both "\r\n" and "\n". The third call, at the end, gives an empty line and
   // leaves the position at 14.
   file.ReadLine(line);
   EXPECT_EQ("first", line);
   file.ReadLine(line);
   EXPECT_EQ("second", line);
   file.ReadLine(line);
   EXPECT_EQ("", line);
   EXPECT_EQ(14, file.Tell());
}

// Members that the reader can't serve are refused with the reason, whatever
// their directory entry says about their sizes.
TEST(ZipRWops, MembersOfUnknownFormsAreRefused)
{
   using Mutation = std::function<void(std::vector<unsigned char>&)>;
   struct Case { const char* description; Mutation mutate; const char* reason; };
   // Flags bit 0 marks encryption in zip. The third byte of the first local header's signature is
   // byte 2, because that header starts the archive.
   const Case cases[] =
   {
      { "unknown compression method", [](auto& b) { Put16(b, FirstEntry(b) + 10, 12); },
         "the member's compression method is not supported" },
      { "encrypted", [](auto& b) { Put16(b, FirstEntry(b) + 8, 1); },
         "encrypted members are not supported" },
      { "local header signature", [](auto& b) { b[2] = 9; },
         "the member's local header has a wrong signature" },
   };

   for (const Case& c : cases)
   {
      TempFolder temp;
      std::vector<unsigned char> bytes = SampleArchive();
      // Only uw.exe's entry or header changes, so the directory still passes its checks.
      c.mutate(bytes);
      temp.WriteFile("test.zip", bytes);
      try
      {
         OpenZipMember(temp.Path() + "test.zip", "uw.exe");
         ADD_FAILURE() << c.description << ": no exception";
      }
      catch (const FileSystemException& ex)
      {
         EXPECT_EQ("couldn't open zip member uw.exe of " + temp.Path() + "test.zip (" + c.reason + ")", ex.what())
            << c.description;
      }
      // the other member is still served
      SDL_RWopsPtr other = OpenZipMember(temp.Path() + "test.zip", "data/lev.ark");
      // The refusal is per member: data/lev.ark still opens with its 500 bytes.
      EXPECT_EQ(500, SDL_RWsize(other.get()));
   }
}
