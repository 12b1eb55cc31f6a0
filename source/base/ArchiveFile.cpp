#include "base/ArchiveFile.hpp"
#include "base/Assert.hpp"
#include "base/Uw2Decode.hpp"

namespace Base
{
   ArchiveFile::ArchiveFile(SDL_RWopsPtr rwops, bool isUw2Archive)
      : m_file(rwops),
      m_isUw2Archive(isUw2Archive)
   {
      // a header shorter than its count reads as zeros: those members are empty
      Uint16 numFiles = m_file.Read16();

      if (m_isUw2Archive)
         m_file.Read32(); // unused word

      m_offsetList.resize(numFiles);
      for (Uint32& offset : m_offsetList)
         offset = m_file.Read32();

      if (!m_isUw2Archive)
         return;

      // the extended form stores its tables array after array
      m_entryList.resize(numFiles);
      for (ArchiveEntry& entry : m_entryList)
      {
         Uint32 flags = m_file.Read32();
         entry.m_compressed = (flags & 2) != 0;
         entry.m_extraFlag = (flags & 4) != 0;
      }

      for (ArchiveEntry& entry : m_entryList)
         entry.m_dataSize = m_file.Read32();

      for (ArchiveEntry& entry : m_entryList)
         entry.m_reservedSize = m_file.Read32();
   }

   bool ArchiveFile::IsAvailable(unsigned int index) const
   {
      GxAssert(index < GetNumFiles());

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
      return Uw2Decode(m_file, entry.m_compressed, entry.m_dataSize);
   }

} // namespace Base
