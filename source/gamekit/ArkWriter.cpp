/*
 * Lays out an archive in one buffer: the member count, the extended form's header word and its
 * per-member tables, then each present member's bytes in slot order. Members only collect until
 * Write runs, which compresses each member that asks for it unless its bytes are kept as stored.
 */
#include "gamekit/ArkWriter.hpp"
#include "gamekit/LzCompressor.hpp"

#include <stdexcept>

namespace GameKit
{
   namespace
   {
      // Writes value little-endian, e.g. 0x12345678 as 78 56 34 12; the header is sized up front,
      // so this only overwrites bytes already there.
      void Set32(std::vector<Uint8>& out, size_t at, Uint32 value)
      {
         for (int i = 0; i < 4; i++)
            out[at + i] = static_cast<Uint8>(value >> (8 * i));
      }
   }

   ArkWriter::ArkWriter(bool extendedForm)
      : m_extendedForm(extendedForm)
   {
   }

   void ArkWriter::AddMember(std::vector<Uint8> data, bool compressed)
   {
      ArkMember member;
      member.m_present = true;
      member.m_data = std::move(data);
      member.m_compressed = compressed;
      m_members.push_back(std::move(member));
   }

   void ArkWriter::AppendMember(ArkMember member)
   {
      m_members.push_back(std::move(member));
   }

   void ArkWriter::AddEmptySlot()
   {
      m_members.push_back(ArkMember());
   }

   std::vector<Uint8> ArkWriter::Write() const
   {
      if (m_members.size() > 0xFFFF)
         throw std::invalid_argument("an archive holds at most 65535 members");

      const size_t count = m_members.size();
      const size_t offsetTable = m_extendedForm ? 6 : 2;
      // Each table has one four-byte entry per member: one table in the plain form, four in the
      // extended. With three members the plain header is 2 + 12 = 14 bytes and the extended one 6
      // + 48 = 54, with flags at 18, data sizes at 30 and reserved sizes at 42.
      const size_t headerSize = offsetTable + (m_extendedForm ? 16 : 4) * count;

      std::vector<Uint8> out(headerSize, 0);
      size_t dataSize = 0;
      for (const ArkMember& member : m_members)
         dataSize += member.m_data.size();
      out.reserve(headerSize + dataSize); // compressed members need less
      out[0] = static_cast<Uint8>(count);
      out[1] = static_cast<Uint8>(count >> 8);
      if (m_extendedForm)
         Set32(out, 2, m_headerWord);

      LzCompressor compressor;
      for (size_t index = 0; index < count; index++)
      {
         const ArkMember& member = m_members[index];
         // An absent member keeps the zeros the header was filled with, so its offset reads 0.
         if (!member.m_present)
            continue;

         bool compressed = m_extendedForm && member.m_compressed && !member.m_data.empty();
         // Bytes kept as stored are already in their stored form, so they are written as they are,
         // yet still flagged as compressed.
         const bool compress = compressed && !member.m_storedAsIs;
         std::vector<Uint8> compressedBytes = compress ? compressor.Compress(member.m_data) : std::vector<Uint8>();
         const std::vector<Uint8>& stored = compress ? compressedBytes : member.m_data;

         // Offsets are written as 32 bits, so the data must end within them.
         if (out.size() + stored.size() > 0xFFFFFFFFu)
            throw std::invalid_argument("an archive is limited to 4 GB");

         Set32(out, offsetTable + 4 * index, static_cast<Uint32>(out.size()));
         if (m_extendedForm)
         {
            Uint32 flags = (compressed ? 2u : 0u) | (member.m_extraFlag ? 4u : 0u);
            Uint32 reserved = member.m_reservedSize.value_or(static_cast<Uint32>(member.m_data.size()));
            Set32(out, offsetTable + 4 * count + 4 * index, flags);
            Set32(out, offsetTable + 8 * count + 4 * index, static_cast<Uint32>(stored.size()));
            Set32(out, offsetTable + 12 * count + 4 * index, reserved);
         }

         out.insert(out.end(), stored.begin(), stored.end());
      }

      return out;
   }

} // namespace GameKit
