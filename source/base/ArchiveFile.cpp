#include "base/ArchiveFile.hpp"
#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace Base
{
   namespace
   {
      /// a little-endian word of the header; the bytes beyond what the stream
      /// delivered read as 0, as they do from a stream read past its end
      Uint32 Get32(const std::vector<Uint8>& bytes, size_t position)
      {
         Uint32 value = 0;
         for (size_t index = 0; index < 4 && position + index < bytes.size(); index++)
            value |= static_cast<Uint32>(bytes[position + index]) << (8 * index);
         return value;
      }

      [[noreturn]] void ThrowDamaged(const std::string& what)
      {
         throw Exception("damaged archive: " + what);
      }

      std::string MemberText(size_t index)
      {
         return "member " + std::to_string(index);
      }
   }

   ArchiveFile::ArchiveFile(SDL_RWopsPtr rwops, bool isUw2Archive)
      : m_file(rwops),
      m_isUw2Archive(isUw2Archive)
   {
      m_length = m_file.FileLength();
      m_headerStart = m_file.Tell();
      Uint16 numFiles = m_file.Read16();

      // the rest of the header in one read: the unused word of the extended
      // form, then the tables array after array (offsets, flags, data sizes,
      // reserved sizes). The read is bounded by what the stream holds past
      // the count, so a count the data cannot back costs no reading. A
      // header shorter than its count reads as zeros, as reads past the end
      // give: those members are empty.
      const size_t numEntries = numFiles;
      const size_t tablesStart = m_isUw2Archive ? 4 : 0;
      const size_t headerSize = tablesStart + numEntries * (m_isUw2Archive ? 16 : 4);
      m_headerEnd = static_cast<size_t>(std::max(0L, m_headerStart)) + 2 + headerSize;
      size_t wanted = headerSize;
      long position = m_file.Tell();
      if (m_length >= 0 && position >= 0)
         wanted = std::min(headerSize, static_cast<size_t>(std::max(0L, m_length - position)));
      std::vector<Uint8> header(wanted);
      header.resize(m_file.ReadBuffer(header.data(), wanted));

      // only the members whose offset the data holds (at least in part) are
      // kept; the offsets of the others read as 0, which makes them empty
      m_numFiles = numFiles;
      size_t delivered = header.size() > tablesStart ? header.size() - tablesStart : 0;
      const size_t numKept = std::min(numEntries, (delivered + 3) / 4);
      m_offsetList.resize(numKept);
      for (size_t index = 0; index < numKept; index++)
         m_offsetList[index] = Get32(header, tablesStart + 4 * index);

      if (!m_isUw2Archive)
         return;

      m_headerWord = Get32(header, 0);
      m_entryList.resize(numKept);
      const size_t flagsStart = tablesStart + 4 * numEntries;
      const size_t sizesStart = flagsStart + 4 * numEntries;
      const size_t reservedStart = sizesStart + 4 * numEntries;
      for (size_t index = 0; index < numKept; index++)
      {
         ArchiveEntry& entry = m_entryList[index];
         entry.m_flags = Get32(header, flagsStart + 4 * index);
         entry.m_dataSize = Get32(header, sizesStart + 4 * index);
         entry.m_reservedSize = Get32(header, reservedStart + 4 * index);
      }
   }

   bool ArchiveFile::IsAvailable(unsigned int index) const
   {
      GxAssert(index < GetNumFiles());

      if (index >= m_offsetList.size())
         return false;

      if (m_isUw2Archive)
         return m_offsetList[index] != 0 && m_entryList[index].m_dataSize != 0;

      return m_offsetList[index] != 0;
   }

   File ArchiveFile::GetFile(unsigned int index)
   {
      GxAssert(index < GetNumFiles());
      GxAssert(true == IsAvailable(index));

      m_file.Seek(static_cast<long>(m_offsetList[index]), seekBegin);

      if (!m_isUw2Archive)
         return m_file;

      const ArchiveEntry& entry = m_entryList[index];
      return Uw2Decode(m_file, entry.IsCompressed(), entry.m_dataSize);
   }

   void ArchiveFile::CheckWhole()
   {
      if (m_length < 0 || m_length - m_headerStart < 2)
         ThrowDamaged("shorter than its member count");
      const size_t length = static_cast<size_t>(m_length);
      if (length < m_headerEnd)
         ThrowDamaged("its header of " + std::to_string(m_numFiles) + " members runs past its end");

      // a whole header holds every offset
      for (size_t index = 0; index < m_offsetList.size(); ++index)
      {
         const Uint32 offset = m_offsetList[index];
         if (offset != 0 && (offset < m_headerEnd || offset > length))
            ThrowDamaged(MemberText(index) + " lies outside the archive");
      }

      for (size_t index = 0; index < m_entryList.size(); ++index)
      {
         const Uint32 offset = m_offsetList[index];
         if (offset != 0 && m_entryList[index].m_dataSize > length - offset)
            ThrowDamaged(MemberText(index) + " runs past the archive's end");
      }
   }

   std::vector<ArchiveFile::StoredMember> ArchiveFile::ReadStoredMembers()
   {
      CheckWhole();

      // the plain form stores no sizes: a member ends where the next one starts
      std::vector<Uint32> starts(m_offsetList);
      starts.push_back(static_cast<Uint32>(m_length));
      std::sort(starts.begin(), starts.end());

      std::vector<StoredMember> members(m_offsetList.size());
      for (size_t index = 0; index < m_offsetList.size(); ++index)
      {
         const Uint32 offset = m_offsetList[index];
         StoredMember& member = members[index];
         if (offset == 0)
            continue;

         member.present = true;
         Uint32 end = offset;
         if (m_isUw2Archive)
         {
            const ArchiveEntry& entry = m_entryList[index];
            member.compressed = entry.IsCompressed();
            member.extraFlag = (entry.m_flags & 4) != 0;
            member.reservedSize = entry.m_reservedSize;
            end = offset + entry.m_dataSize;
         }
         else
         {
            auto next = std::upper_bound(starts.begin(), starts.end(), offset);
            end = next == starts.end() ? offset : *next;
         }

         member.bytes.resize(end - offset);
         m_file.Seek(static_cast<long>(offset), seekBegin);
         if (m_file.ReadBuffer(member.bytes.data(), member.bytes.size()) != member.bytes.size())
            ThrowDamaged(MemberText(index) + " can't be read whole");
      }
      return members;
   }

} // namespace Base
