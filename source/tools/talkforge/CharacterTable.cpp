/*
 * Maps the game's one-byte characters to Unicode and back, so game text can be exported as UTF-8
 * and imported again. The constructor builds a default table: bytes 1 to 0x7F stand for
 * themselves, and bytes 0x80 to 0xFF take the characters of a UTF-8 string in order. Byte 0 stays
 * at zero and gets no reverse entry. Read parses a table file into two ordered maps that reject a
 * repeated byte or character. It then checks that no default character would end up on two bytes,
 * and only after that unmaps the overridden bytes' old characters and assigns the new ones. Decode
 * walks the byte-indexed array and Encode the reverse map, both filled only through Assign.
 */
#include "tools/talkforge/CharacterTable.hpp"
#include "base/Exception.hpp"
#include "base/StringFunctions.hpp"

#include <map>

namespace Talkforge
{
   namespace
   {
      /// bytes 128-255 of the DOS code page 437, in order
      const char* const c_codePage437High =
         "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
         "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
         "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

      // The table's name until Read appends its file's name; Read's message about a clashing
      // default character names it too.
      const char* const c_defaultName = "code page 437";

      // True for the C0 controls, DEL and the C1 range. Table files may not give such a character,
      // and DescribeCharacter prints no glyph for one.
      bool IsControl(char32_t character)
      {
         return character < 0x20 || (character >= 0x7f && character <= 0x9f);
      }

      // The part after the last forward or back slash, or the whole path when it has none:
      // "a/b\\c.txt" gives "c.txt".
      std::string FileBaseName(const std::string& path)
      {
         size_t slash = path.find_last_of("/\\");
         return slash == std::string::npos ? path : path.substr(slash + 1);
      }

      /// a line of a table file, read
      struct TableLine
      {
         // The line's number in the file, counted from 1, so duplicate messages can point at the
         // earlier line.
         size_t number = 0;
         Uint8 byte = 0;
         char32_t character = 0;
      };

      /// nothing for a line to pass over
      std::optional<TableLine> ReadTableLine(std::string_view line, size_t number, const std::string& place)
      {
         line = Base::String::Trimmed(line);
         if (line.empty() || line.front() == '#')
            return std::nullopt;

         const std::string expected = place + ": expected a byte in hexadecimal and its character, as 0x84 ä";
         // The byte must be exactly "0x" and two characters before the first blank or tab. In
         // "0x84 ä" the blank is at 4, while "0x8 ä" and "84 ä" are rejected.
         size_t blank = line.find_first_of(" \t");
         if (blank == std::string_view::npos || line.substr(0, 2) != "0x" || blank != 4)
            throw Base::Exception(expected);
         // ParseHex decides whether those two characters are hexadecimal digits.
         std::optional<unsigned int> byte = Base::String::ParseHex(line.substr(2, 2));
         if (!byte.has_value())
            throw Base::Exception(expected);
         if (*byte < 0x20)
            throw Base::Exception(place + ": bytes below 0x20 are control characters and keep their meaning");

         // The character is whatever follows the first blank, trimmed, so any number of blanks or
         // tabs may separate it from the byte.
         std::string_view character = Base::String::Trimmed(line.substr(blank));
         size_t position = 0;
         // ReadUtf8Character moves position past the one character it reads. If position then
         // falls short of the text's size, more than one character was given: "ae" stops at 1 of
         // 2.
         std::optional<char32_t> read = Base::String::ReadUtf8Character(character, position);
         if (!read.has_value())
            throw Base::Exception(place + ": the character is no UTF-8");
         if (position != character.size())
            throw Base::Exception(place + ": one character a byte (found \"" + std::string(character) + "\")");
         if (IsControl(*read))
            throw Base::Exception(place + ": " + DescribeCharacter(*read) + " is a control character, which no "
               "letter of the game's font is");
         return TableLine{ number, static_cast<Uint8>(*byte), *read };
      }
   } // unnamed namespace

   // The code point always comes in at least four hexadecimal digits, followed by the character
   // only when it is no control character: U+00E4 gives "U+00E4 ä", while U+0007 gives just
   // "U+0007".
   std::string DescribeCharacter(char32_t character)
   {
      std::string text = Base::String::Format("U+%04X", static_cast<unsigned int>(character));
      if (!IsControl(character))
      {
         text += ' ';
         Base::String::AppendUtf8(text, character);
      }
      return text;
   }

   // m_characters starts all zero, so byte 0 keeps character 0 and never gets an entry in m_bytes.
   CharacterTable::CharacterTable()
      : m_name(c_defaultName)
   {
      for (unsigned int byte = 1; byte < 0x80; ++byte)
         Assign(static_cast<Uint8>(byte), byte);
      std::string_view high = c_codePage437High;
      size_t position = 0;
      // value() throws if the string holds fewer than 128 readable UTF-8 characters. The
      // characters are taken one per byte, in order.
      for (unsigned int byte = 0x80; byte < 0x100; ++byte)
         Assign(static_cast<Uint8>(byte), Base::String::ReadUtf8Character(high, position).value());
   }

