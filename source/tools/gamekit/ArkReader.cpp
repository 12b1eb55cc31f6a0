/*
 * Parses an archive image held in memory into an ArkWriter, member by member, and unpacks a
 * member's bytes on request. Both forms start with a 16-bit member count and a table of 32-bit
 * offsets. The extended form puts a 32-bit header word before the offsets and adds three more
 * tables: flags, data sizes and reserved sizes. An offset of 0 marks an empty slot, which is kept
 * so that member indexes keep their positions. Each member read here keeps its stored bytes with
 * m_storedAsIs set, and MemberBytes decompresses only members of that kind that are also flagged
 * compressed.
 */
#include "tools/gamekit/ArkReader.hpp"
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"

#include <algorithm>
#include <string>

namespace GameKit
{
   namespace
   {
      // Reads a little-endian 32-bit word. The caller must make sure that at + 3 lies inside
      // bytes.
      Uint32 Get32(const std::vector<Uint8>& bytes, size_t at)
      {
         return static_cast<Uint32>(bytes[at]) | (static_cast<Uint32>(bytes[at + 1]) << 8) |
            (static_cast<Uint32>(bytes[at + 2]) << 16) | (static_cast<Uint32>(bytes[at + 3]) << 24);
      }

      [[noreturn]] void ThrowDamaged(const std::string& what)
      {
         throw Base::Exception("damaged archive: " + what);
      }

      std::vector<Uint8> Slice(const std::vector<Uint8>& bytes, size_t from, size_t to)
      {
         return std::vector<Uint8>(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
      }
   } // unnamed namespace

   ArkWriter ReadArk(const std::vector<Uint8>& bytes, bool extendedForm)
   {
      if (bytes.size() < 2)
         ThrowDamaged("shorter than its member count");
      const size_t count = static_cast<size_t>(bytes[0] | (bytes[1] << 8));
      const size_t offsetTable = extendedForm ? 6 : 2;
      // For example, 3 members need 2 + 12 = 14 header bytes in the plain form and 6 + 48 = 54 in
      // the extended form. The size check below therefore also covers every table read that
      // follows.
      const size_t headerSize = offsetTable + (extendedForm ? 16 : 4) * count;
      if (bytes.size() < headerSize)
         ThrowDamaged("its header of " + std::to_string(count) + " members runs past its end");

      ArkWriter archive(extendedForm);
      if (extendedForm)
         archive.SetHeaderWord(Get32(bytes, 2));

      std::vector<Uint32> offsets(count);
      for (size_t index = 0; index < count; ++index)
      {
         offsets[index] = Get32(bytes, offsetTable + 4 * index);
         // A nonzero offset must lie at or after the header and at or before the end. An offset
         // equal to the archive size is accepted and gives an empty member.
         if (offsets[index] != 0 && (offsets[index] < headerSize || offsets[index] > bytes.size()))
            ThrowDamaged("member " + std::to_string(index) + " lies outside the archive");
      }

      // the plain form stores no sizes: a member ends where the next one starts
      std::vector<Uint32> starts(offsets);
      // The archive size serves as the end of the last member. Zero offsets sort first and never
      // end a member, because every real offset is at least headerSize.
      starts.push_back(static_cast<Uint32>(bytes.size()));
      std::sort(starts.begin(), starts.end());

      for (size_t index = 0; index < count; ++index)
      {
         const Uint32 offset = offsets[index];
         if (offset == 0)
         {
            archive.AddEmptySlot();
            continue;
         }

         ArkMember member;
         member.m_present = true;
         member.m_storedAsIs = true;
         if (extendedForm)
         {
            Uint32 flags = Get32(bytes, offsetTable + 4 * count + 4 * index);
            Uint32 dataSize = Get32(bytes, offsetTable + 8 * count + 4 * index);
            // The offset was already checked to be at most the size, so this subtraction cannot
            // wrap.
            if (dataSize > bytes.size() - offset)
               ThrowDamaged("member " + std::to_string(index) + " runs past the archive's end");
            member.m_compressed = (flags & 2) != 0;
            member.m_extraFlag = (flags & 4) != 0;
            member.m_reservedSize = Get32(bytes, offsetTable + 12 * count + 4 * index);
            member.m_data = Slice(bytes, offset, offset + dataSize);
         }
         else
         {
            // upper_bound skips starts equal to the offset, so members sharing an offset each get
            // the bytes up to the next distinct start. An offset equal to the size has no start
            // above it and gives an empty member.
            auto next = std::upper_bound(starts.begin(), starts.end(), offset);
            member.m_data = Slice(bytes, offset, next == starts.end() ? offset : *next);
         }
         archive.AppendMember(std::move(member));
      }
      return archive;
   }

   std::vector<Uint8> MemberBytes(const ArkMember& member)
   {
      // A member that is not stored as is, not compressed, or empty comes back as its stored bytes
      // unchanged.
      if (!member.m_storedAsIs || !member.m_compressed || member.m_data.empty())
         return member.m_data;

      Base::File stored = Base::MakeOwnedMemoryFile(member.m_data);
      Base::File decoded = Base::Uw2Decode(stored, true, static_cast<Uint32>(member.m_data.size()));
      // The decoded stream's whole length is read back, and a short read throws rather than
      // returning partial data.
      std::vector<Uint8> bytes(static_cast<size_t>(decoded.FileLength()));
      if (decoded.ReadBuffer(bytes.data(), bytes.size()) != bytes.size())
         throw Base::Exception("a compressed member could not be read whole");
      return bytes;
   }

} // namespace GameKit
