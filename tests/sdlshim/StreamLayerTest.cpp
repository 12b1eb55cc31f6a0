// The stream handle as the console programs use it. The same tests run
// against our stream layer (the Windows build's) and against the media
// library (Linux), so that the layer keeps the library's behaviour.
#include <SDL_endian.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
   using StreamPtr = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

   StreamPtr Hold(SDL_RWops* rwops)
   {
      return StreamPtr(rwops, SDL_RWclose);
   }

   /// a file name in the system's temporary folder, removed at the end
   struct TempFile
   {
      explicit TempFile(const std::string& name)
         : path((std::filesystem::temp_directory_path() /
            ("grottix-stream-" + std::to_string(++s_counter) + "-" + name)).string())
      {
      }

      ~TempFile()
      {
         std::error_code error;
         std::filesystem::remove(path, error);
      }

      static inline int s_counter = 0;
      std::string path;
   };
}

TEST(StreamLayer, MemorySeeksStopAtTheEnds)
{
   std::vector<Uint8> bytes = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
   StreamPtr stream = Hold(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
   ASSERT_NE(nullptr, stream);
   EXPECT_EQ(10, SDL_RWsize(stream.get()));

   struct Case { Sint64 offset; int whence; Sint64 position; };
   const Case cases[] =
   {
      { 4, RW_SEEK_SET, 4 },
      { 3, RW_SEEK_CUR, 7 },
      { -2, RW_SEEK_END, 8 },
      { 100, RW_SEEK_CUR, 10 },   // past the end: at the end
      { -100, RW_SEEK_CUR, 0 },   // before the start: at the start
      { 0, RW_SEEK_END, 10 },
      { 1, RW_SEEK_SET, 1 },
   };
   for (const Case& c : cases)
   {
      EXPECT_EQ(c.position, SDL_RWseek(stream.get(), c.offset, c.whence)) << c.offset << " " << c.whence;
      EXPECT_EQ(c.position, SDL_RWtell(stream.get()));
   }
}

TEST(StreamLayer, MemoryReadsCountWholeObjects)
{
   std::vector<Uint8> bytes = { 1, 2, 3, 4, 5, 6, 7 };
   StreamPtr stream = Hold(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
   ASSERT_NE(nullptr, stream);

   Uint8 buffer[16] = {};
   EXPECT_EQ(2u, SDL_RWread(stream.get(), buffer, 3, 2));
   EXPECT_EQ(6, SDL_RWtell(stream.get()));
   // one byte left: no whole object of two, but the byte is taken
   EXPECT_EQ(0u, SDL_RWread(stream.get(), buffer, 2, 1));
   EXPECT_EQ(7, buffer[0]);
   EXPECT_EQ(7, SDL_RWtell(stream.get()));
   EXPECT_EQ(0u, SDL_RWread(stream.get(), buffer, 1, 1));
   EXPECT_EQ(0u, SDL_RWread(stream.get(), buffer, 0, 5));
}

TEST(StreamLayer, MemoryWritesStayInsideTheBlock)
{
   Uint8 block[5] = {};
   StreamPtr stream = Hold(SDL_RWFromMem(block, sizeof(block)));
   ASSERT_NE(nullptr, stream);
   EXPECT_EQ(1u, SDL_WriteLE16(stream.get(), 0x0201));
   EXPECT_EQ(1u, SDL_WriteLE16(stream.get(), 0x0403));
   EXPECT_EQ(0u, SDL_WriteLE16(stream.get(), 0x0605)); // one byte of room left
   EXPECT_EQ(1u, SDL_RWwrite(stream.get(), "x", 1, 1));
   EXPECT_EQ(0u, SDL_RWwrite(stream.get(), "y", 1, 1));
   EXPECT_EQ(1, block[0]);
   EXPECT_EQ(4, block[3]);
   EXPECT_EQ('x', block[4]);

   const char text[] = "abc";
   StreamPtr constant = Hold(SDL_RWFromConstMem(text, 3));
   ASSERT_NE(nullptr, constant);
   SDL_ClearError();
   EXPECT_EQ(0u, SDL_RWwrite(constant.get(), "z", 1, 1));
   EXPECT_STRNE("", SDL_GetError());
   EXPECT_EQ('a', text[0]);
}

TEST(StreamLayer, NoMemoryStreamOverNothing)
{
   Uint8 byte = 0;
   EXPECT_EQ(nullptr, SDL_RWFromMem(nullptr, 4));
   EXPECT_EQ(nullptr, SDL_RWFromConstMem(nullptr, 4));
   EXPECT_EQ(nullptr, SDL_RWFromMem(&byte, 0));
}

TEST(StreamLayer, LittleEndianValuesFromTheBytes)
{
   const Uint8 bytes[] = { 0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB, 0xEF };
   StreamPtr stream = Hold(SDL_RWFromConstMem(bytes, sizeof(bytes)));
   ASSERT_NE(nullptr, stream);
   EXPECT_EQ(0x12345678u, SDL_ReadLE32(stream.get()));
   EXPECT_EQ(0xABCDu, SDL_ReadLE16(stream.get()));
   // one byte left: the value holds it, the byte not delivered counts as 0
   EXPECT_EQ(0x00EFu, SDL_ReadLE16(stream.get()));
   EXPECT_EQ(0u, SDL_ReadLE32(stream.get()));
}

// the strings decoder reads eight bytes at once as one big-endian value
TEST(StreamLayer, BigEndianSwapOfEightBytes)
{
   const unsigned char bytes[8] = { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF };
   Uint64 value = 0;
   std::memcpy(&value, bytes, sizeof(value));
   EXPECT_EQ(0x0123456789ABCDEFull, SDL_SwapBE64(value));
}

TEST(StreamLayer, FileWrittenAndReadBack)
{
   TempFile temp("values.bin");
   {
      StreamPtr out = Hold(SDL_RWFromFile(temp.path.c_str(), "wb"));
      ASSERT_NE(nullptr, out);
      EXPECT_EQ(1u, SDL_WriteLE32(out.get(), 0xA1B2C3D4));
      EXPECT_EQ(1u, SDL_WriteLE16(out.get(), 0x0D0A)); // CR LF bytes stay as they are
      EXPECT_EQ(3u, SDL_RWwrite(out.get(), "xyz", 1, 3));
   }

   StreamPtr in = Hold(SDL_RWFromFile(temp.path.c_str(), "rb"));
   ASSERT_NE(nullptr, in);
   EXPECT_EQ(9, SDL_RWsize(in.get()));
   EXPECT_EQ(0, SDL_RWtell(in.get())); // asking the size keeps the position
   EXPECT_EQ(0xA1B2C3D4u, SDL_ReadLE32(in.get()));
   EXPECT_EQ(0x0D0Au, SDL_ReadLE16(in.get()));
   EXPECT_EQ(7, SDL_RWseek(in.get(), -2, RW_SEEK_END));
   char rest[8] = {};
   EXPECT_EQ(2u, SDL_RWread(in.get(), rest, 1, sizeof(rest)));
   EXPECT_STREQ("yz", rest);
   EXPECT_EQ(0u, SDL_RWread(in.get(), rest, 1, 1));
   EXPECT_EQ(-1, SDL_RWseek(in.get(), -20, RW_SEEK_SET));
}

// A stream over a file the caller opened reads it as the file stands, also
// without the C library's buffer, and leaves it open unless told to close it.
TEST(StreamLayer, StreamOverAnOpenFile)
{
   TempFile temp("open.bin");
   {
      StreamPtr out = Hold(SDL_RWFromFile(temp.path.c_str(), "wb"));
      ASSERT_NE(nullptr, out);
      EXPECT_EQ(10u, SDL_RWwrite(out.get(), "0123456789", 1, 10));
   }

   for (bool buffered : { true, false })
   {
      std::FILE* file = std::fopen(temp.path.c_str(), "rb");
      ASSERT_NE(nullptr, file);
      if (!buffered)
      {
         ASSERT_EQ(0, std::setvbuf(file, nullptr, _IONBF, 0));
      }

      SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
      ASSERT_NE(nullptr, stream);
      EXPECT_EQ(10, SDL_RWsize(stream));
      EXPECT_EQ(6, SDL_RWseek(stream, 6, RW_SEEK_SET));
      char piece[3] = {};
      EXPECT_EQ(2u, SDL_RWread(stream, piece, 1, 2));
      EXPECT_STREQ("67", piece) << buffered;
      EXPECT_EQ(0, SDL_RWclose(stream));

      // still open: the caller reads on and closes it
      EXPECT_EQ(0, std::fseek(file, 1, SEEK_SET));
      EXPECT_EQ('1', std::fgetc(file)) << buffered;
      EXPECT_EQ(0, std::fclose(file));
   }

   // told to close it, closing the stream closes the file
   std::FILE* file = std::fopen(temp.path.c_str(), "rb");
   ASSERT_NE(nullptr, file);
   SDL_RWops* owning = SDL_RWFromFP(file, SDL_TRUE);
   ASSERT_NE(nullptr, owning);
   EXPECT_EQ(10, SDL_RWsize(owning));
   EXPECT_EQ(0, SDL_RWclose(owning));
}

TEST(StreamLayer, MissingFileGivesNullAndNamesIt)
{
   TempFile temp("missing.bin");
   SDL_ClearError();
   EXPECT_EQ(nullptr, SDL_RWFromFile(temp.path.c_str(), "rb"));
   EXPECT_NE(std::string::npos, std::string(SDL_GetError()).find(temp.path));
}

TEST(StreamLayer, ErrorTextIsFormatted)
{
   EXPECT_EQ(-1, SDL_SetError("member %s: %d bytes", "cnv.ark", 42));
   EXPECT_STREQ("member cnv.ark: 42 bytes", SDL_GetError());
   SDL_ClearError();
   EXPECT_STREQ("", SDL_GetError());
}

namespace
{
   // a stream of the program's own: counts bytes up from 0 without end
   Sint64 SDLCALL CountingSize(SDL_RWops*) { return -1; }
   Sint64 SDLCALL CountingSeek(SDL_RWops* context, Sint64 offset, int whence)
   {
      Sint64& position = *static_cast<Sint64*>(context->hidden.unknown.data1);
      return position = whence == RW_SEEK_CUR ? position + offset : offset;
   }
   size_t SDLCALL CountingRead(SDL_RWops* context, void* ptr, size_t size, size_t maxnum)
   {
      Sint64& position = *static_cast<Sint64*>(context->hidden.unknown.data1);
      Uint8* bytes = static_cast<Uint8*>(ptr);
      for (size_t index = 0; index < size * maxnum; ++index)
         bytes[index] = static_cast<Uint8>(position++);
      return maxnum;
   }
   size_t SDLCALL CountingWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }
   int SDLCALL CountingClose(SDL_RWops* context)
   {
      SDL_FreeRW(context);
      return 0;
   }
}

TEST(StreamLayer, CallbacksOfOurOwn)
{
   Sint64 position = 0;
   SDL_RWops* rwops = SDL_AllocRW();
   ASSERT_NE(nullptr, rwops);
   rwops->type = SDL_RWOPS_UNKNOWN;
   rwops->size = CountingSize;
   rwops->seek = CountingSeek;
   rwops->read = CountingRead;
   rwops->write = CountingWrite;
   rwops->close = CountingClose;
   rwops->hidden.unknown.data1 = &position;
   StreamPtr stream = Hold(rwops);

   EXPECT_EQ(-1, SDL_RWsize(stream.get()));
   EXPECT_EQ(0x100, SDL_RWseek(stream.get(), 0x100, RW_SEEK_SET));
   EXPECT_EQ(0x0100u, SDL_ReadLE16(stream.get())); // the bytes 0x00 and 0x01
   EXPECT_EQ(0x102, SDL_RWtell(stream.get()));
}
