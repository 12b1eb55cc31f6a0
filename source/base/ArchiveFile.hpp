#pragma once

#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <vector>

namespace Base
{
   /// Container file (.ark) of the game's resources, in the plain form (first
   /// game and demo: member offsets only) or the extended form (second game:
   /// offsets, flags and sizes; members may be compressed). Hands out one member
   /// at a time.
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

   private:
      /// what the extended form stores per member besides the offset
      struct ArchiveEntry
      {
         Uint32 m_dataSize = 0;
         Uint32 m_reservedSize = 0;
         bool m_compressed = false;
         bool m_extraFlag = false;
      };

      File m_file;
      unsigned int m_numFiles = 0;
      /// the offsets the header's data holds: a header whose count claims more
      /// members than it has data for keeps only these, the rest are empty
      std::vector<Uint32> m_offsetList;
      std::vector<ArchiveEntry> m_entryList;
      bool m_isUw2Archive;
   };

} // namespace Base
