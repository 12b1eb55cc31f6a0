#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <vector>

namespace GameKit
{
   /// one member slot of an archive
   struct ArkMember
   {
      bool m_present = false;         ///< false: an empty slot (offset 0)
      std::vector<Uint8> m_data;      ///< the member's bytes, uncompressed unless m_storedAsIs
      bool m_compressed = false;      ///< extended form: store LZ compressed (flag bit 1)
      bool m_storedAsIs = false;      ///< m_data is the member as stored (compressed or not); written unchanged
      bool m_extraFlag = false;       ///< extended form: flag bit 2
      std::optional<Uint32> m_reservedSize; ///< extended form; default: the uncompressed size
   };

   /// Writes .ark archives: the plain form (count, offsets, data) or the
   /// extended form (count, an unused word, offsets, flags, data sizes,
   /// reserved sizes, data). A present member of the extended form with no
   /// bytes gets data size 0, which the reader treats as not available.
   class ArkWriter
   {
   public:
      explicit ArkWriter(bool extendedForm);

      void AddMember(std::vector<Uint8> data, bool compressed = false);
      void AppendMember(ArkMember member);
      void AddEmptySlot();

      /// extended form: the 32-bit word after the member count (the reader skips it)
      void SetHeaderWord(Uint32 value) { m_headerWord = value; }

      size_t GetNumMembers() const { return m_members.size(); }
      ArkMember& Member(size_t index) { return m_members.at(index); }

      std::vector<Uint8> Write() const;

   private:
      bool m_extendedForm;
      Uint32 m_headerWord = 0;
      std::vector<ArkMember> m_members;
   };

} // namespace GameKit
