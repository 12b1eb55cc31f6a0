/*
 * Finds where a zip member's data begins: reads the local header at the offset its directory entry
 * gives, checks the signature, and skips the header's name and extra fields. ReadAt fails on an
 * offset past the signed range or on a short read.
 */
#include "base/ZipDirectory.hpp"
#include "base/ZipFormat.hpp"

namespace Base
{
   namespace
   {
      using namespace ZipFormat;

      bool ReadAt(SDL_RWops* file, uint64_t offset, unsigned char* buffer, size_t size)
      {
         if (offset > static_cast<uint64_t>(INT64_MAX))
            return false;
         Sint64 target = static_cast<Sint64>(offset);
         return SDL_RWseek(file, target, RW_SEEK_SET) == target && SDL_RWread(file, buffer, 1, size) == size;
      }
   }

   std::string FindZipMemberData(SDL_RWops* archive, const ZipEntry& entry, uint64_t& dataOffset)
   {
      unsigned char header[c_localHeaderSize];
      if (!ReadAt(archive, entry.localOffset, header, sizeof(header)))
         return "the member's local header can't be read";
      if (!IsSignature(header, 3, 4))
         return "the member's local header has a wrong signature";

      // Uses the local header's own name and extra lengths, which may differ from the directory
      // entry's; e.g. offset 100, name 8, extra 4 gives 142.
      dataOffset = entry.localOffset + c_localHeaderSize + Get16(header + 26) + Get16(header + 28);
      return std::string();
   }

} // namespace Base
