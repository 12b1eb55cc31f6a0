#pragma once

#include <SDL_rwops.h>
#include <SDL_stdinc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Base
{
   /// Shared SDL_RWops handle; the last holder closes it.
   using SDL_RWopsPtr = std::shared_ptr<SDL_RWops>;

   /// Wraps a raw handle (which may be null) so that SDL_RWclose runs when
   /// the last holder lets go.
   SDL_RWopsPtr MakeRWopsPtr(SDL_RWops* rwops);

   enum SeekMode
   {
      seekBegin = 0,
      seekCurrent = 1,
      seekEnd = 2, ///< not accepted by Seek
   };

   enum FileOpenMode
   {
      modeRead,
      modeWrite,
   };

   /// Byte stream over a shared SDL_RWops handle with little-endian reads.
   /// Copies share the handle and its position. I/O errors never throw: reads
   /// past the end deliver 0 values.
   class File
   {
   public:
      File() = default;
      File(const char* filename, FileOpenMode mode);
      File(const std::string& filename, FileOpenMode mode);
      explicit File(SDL_RWopsPtr rwops);

      bool IsOpen() const { return m_rwops != nullptr; }

      long FileLength();
      long Tell();
      void Seek(long offset, SeekMode seekMode);

      Uint8 Read8();
      Uint16 Read16();
      Uint32 Read32();
      /// reads up to length bytes; returns the number of bytes read
      size_t ReadBuffer(Uint8* buffer, size_t length);

      /// reads on from the position up to limit bytes or to where the data
      /// ends. The buffer grows with the bytes the stream delivers, in steps
      /// that start small and double, never with a length a header or a zip
      /// directory claims: a damaged file costs no more than it holds.
      std::vector<Uint8> ReadUpTo(size_t limit);

      void Write8(Uint8 value);
      void Write16(Uint16 value);
      void Write32(Uint32 value);
      /// writes up to length bytes; returns the number of bytes written,
      /// fewer when the stream is full or fails
      size_t WriteBuffer(const Uint8* buffer, size_t length);

      /// reads one line; CR is dropped, LF ends the line
      void ReadLine(std::string& line);
      /// writes the text and "\r\n"
      void WriteLine(const std::string& line);

      void Close() { m_rwops.reset(); m_fileLength = -1; }

      SDL_RWopsPtr GetRWops() const { return m_rwops; }

   private:
      SDL_RWopsPtr m_rwops;
      Sint32 m_fileLength = -1;
   };

   /// The bytes of a whole file, read through a File in pieces as long as
   /// the file delivers, so that a file of unknown length (a pipe) reads as
   /// well. Throws FileSystemException "cannot read (the system's reason)"
   /// naming the file when it can't be opened or read.
   std::vector<Uint8> ReadWholeFile(const std::string& path);

   /// The same from an open stream of the C library (standard input), from
   /// its position on; the stream stays open. The exception names it by
   /// 'name'.
   std::vector<Uint8> ReadWholeStream(std::FILE* stream, const std::string& name);

} // namespace Base
