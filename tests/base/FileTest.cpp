#include "base/File.hpp"
#include "base/Exception.hpp"
#include "support/StallingStream.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace
{
   /// A read-only File over a copy of the given bytes.
   struct MemoryFile
   {
      explicit MemoryFile(std::vector<Uint8> bytes)
         : data(std::move(bytes)),
         file(Base::MakeRWopsPtr(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()))))
      {
      }

      std::vector<Uint8> data;
      Base::File file;
   };

   std::vector<std::string> ReadAllLines(std::vector<Uint8> bytes)
   {
      MemoryFile memory(std::move(bytes));
      std::vector<std::string> lines;
      while (memory.file.Tell() < memory.file.FileLength())
      {
         std::string line;
         memory.file.ReadLine(line);
         lines.push_back(line);
      }
      return lines;
   }
}

TEST(File, ReadLineHandlesLineEnds)
{
   struct Case { std::vector<Uint8> bytes; std::vector<std::string> lines; };
   const Case cases[] =
   {
      { { 'a', 13, 10, 'b' }, { "a", "b" } },
      { { 'a', 13, 'b' }, { "ab" } },
      { { 'a', 10, 10, 'b', 'c' }, { "a", "", "bc" } },
      { { 'x', 'y', 13 }, { "xy" } },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.lines, ReadAllLines(c.bytes));
}

TEST(File, FileLengthKeepsThePosition)
{
   MemoryFile memory({ 1, 2, 3, 4, 5 });
   memory.file.Seek(2, Base::seekBegin);
   EXPECT_EQ(5, memory.file.FileLength());
   EXPECT_EQ(2, memory.file.Tell());
   EXPECT_EQ(3, memory.file.Read8());
}

TEST(File, LittleEndianReadsAndZeroAtTheEnd)
{
   MemoryFile memory({ 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAB });
   EXPECT_EQ(0x1234, memory.file.Read16());
   EXPECT_EQ(0x12345678u, memory.file.Read32());
   EXPECT_EQ(0xAB, memory.file.Read8());
   EXPECT_EQ(0, memory.file.Read8());
   EXPECT_EQ(0, memory.file.Read16());
   EXPECT_EQ(0u, memory.file.Read32());
}

TEST(File, CopiesShareHandleAndPosition)
{
   MemoryFile memory({ 1, 2, 3 });
   Base::File copy = memory.file;
   copy.Read8();
   EXPECT_EQ(1, memory.file.Tell());
}

TEST(File, SeekFromTheEndAndNullHandlesAreRefused)
{
   MemoryFile memory({ 1, 2, 3 });
   struct Case { const char* name; std::function<void()> operation; const char* check; };
   const Case cases[] =
   {
      { "seek from the end", [&memory] { memory.file.Seek(0, Base::seekEnd); },
         "(seekMode == seekBegin || seekMode == seekCurrent)" },
      { "null handle", [] { Base::File(Base::SDL_RWopsPtr()); }, "(rwops.get() != NULL)" },
   };
   for (const Case& c : cases)
   {
      try
      {
         c.operation();
         ADD_FAILURE() << c.name << ": no exception";
      }
      catch (const Base::AssertionFailure& ex)
      {
         EXPECT_NE(std::string::npos, std::string(ex.what()).find(c.check)) << c.name;
      }
   }
}

TEST(File, MissingFileLeavesTheHandleEmpty)
{
   Base::File file("/nonexistent/folder/file.bin", Base::modeRead);
   EXPECT_FALSE(file.IsOpen());
}

TEST(File, WriteLineEndsWithCarriageReturnLineFeed)
{
   std::vector<Uint8> buffer(16, 0);
   Base::File file(Base::MakeRWopsPtr(SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()))));
   file.WriteLine("ab");
   EXPECT_EQ(4, file.Tell());
   EXPECT_EQ((std::vector<Uint8>{ 'a', 'b', 13, 10 }), std::vector<Uint8>(buffer.begin(), buffer.begin() + 4));
}

