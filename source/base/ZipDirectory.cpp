#include "base/ZipDirectory.hpp"
#include "base/ZipFormat.hpp"

#include <algorithm>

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

   std::string ReadZipDirectory(SDL_RWops* archive, std::vector<ZipEntry>& entries)
   {
      int64_t length = SDL_RWsize(archive);
      if (length < static_cast<int64_t>(c_endRecordSize))
         return "the file is too short for a zip archive";

      // the end record nearest the end, as the archive check searches
      size_t tailSize = static_cast<size_t>(std::min<int64_t>(length, c_maxTailSize));
      uint64_t tailStart = static_cast<uint64_t>(length) - tailSize;
      std::vector<unsigned char> tail(tailSize);
      if (!ReadAt(archive, tailStart, tail.data(), tailSize))
         return "the end of the file can't be read";

      const unsigned char* record = nullptr;
      for (size_t pos = tailSize - c_endRecordSize + 1; pos-- > 0 && record == nullptr;)
      {
         const unsigned char* p = tail.data() + pos;
         if (IsSignature(p, 5, 6))
            record = p;
      }
      if (record == nullptr)
         return "no end of central directory record found";

      size_t count = Get16(record + 10);
      size_t directorySize = Get32(record + 12);
      uint64_t directoryOffset = Get32(record + 16);
      std::vector<unsigned char> directory(directorySize);
      if (directorySize > 0 && !ReadAt(archive, directoryOffset, directory.data(), directorySize))
         return "the central directory can't be read";

      size_t pos = 0;
      for (size_t index = 0; index < count; ++index)
      {
         // the archive check has bounded these; a changed file is caught here
         if (directorySize - pos < c_centralEntrySize)
            return "a central directory entry lies outside the central directory";
         const unsigned char* header = directory.data() + pos;
         size_t nameLength = Get16(header + 28);
         size_t entryLength = c_centralEntrySize + nameLength + Get16(header + 30) + Get16(header + 32);
         if (entryLength > directorySize - pos)
            return "a central directory entry lies outside the central directory";

         const char* name = reinterpret_cast<const char*>(header + c_centralEntrySize);
         ZipEntry entry;
         entry.name.assign(name, std::find(name, name + nameLength, '\0'));
         entry.flags = Get16(header + 8);
         entry.method = Get16(header + 10);
         entry.compressedSize = Get32(header + 20);
         entry.uncompressedSize = Get32(header + 24);
         entry.localOffset = Get32(header + 42);
         entries.push_back(std::move(entry));
         pos += entryLength;
      }
      return std::string();
   }

   std::string FindZipMemberData(SDL_RWops* archive, const ZipEntry& entry, uint64_t& dataOffset)
   {
      unsigned char header[c_localHeaderSize];
      if (!ReadAt(archive, entry.localOffset, header, sizeof(header)))
         return "the member's local header can't be read";
      if (!IsSignature(header, 3, 4))
         return "the member's local header has a wrong signature";

      dataOffset = entry.localOffset + c_localHeaderSize + Get16(header + 26) + Get16(header + 28);
      return std::string();
   }

} // namespace Base
