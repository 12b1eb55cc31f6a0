#pragma once

#include <SDL_rwops.h>

#include <cstdint>
#include <string>

namespace Base
{
   /// One member of a zip archive as its central directory entry and local
   /// header describe it.
   struct ZipEntry
   {
      std::string name;          ///< as stored, up to a first NUL character
      unsigned int method;       ///< 0 stored, 8 deflated, others unsupported
      unsigned int flags;        ///< bit 0: encrypted
      uint64_t compressedSize;   ///< the claim of the directory entry
      uint64_t uncompressedSize; ///< the claim of the directory entry
      uint64_t localOffset;      ///< where the member's local header starts
   };

   /// Finds where the data of an entry starts, after its local header; checks
   /// the header's signature. Returns the empty text on success, else the
   /// reason.
   std::string FindZipMemberData(SDL_RWops* archive, const ZipEntry& entry, uint64_t& dataOffset);

} // namespace Base
