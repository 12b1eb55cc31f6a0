#include "base/ZipCheck.hpp"
#include "base/UnbufferedFile.hpp"
#include "base/ZipFormat.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Base
{
   namespace
   {
      using namespace ZipFormat;

      /// The last bytes of the file, where the end record and its comment
      /// lie; often the central directory too.
      struct Tail
      {
         uint64_t start = 0;
         std::vector<unsigned char> bytes;

         /// the bytes at offset when the tail holds all size of them, else null
         const unsigned char* Holding(uint64_t offset, size_t size) const
         {
            return offset >= start && size <= bytes.size() && offset - start <= bytes.size() - size ?
               bytes.data() + (offset - start) : nullptr;
         }
      };

      ZipEntry EntryOf(const unsigned char* header)
      {
         const char* name = reinterpret_cast<const char*>(header + c_centralEntrySize);
         ZipEntry entry;
         entry.name.assign(name, std::find(name, name + Get16(header + 28), '\0'));
         entry.flags = Get16(header + 8);
         entry.method = Get16(header + 10);
         entry.compressedSize = Get32(header + 20);
         entry.uncompressedSize = Get32(header + 24);
         entry.localOffset = Get32(header + 42);
         return entry;
      }

      /// Checks one end record candidate found at recordPos. A central
      /// directory that the tail doesn't hold is read from the file through
      /// readAt. With 'entries' given, the directory's entries are added to
      /// it.
      template <typename ReadAt>
      std::string CheckEndRecord(uint64_t recordPos, const unsigned char* record, const Tail& tail,
         ReadAt readAt, std::vector<ZipEntry>* entries)
      {
         uint16_t thisDisk = Get16(record + 4);
         uint16_t directoryDisk = Get16(record + 6);
         uint16_t entriesOnDisk = Get16(record + 8);
         uint16_t entryCount = Get16(record + 10);
         uint32_t directorySize = Get32(record + 12);
         uint32_t directoryOffset = Get32(record + 16);

         if (thisDisk != 0 || directoryDisk != 0 || entriesOnDisk != entryCount)
            return "multi-part zip archives are not supported";

         if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
            return "zip64 archives are not supported";

         if (static_cast<uint64_t>(directoryOffset) + directorySize != recordPos)
            return "the central directory doesn't end where the end record starts";

         if (static_cast<uint64_t>(entryCount) * c_centralEntrySize > directorySize)
            return "the central directory is too small for its entries";

         // the directory ends where the record starts, so the tail holds it
         // unless it begins before the tail does
         std::vector<unsigned char> readDirectory;
         const unsigned char* directory = tail.Holding(directoryOffset, directorySize);
         if (directory == nullptr)
         {
            readDirectory.resize(directorySize);
            if (!readAt(directoryOffset, readDirectory.data(), directorySize))
               return "the central directory can't be read";
            directory = readDirectory.data();
         }

         size_t pos = 0;
         for (unsigned int entry = 0; entry < entryCount; ++entry)
         {
            if (directorySize - pos < c_centralEntrySize)
               return "a central directory entry lies outside the central directory";

            const unsigned char* header = directory + pos;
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

            if (entries != nullptr)
               entries->push_back(EntryOf(header));
            pos += entryLength;
         }

         return std::string();
      }

      /// Checks the archive; with 'entries' given, adds the entries of the
      /// directory that a reader takes, that of the end record nearest the
      /// end. The file's end is read once, and its directory once.
      template <typename ReadAt>
      std::string CheckArchive(uint64_t fileLength, ReadAt readAt, std::vector<ZipEntry>* entries)
      {
         if (fileLength < c_endRecordSize)
            return "the file is too short for a zip archive";

         Tail tail;
         size_t tailSize = static_cast<size_t>(std::min<uint64_t>(fileLength, c_maxTailSize));
         tail.start = fileLength - tailSize;
         tail.bytes.resize(tailSize);
         if (!readAt(tail.start, tail.bytes.data(), tailSize))
            return "the end of the file can't be read";

         // every candidate that a zip reader searching backwards might take
         // must be sound: a comment that hides a second end record is refused
         bool found = false;
         for (size_t pos = tailSize - c_endRecordSize + 1; pos-- > 0;)
         {
            const unsigned char* p = tail.bytes.data() + pos;
            if (IsSignature(p, 6, 6) || IsSignature(p, 6, 7))
               return "zip64 archives are not supported";

            if (!IsSignature(p, 5, 6))
               continue;

            std::string reason = CheckEndRecord(tail.start + pos, p, tail, readAt, found ? nullptr : entries);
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
      return CheckArchive(length, readAt, nullptr);
   }

   std::string CheckZipArchive(const std::string& archivePath)
   {
      SDL_RWops* archive = OpenUnbufferedFile(archivePath);
      if (archive == nullptr)
         return "the file can't be opened";

      std::string reason = CheckZipArchiveStream(archive);
      SDL_RWclose(archive);
      return reason;
   }

   std::string CheckZipArchiveStream(SDL_RWops* archive, std::vector<ZipEntry>* entries)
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
      if (entries != nullptr)
         entries->clear();
      std::string reason = CheckArchive(static_cast<uint64_t>(length), readAt, entries);
      // a later candidate's fault leaves no half-read directory behind
      if (!reason.empty() && entries != nullptr)
         entries->clear();
      return reason;
   }

} // namespace Base