// A stream whose data ends before the length it claims (a zip member whose
// directory claims more): the position stops moving, and reading a line ends
// there instead of waiting for the claimed length.
TEST(File, ReadLineEndsWhereTheDataEnds)
{
   for (const char* text : { "ab\ncd", "ab\ncd\r" })
   {
      std::string bytes = text;
      Base::File file(TestSupport::MakeStallingStream({ bytes.begin(), bytes.end() }, 100));
      ASSERT_EQ(100, file.FileLength());

      std::string line;
      file.ReadLine(line);
      EXPECT_EQ("ab", line) << text;
      file.ReadLine(line);
      EXPECT_EQ("cd", line) << text;
      file.ReadLine(line);
      EXPECT_EQ("", line) << text;
      EXPECT_EQ(static_cast<long>(bytes.size()), file.Tell()) << text;
   }
}

// ReadUpTo grows with what the stream delivers: up to the limit, or to where
// the data ends, also on a stream that claims more than it holds
TEST(File, ReadUpToStopsAtTheLimitOrTheData)
{
   std::vector<Uint8> bytes(20000);
   for (size_t index = 0; index < bytes.size(); ++index)
      bytes[index] = static_cast<Uint8>(index * 7);

   struct Case { size_t from; size_t limit; size_t expected; };
   const Case cases[] =
   {
      { 0, 0, 0 },
      { 0, 100, 100 },
      { 0, 20000, 20000 },
      { 0, SIZE_MAX, 20000 },
      { 19990, SIZE_MAX, 10 },
      { 5000, 9000, 9000 },
   };
   for (const Case& c : cases)
   {
      Base::File file(TestSupport::MakeStallingStream(bytes, 1000000));
      file.Seek(static_cast<long>(c.from), Base::seekBegin);
      std::vector<Uint8> read = file.ReadUpTo(c.limit);
      ASSERT_EQ(c.expected, read.size()) << c.from << " " << c.limit;
      EXPECT_TRUE(std::equal(read.begin(), read.end(), bytes.begin() + static_cast<long>(c.from)))
         << c.from << " " << c.limit;
   }
}

// One reader for every file that is read whole: a file of known length and
// an open stream from its position on
TEST(File, ReadWholeFileReadsFilesAndStreams)
{
   TestSupport::TempFolder temp;
   std::string text(70000, 'r'); // more than one piece of the reader
   text += "end";
   std::string path = temp.WriteFile("whole.bin", text);
   EXPECT_EQ(std::vector<Uint8>(text.begin(), text.end()), Base::ReadWholeFile(path));

   std::FILE* stream = std::fopen(path.c_str(), "rb");
   ASSERT_NE(nullptr, stream);
   std::fseek(stream, 70000, SEEK_SET);
   std::vector<Uint8> rest = Base::ReadWholeStream(stream, "the stream");
   EXPECT_EQ("end", std::string(rest.begin(), rest.end()));
   std::fclose(stream);
}

#if !defined(_WIN32)
// a pipe tells no length: it is read as long as it delivers
TEST(File, ReadWholeFileReadsAPipe)
{
   TestSupport::TempFolder temp;
   std::string pipe = temp.Path() + "pipe";
   ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
   std::FILE* writer = popen(("printf 'through the pipe' > '" + pipe + "'").c_str(), "r");
   ASSERT_NE(nullptr, writer);
   std::vector<Uint8> piped = Base::ReadWholeFile(pipe);
   pclose(writer);
   EXPECT_EQ("through the pipe", std::string(piped.begin(), piped.end()));
}
#endif

// what can't be read throws what failed with the system's reason, naming the file
TEST(File, ReadWholeFileThrowsTheSystemsReason)
{
   TestSupport::TempFolder temp;
   struct Case { std::string path; const char* message; int errorNumber; };
   std::vector<Case> cases =
   {
      { temp.Path() + "missing.bin", "cannot read (No such file or directory)", ENOENT },
   };
#if !defined(_WIN32)
   // opened, but not read: the failure of the read is told
   cases.push_back({ temp.Path(), "cannot read (Is a directory)", EISDIR });
#endif
   for (const Case& c : cases)
   {
      try
      {
         Base::ReadWholeFile(c.path);
         ADD_FAILURE() << c.path << ": no exception";
      }
      catch (const Base::FileSystemException& ex)
      {
         EXPECT_STREQ(c.message, ex.what()) << c.path;
         EXPECT_EQ(c.path, ex.FileName());
         EXPECT_EQ(c.errorNumber, ex.ErrorNumber()) << c.path;
      }
   }
}