   // Overwrites both directions but leaves the byte's former character in m_bytes. Read erases
   // those first; otherwise the old character would still encode to this byte.
   void CharacterTable::Assign(Uint8 byte, char32_t character)
   {
      m_characters[byte] = character;
      m_bytes[character] = byte;
   }

   CharacterTable CharacterTable::Read(std::string_view text, const std::string& fileName)
   {
      // Both maps keep the whole line, so a duplicate message can name the earlier line's number.
      // Being ordered, they also make the later loops go by ascending byte and code point.
      std::map<Uint8, TableLine> byByte;
      std::map<char32_t, TableLine> byCharacter;
      size_t number = 0;
      size_t start = 0;
      while (start < text.size())
      {
         // Lines are split on '\n' only. When no newline remains, start jumps to the end, so a
         // last line without a newline is still read and a trailing newline adds no empty line.
         size_t end = text.find('\n', start);
         std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos :
            end - start);
         start = end == std::string_view::npos ? text.size() : end + 1;
         ++number;
         const std::string place = fileName + ":" + std::to_string(number);
         std::optional<TableLine> read = ReadTableLine(line, number, place);
         if (!read.has_value())
            continue;
         // emplace fails for a byte already present and hands back the earlier line, whose number
         // goes into the message. The same holds for characters below.
         if (auto [earlier, added] = byByte.emplace(read->byte, *read); !added)
            throw Base::Exception(place + ": byte " + Base::String::Format("0x%02x", read->byte) +
               " has its character on line " + std::to_string(earlier->second.number) + " already");
         if (auto [earlier, added] = byCharacter.emplace(read->character, *read); !added)
            throw Base::Exception(place + ": " + DescribeCharacter(read->character) + " is byte " +
               Base::String::Format("0x%02x", earlier->second.byte) + " already (line " +
               std::to_string(earlier->second.number) + ")");
      }

      CharacterTable table;
      // a character the default gives to a byte the file leaves as it is would have two bytes
      for (const auto& [character, line] : byCharacter)
      {
         auto owner = table.m_bytes.find(character);
         // Suppose the file gives byte 0x80 a character the default has on 0x81. Unless the file
         // also lists 0x81, that byte would keep the character, two bytes would share it, and
         // reading back would no longer give byte for byte. A line that repeats its own default
         // (owner equal to line.byte) passes.
         if (owner != table.m_bytes.end() && owner->second != line.byte && byByte.count(owner->second) == 0)
            throw Base::Exception(fileName + ":" + std::to_string(line.number) + ": " +
               DescribeCharacter(character) + " is byte " + Base::String::Format("0x%02x", owner->second) + " in " +
               c_defaultName + "; give byte " + Base::String::Format("0x%02x", owner->second) +
               " another character too");
      }
      // Every overridden byte loses its old character before any new one is assigned. If lines
      // swapped two characters and erasing were done per byte just before its Assign, the second
      // erase would remove the mapping the first Assign had just made.
      for (const auto& [byte, line] : byByte)
         table.m_bytes.erase(table.m_characters[byte]);
      for (const auto& [byte, line] : byByte)
         table.Assign(byte, line.character);
      // For fileName "tables/greek.txt" with three lines this gives "code page 437, with the 3
      // bytes of greek.txt".
      table.m_name = std::string(c_defaultName) + ", with the " + std::to_string(byByte.size()) + " bytes of " +
         FileBaseName(fileName);
      return table;
   }

   // Every byte has an entry in the array, so decoding cannot fail. Byte 0 decodes to a NUL, which
   // Encode cannot map back because character 0 has no reverse entry.
   std::string CharacterTable::Decode(std::string_view bytes) const
   {
      std::string text;
      text.reserve(bytes.size());
      for (char byte : bytes)
      {
         char32_t character = m_characters[static_cast<Uint8>(byte)];
         // Characters below 0x80 are appended as their single byte; all others as their UTF-8
         // sequence.
         if (character < 0x80)
            text += static_cast<char>(character);
         else
            Base::String::AppendUtf8(text, character);
      }
      return text;
   }

   CharacterTable::Encoded CharacterTable::Encode(std::string_view utf8) const
   {
      Encoded encoded;
      encoded.bytes.reserve(utf8.size());
      size_t position = 0;
      while (position < utf8.size())
      {
         // A malformed sequence yields no character and is reported as U+FFFD. Encoding stops at
         // the first character without a byte, leaving in bytes what came before it.
         std::optional<char32_t> character = Base::String::ReadUtf8Character(utf8, position);
         auto byte = character.has_value() ? m_bytes.find(*character) : m_bytes.end();
         if (byte == m_bytes.end())
         {
            encoded.unwritable = character.value_or(0xFFFD);
            return encoded;
         }
         encoded.bytes += static_cast<char>(byte->second);
      }
      return encoded;
   }

} // namespace Talkforge
