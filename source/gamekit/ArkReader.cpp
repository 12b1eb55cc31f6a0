/*
 * Turns archive bytes into an ArkWriter that can write them back, and gives a member's bytes in
 * readable form. ReadArk lets Base::ArchiveFile parse the bytes and marks every present member
 * m_storedAsIs, so ArkWriter::Write copies it without compressing it again; MemberBytes decodes
 * such a member when its compressed flag is set.
 */
#include "gamekit/ArkReader.hpp"
#include "base/ArchiveFile.hpp"
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"

#include <utility>

namespace GameKit
{
   ArkWriter ReadArk(std::vector<Uint8> bytes, bool extendedForm)
   {
      Base::ArchiveFile reader(Base::MakeOwnedMemoryFile(std::move(bytes)).GetRWops(), extendedForm);

      ArkWriter archive(extendedForm);
      if (extendedForm)
         archive.SetHeaderWord(reader.GetHeaderWord());

      for (Base::ArchiveFile::StoredMember& stored : reader.ReadStoredMembers())
      {
         // An absent member still takes a slot, so the members after it keep their indexes.
         if (!stored.present)
         {
            archive.AddEmptySlot();
            continue;
         }

         ArkMember member;
         member.m_present = true;
         member.m_storedAsIs = true;
         member.m_data = std::move(stored.bytes);
         if (extendedForm)
         {
            member.m_compressed = stored.compressed;
            member.m_extraFlag = stored.extraFlag;
            member.m_reservedSize = stored.reservedSize;
         }
         archive.AppendMember(std::move(member));
      }
      return archive;
   }

   std::vector<Uint8> MemberBytes(const ArkMember& member)
   {
      // Only bytes kept as stored can still be compressed; m_data of any other member is
      // uncompressed already, and empty data has nothing to decode.
      if (!member.m_storedAsIs || !member.m_compressed || member.m_data.empty())
         return member.m_data;

      Base::File stored = Base::MakeOwnedMemoryFile(member.m_data);
      Base::File decoded = Base::Uw2Decode(stored, true, static_cast<Uint32>(member.m_data.size()));
      std::vector<Uint8> bytes(static_cast<size_t>(decoded.FileLength()));
      if (decoded.ReadBuffer(bytes.data(), bytes.size()) != bytes.size())
         throw Base::Exception("a compressed member could not be read whole");
      return bytes;
   }

} // namespace GameKit
