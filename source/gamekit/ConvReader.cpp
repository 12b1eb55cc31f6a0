/*
 * Parses a conversation member in order: a header of one 32-bit and six 16-bit little-endian
 * words, then the import records, then codeSize code words, and then the remaining bytes, kept as
 * the tail. MemberCursor walks the bytes once from the start and checks every read against the
 * member's size before making it, so a short member throws instead of reading past its end.
 */
#include "gamekit/ConvReader.hpp"
#include "base/Exception.hpp"

#include <string>

namespace GameKit
{
   namespace
   {
      /// reads little-endian values and stops at the member's end
      class MemberCursor
      {
      public:
         explicit MemberCursor(const std::vector<Uint8>& bytes)
            : m_bytes(bytes)
         {
         }

         void Need(size_t count, const char* what) const
         {
            // Compares against the bytes left instead of adding to the position, so a large count
            // cannot overflow the sum. m_position never passes the size, so the subtraction stays
            // in range.
            if (count > m_bytes.size() - m_position)
               throw Base::Exception("conversation member of " + std::to_string(m_bytes.size()) +
                  " bytes ends inside " + what + " (at byte " + std::to_string(m_position) + ")");
         }

         Uint16 Read16(const char* what)
         {
            Need(2, what);
            // The low byte comes first.
            Uint16 value = static_cast<Uint16>(m_bytes[m_position] | (m_bytes[m_position + 1] << 8));
            m_position += 2;
            return value;
         }

         Uint32 Read32(const char* what)
         {
            // The low 16-bit word comes first in the member.
            Uint32 low = Read16(what);
            Uint32 high = Read16(what);
            return low | (high << 16);
         }

         std::string ReadText(size_t length, const char* what)
         {
            Need(length, what);
            std::string text(m_bytes.begin() + static_cast<long>(m_position),
               m_bytes.begin() + static_cast<long>(m_position + length));
            m_position += length;
            return text;
         }

         std::vector<Uint8> Rest()
         {
            std::vector<Uint8> rest(m_bytes.begin() + static_cast<long>(m_position), m_bytes.end());
            m_position = m_bytes.size();
            return rest;
         }

      private:
         // A reference: the byte vector must outlive the cursor.
         const std::vector<Uint8>& m_bytes;
         size_t m_position = 0;
      };
   } // unnamed namespace

   ConvWriter ReadConvMember(const std::vector<Uint8>& bytes)
   {
      MemberCursor cursor(bytes);
      ConvWriter conv;

      conv.m_formatWord = cursor.Read32("the header");
      // The code size is read here, but the code itself follows the import list.
      Uint16 codeSize = cursor.Read16("the header");
      conv.m_unknown1 = cursor.Read16("the header");
      conv.m_unknown2 = cursor.Read16("the header");
      conv.m_stringBlock = cursor.Read16("the header");
      conv.m_globalsReserved = cursor.Read16("the header");
      Uint16 importCount = cursor.Read16("the header");

      // every record takes 10 bytes at least: no allocation beyond what the member holds
      cursor.Need(static_cast<size_t>(importCount) * 10, "the import list");
      conv.m_imports.reserve(importCount);
      for (Uint16 index = 0; index < importCount; ++index)
      {
         ConvWriter::Import import;
         // A record is a 16-bit name length, that many name bytes, then id, unknown, kind and
         // dataType as 16-bit words.
         Uint16 nameLength = cursor.Read16("an import record");
         import.name = cursor.ReadText(nameLength, "an import name");
         import.id = cursor.Read16("an import record");
         import.unknown = cursor.Read16("an import record");
         import.kind = cursor.Read16("an import record");
         import.dataType = cursor.Read16("an import record");
         conv.m_imports.push_back(import);
      }

      // Checked once for the whole code before reserving codeSize words.
      cursor.Need(static_cast<size_t>(codeSize) * 2, "the code");
      conv.m_code.reserve(codeSize);
      for (Uint16 index = 0; index < codeSize; ++index)
         conv.m_code.push_back(cursor.Read16("the code"));

      // Whatever follows the code is kept as bytes, so writing the member back yields it
      // unchanged.
      conv.m_tail = cursor.Rest();
      return conv;
   }

} // namespace GameKit
