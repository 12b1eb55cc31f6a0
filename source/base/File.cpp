/*
 * File wraps a shared SDL_RWops handle: most members assert that the handle is set, then forward
 * to SDL's read, write, seek and tell calls, with multi-byte values in little-endian order.
 * FileLength measures by seeking to the end and back, and caches the result until Close. ReadUpTo
 * and ReadLine build on ReadBuffer and Read8, and stop when the stream stops delivering or moving,
 * not only at its length. ReadWholeFile and ReadWholeStream wrap a C stream in a File and turn
 * open or read errors into FileSystemException.
 */
#include "base/File.hpp"
#include "base/Assert.hpp"
#include "base/Exception.hpp"

#include <SDL_endian.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace Base
{
   namespace
   {
      // The system's text for errorNumber becomes the why, so the message reads "cannot read
      // (reason)".
      [[noreturn]] void CannotRead(const std::string& name, int errorNumber)
      {
         throw FileSystemException("cannot read", std::strerror(errorNumber), name, errorNumber);
      }

      // Deleter for ReadWholeFile's unique_ptr, so the C stream is closed on every exit, including
      // a throw from CannotRead.
      struct StreamCloser
      {
         void operator()(std::FILE* stream) const { std::fclose(stream); }
      };
   }

   SDL_RWopsPtr MakeRWopsPtr(SDL_RWops* rwops)
   {
      // A null handle stays an empty pointer, so SDL_RWclose never sees null and IsOpen reports
      // false.
      if (rwops == nullptr)
         return SDL_RWopsPtr();

      // Closes the handle once, when the last File sharing it lets go.
      return SDL_RWopsPtr(rwops, [](SDL_RWops* handle) { SDL_RWclose(handle); });
   }

   // A null name becomes the empty string, which the delegated constructor's GxAssert rejects.
   File::File(const char* filename, FileOpenMode mode)
      : File(std::string(filename != nullptr ? filename : ""), mode)
   {
   }

   File::File(const std::string& filename, FileOpenMode mode)
   {
      GxAssert(!filename.empty());
      // A failed open leaves m_rwops empty instead of throwing; callers check IsOpen.
      m_rwops = MakeRWopsPtr(SDL_RWFromFile(filename.c_str(), mode == modeRead ? "rb" : "wb"));
   }

   File::File(SDL_RWopsPtr rwops)
   {
      GxAssert(rwops.get() != NULL);
      m_rwops = std::move(rwops);
   }

   long File::FileLength()
   {
      GxAssert(m_rwops.get() != NULL);
      if (m_fileLength != -1)
         return m_fileLength;

      Sint64 position = SDL_RWtell(m_rwops.get());
      Sint64 end = SDL_RWseek(m_rwops.get(), 0, RW_SEEK_END);
      // A stream that cannot seek to its end reports -1 and caches nothing, so every call tries
      // again.
      if (end < 0)
         return -1;

      // Restores the caller's position, so measuring the length doesn't disturb reading.
      SDL_RWseek(m_rwops.get(), position, RW_SEEK_SET);
      m_fileLength = static_cast<Sint32>(end);
      return m_fileLength;
   }

   long File::Tell()
   {
      GxAssert(m_rwops.get() != NULL);
      return static_cast<long>(SDL_RWtell(m_rwops.get()));
   }

   void File::Seek(long offset, SeekMode seekMode)
   {
      GxAssert(m_rwops.get() != NULL);
      // seekEnd fails this check and throws AssertionFailure.
      GxAssert(seekMode == seekBegin || seekMode == seekCurrent);
      SDL_RWseek(m_rwops.get(), offset, seekMode == seekBegin ? RW_SEEK_SET : RW_SEEK_CUR);
   }

   Uint8 File::Read8()
   {
      GxAssert(m_rwops.get() != NULL);
      Uint8 value = 0;
      // A short read yields 0 instead of an error, as the class promises for reads past the end.
      if (SDL_RWread(m_rwops.get(), &value, 1, 1) != 1)
         return 0;
      return value;
   }

   Uint16 File::Read16()
   {
      GxAssert(m_rwops.get() != NULL);
      return SDL_ReadLE16(m_rwops.get());
   }

   Uint32 File::Read32()
   {
      GxAssert(m_rwops.get() != NULL);
      return SDL_ReadLE32(m_rwops.get());
   }

   size_t File::ReadBuffer(Uint8* buffer, size_t length)
   {
      GxAssert(m_rwops.get() != NULL);
      if (length == 0)
         return 0;
      return SDL_RWread(m_rwops.get(), buffer, 1, length);
   }

   std::vector<Uint8> File::ReadUpTo(size_t limit)
   {
      // With limit 10000: a chunk of 4096, then 5904 (what is left, under the doubled step 8192).
      // Steps double up to 64 KiB, so memory grows with what the stream delivers.
      const size_t c_largestStep = 64 * 1024;
      std::vector<Uint8> data;
      size_t step = 4 * 1024;
      while (data.size() < limit)
      {
         size_t chunk = std::min(step, limit - data.size());
         step = std::min(step * 2, c_largestStep);
         size_t filled = data.size();
         data.resize(filled + chunk);
         size_t got = ReadBuffer(data.data() + filled, chunk);
         // Shrinks to the bytes really read, so a short read leaves no zero padding, and a short
         // chunk ends the loop.
         data.resize(filled + got);
         if (got < chunk)
            break;
      }
      return data;
   }

   void File::Write8(Uint8 value)
   {
      GxAssert(m_rwops.get() != NULL);
      SDL_RWwrite(m_rwops.get(), &value, 1, 1);
   }

   void File::Write16(Uint16 value)
   {
      GxAssert(m_rwops.get() != NULL);
      SDL_WriteLE16(m_rwops.get(), value);
   }

   void File::Write32(Uint32 value)
   {
      GxAssert(m_rwops.get() != NULL);
      SDL_WriteLE32(m_rwops.get(), value);
   }

   size_t File::WriteBuffer(const Uint8* buffer, size_t length)
   {
      GxAssert(m_rwops.get() != NULL);
      if (length == 0)
         return 0;
      // SDL may write fewer bytes than asked; WriteLine ignores the count, while ConfigFile's
      // stream Rewrite compares it.
      return SDL_RWwrite(m_rwops.get(), buffer, 1, length);
   }

   void File::ReadLine(std::string& line)
   {
      GxAssert(m_rwops.get() != NULL);
      line.clear();

      // a stream whose data ends before its length (a zip member whose
      // directory claims more than it holds) stops moving: the line ends there
      long length = FileLength();
      long position = Tell();
      // Reports whether Tell advanced, so a stream that stops delivering ends the line instead of
      // looping on the zeros Read8 returns.
      auto readNext = [this, &position](char& ch)
      {
         ch = static_cast<char>(Read8());
         long next = Tell();
         bool moved = next > position;
         position = next;
         return moved;
      };

      while (position < length)
      {
         char ch = 0;
         if (!readNext(ch))
            break;

         // a carriage return is dropped; the character after it takes its place
         if (ch == 13)
         {
            // "ab\r\n" gives "ab", "a\rb" also gives "ab", and a CR as the last byte ends the
            // line.
            if (position >= length || !readNext(ch))
               break;
         }

         // The LF is consumed, so the next call starts after it.
         if (ch == 10)
            break;

         line += ch;
      }
   }

   void File::WriteLine(const std::string& line)
   {
      WriteBuffer(reinterpret_cast<const Uint8*>(line.data()), line.size());
      WriteBuffer(reinterpret_cast<const Uint8*>("\r\n"), 2);
   }

   std::vector<Uint8> ReadWholeFile(const std::string& path)
   {
      std::unique_ptr<std::FILE, StreamCloser> stream(std::fopen(path.c_str(), "rb"));
      if (stream == nullptr)
         CannotRead(path, errno);
      return ReadWholeStream(stream.get(), path);
   }

   std::vector<Uint8> ReadWholeStream(std::FILE* stream, const std::string& name)
   {
      // SDL_FALSE keeps the C stream open when the RWops closes; its owner closes it.
      SDL_RWopsPtr rwops = MakeRWopsPtr(SDL_RWFromFP(stream, SDL_FALSE));
      // A null from SDL_RWFromFP counts as an allocation failure.
      if (rwops == nullptr)
         throw std::bad_alloc();

      // the stream's error tells a read that failed from one at the end
      std::vector<Uint8> bytes = File(rwops).ReadUpTo(SIZE_MAX);
      // Both a read error and the end of the file make ReadUpTo stop short; only the stream's
      // error flag tells them apart.
      if (std::ferror(stream))
         CannotRead(name, errno);
      return bytes;
   }

} // namespace Base
