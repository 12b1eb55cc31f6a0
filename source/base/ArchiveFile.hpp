#pragma once

#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <vector>

namespace Base
{
   /// Container file (.ark) of the game's resources, in the plain form (first
   /// game and demo: member offsets only) or the extended form (second game:
   /// offsets, flags and sizes; members may be compressed). Hands out one
   /// member at a time as the game reads it, or every member as it is stored,
   /// for a writer that copies members unchanged.
   class ArchiveFile
   {
   public:
      /// reads the whole header from the stream's current position
      ArchiveFile(SDL_RWopsPtr rwops, bool isUw2Archive);

      /// the member count of the header, also when the data holds fewer
      unsigned int GetNumFiles() const { return m_numFiles; }

      bool IsAvailable(unsigned int index) const;

      /// plain form: the archive stream itself, positioned at the member's first
      /// byte; extended form: a memory file with the (decoded) member bytes
      File GetFile(unsigned int index);

      /// a member as the archive stores it
      struct StoredMember
      {
         bool present = false;        ///< false: an empty slot (offset 0)
         std::vector<Uint8> bytes;    ///< as stored: compressed where the flags say so
         bool compressed = false;     ///< extended form: flag bit 1
         bool extraFlag = false;      ///< extended form: flag bit 2
         Uint32 reservedSize = 0;     ///< extended form
      };

      /// the extended form's word after the member count, which the game skips
      Uint32 GetHeaderWord() const { return m_headerWord; }

      /// Every member as stored, in the header's order. A member of the plain
      /// form runs from its offset to the next member's offset or the
      /// archive's end. The game reads a damaged archive as far as its data
      /// goes; a copy must be whole: throws Exception "damaged archive: ..."
      /// when the header runs past the archive's end, or a member lies
      /// outside it or runs past its end.
      std::vector<StoredMember> ReadStoredMembers();

   private:
      /// what the extended form stores per member besides the offset
      struct ArchiveEntry
      {
         Uint32 m_flags = 0;
         Uint32 m_dataSize = 0;
         Uint32 m_reservedSize = 0;
         bool IsCompressed() const { return (m_flags & 2) != 0; }
      };

      /// throws for a header the data does not hold whole, or a member whose
      /// bytes lie outside the archive
      void CheckWhole();

      File m_file;
      unsigned int m_numFiles = 0;
      /// where the header starts and ends in the stream, and the stream's length
      long m_headerStart = 0;
      size_t m_headerEnd = 0;
      long m_length = -1;
      Uint32 m_headerWord = 0;
      /// the offsets the header's data holds: a header whose count claims more
      /// members than it has data for keeps only these, the rest are empty
      std::vector<Uint32> m_offsetList;
      std::vector<ArchiveEntry> m_entryList;
      bool m_isUw2Archive;
   };

} // namespace Base
