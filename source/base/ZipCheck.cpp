#include "base/ZipCheck.hpp"
#include "base/ZipFormat.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Base
{
   namespace
   {
      using namespace ZipFormat;

      /// Checks one end record candidate found at recordPos. The central
      /// directory is read from the file through readAt.
      template <typename ReadAt>
      std::string CheckEndRecord(uint64_t recordPos,
         const unsigned char* record, ReadAt readAt)
      {
         uint16_t thisDisk = Get16(record + 4);
         uint16_t directoryDisk = Get16(record + 6);
         uint16_t entriesOnDisk = Get16(record + 8);
         uint16_t entries = Get16(record + 10);
         uint32_t directorySize = Get32(record + 12);
         uint32_t directoryOffset = Get32(record + 16);

         if (thisDisk != 0 || directoryDisk != 0 || entriesOnDisk != entries)
            return "multi-part zip archives are not supported";

         if (entries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
            return "zip64 archives are not supported";

         if (static_cast<uint64_t>(directoryOffset) + directorySize != recordPos)
            return "the central directory doesn't end where the end record starts";

         if (static_cast<uint64_t>(entries) * c_centralEntrySize > directorySize)
            return "the central directory is too small for its entries";

         std::vector<unsigned char> directory(directorySize);
         if (directorySize > 0 && !readAt(directoryOffset, directory.data(), directorySize))
            return "the central directory can't be read";

         size_t pos = 0;
         for (unsigned int entry = 0; entry < entries; ++entry)
         {
            if (directorySize - pos < c_centralEntrySize)
               return "a central directory entry lies outside the central directory";

            const unsigned char* header = directory.data() + pos;
            if (!IsSignature(header, 1, 2))
               return "a central directory entry has a wrong signature";

            uint32_t compressedSize = Get32(header + 20);
            size_t nameLength = Get16(header + 28);
            size_t extraLength = Get16(header + 30);
            size_t commentLength = Get16(header + 32);
            uint32_t localOffset = Get32(header + 42);

            size_t entryLength = c_centralEntrySize + nameLength + extraLength + commentLength;
            if (entryLength > directorySize - pos)
               return "a central directory entry lies outside the central directory";

            if (nameLength == 0)
               return "a central directory entry has no name";

            // the member's local header and its data come before the directory
            if (static_cast<uint64_t>(localOffset) + c_localHeaderSize + compressedSize > directoryOffset)
               return "a member's data lies outside the archive";

            pos += entryLength;
         }

         return std::string();
      }

      template <typename ReadAt>
      std::string CheckArchive(uint64_t fileLength, ReadAt readAt)
      {
         if (fileLength < c_endRecordSize)
            return "the file is too short for a zip archive";

         size_t tailSize = static_cast<size_t>(std::min<uint64_t>(fileLength, c_maxTailSize));
         uint64_t tailStart = fileLength - tailSize;
         std::vector<unsigned char> tail(tailSize);
         if (!readAt(tailStart, tail.data(), tailSize))
            return "the end of the file can't be read";

         // every candidate that a zip reader searching backwards might take
         // must be sound: a comment that hides a second end record is refused
         bool found = false;
         for (size_t pos = tailSize - c_endRecordSize + 1; pos-- > 0;)
         {
            const unsigned char* p = tail.data() + pos;
            if (IsSignature(p, 6, 6) || IsSignature(p, 6, 7))
               return "zip64 archives are not supported";

            if (!IsSignature(p, 5, 6))
               continue;

            std::string reason = CheckEndRecord(tailStart + pos, p, readAt);
            if (!reason.empty())
               return reason;
            found = true;
         }

         if (!found)
            return "no end of central directory record found";

         return std::string();
      }
   }

   std::string CheckZipArchiveData(const unsigned char* data, size_t length)
   {
      auto readAt = [data, length](uint64_t offset, unsigned char* buffer, size_t size)
      {
         if (offset > length || size > length - offset)
            return false;
         std::copy(data + offset, data + offset + size, buffer);
         return true;
      };
      return CheckArchive(length, readAt);
   }

   std::string CheckZipArchive(const std::string& archivePath)
   {
      SDL_RWops* archive = SDL_RWFromFile(archivePath.c_str(), "rb");
      if (archive == nullptr)
         return "the file can't be opened";

      std::string reason = CheckZipArchiveStream(archive);
      SDL_RWclose(archive);
      return reason;
   }

   std::string CheckZipArchiveStream(SDL_RWops* archive)
   {
      Sint64 length = SDL_RWsize(archive);
      if (length < 0)
         return "the file can't be read";

      auto readAt = [archive](uint64_t offset, unsigned char* buffer, size_t size)
      {
         Sint64 target = static_cast<Sint64>(offset);
         return SDL_RWseek(archive, target, RW_SEEK_SET) == target &&
            SDL_RWread(archive, buffer, 1, size) == size;
      };
      return CheckArchive(static_cast<uint64_t>(length), readAt);
   }

} // namespace Base
