/*
 * Serializes one conversation member as little-endian words: a header (a 32-bit format word, then
 * the code size, the two unknown words, the string block, the reserved globals and the import
 * count), then each import record, then the code words, and finally the tail bytes unchanged. The
 * two overrides replace only the counts in the header and not the records or words that follow, so
 * the header can disagree with the data after it.
 */
#include "gamekit/ConvWriter.hpp"

namespace GameKit
{
   namespace
   {
      // Low byte first: 0x0828 becomes the bytes 28 08.
      void Put16(std::vector<Uint8>& bytes, Uint16 value)
      {
         bytes.push_back(static_cast<Uint8>(value & 0xFF));
         bytes.push_back(static_cast<Uint8>(value >> 8));
      }

      // The low half goes first, so 0x00010828 becomes 28 08 01 00.
      void Put32(std::vector<Uint8>& bytes, Uint32 value)
      {
         Put16(bytes, static_cast<Uint16>(value & 0xFFFF));
         Put16(bytes, static_cast<Uint16>(value >> 16));
      }
   } // unnamed namespace

   void ConvWriter::AddFunction(const std::string& name, Uint16 id, Uint16 dataType)
   {
      m_imports.push_back(Import{ name, id, c_kindFunction, dataType, 0 });
   }

   void ConvWriter::AddGlobal(const std::string& name, Uint16 id, Uint16 dataType)
   {
      m_imports.push_back(Import{ name, id, c_kindGlobal, dataType, 0 });
   }

   std::vector<Uint8> ConvWriter::Build() const
   {
      std::vector<Uint8> bytes;

      Put32(bytes, m_formatWord);
      // This counts words, not bytes: three code words write 3, although they take six bytes.
      Put16(bytes, m_codeSizeOverride.value_or(static_cast<Uint16>(m_code.size())));
      Put16(bytes, m_unknown1);
      Put16(bytes, m_unknown2);
      Put16(bytes, m_stringBlock);
      Put16(bytes, m_globalsReserved);
      Put16(bytes, m_importCountOverride.value_or(static_cast<Uint16>(m_imports.size())));

      for (const Import& import : m_imports)
      {
         // The name is written as a byte count followed by its bytes, with no terminator.
         Put16(bytes, static_cast<Uint16>(import.name.size()));
         bytes.insert(bytes.end(), import.name.begin(), import.name.end());
         Put16(bytes, import.id);
         Put16(bytes, import.unknown);
         Put16(bytes, import.kind);
         Put16(bytes, import.dataType);
      }

      for (Uint16 word : m_code)
         Put16(bytes, word);

      bytes.insert(bytes.end(), m_tail.begin(), m_tail.end());

      return bytes;
   }

} // namespace GameKit
