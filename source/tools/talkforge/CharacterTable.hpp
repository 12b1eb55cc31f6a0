#pragma once

#include <SDL_stdinc.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Talkforge
{
   /// Between the game's characters, one byte each, and Unicode. The game's
   /// font decides which letter a byte shows; the default table is what the
   /// games' own fonts show: ASCII as itself, bytes 128-255 as the DOS code
   /// page 437 has them.
   ///
   /// Every byte but 0 has a character, and no two bytes have the same
   /// one, so that any string of the game is written to UTF-8 and read back
   /// byte for byte.
   class CharacterTable
   {
   public:
      /// the default table
      CharacterTable();

      /// The default table with the lines of a table file over it, one line a
      /// byte: "0x84 ä", the byte in two hexadecimal digits, blanks, and its
      /// character in UTF-8. Empty lines and lines starting with "#" are
      /// passed over. Bytes below 0x20 are control characters and keep their
      /// meaning. A character that the default gives to another byte needs a
      /// line for that byte too, so that both stay apart. Throws
      /// Base::Exception "fileName:line: what is wrong".
      static CharacterTable Read(std::string_view text, const std::string& fileName);

      /// what the table is, for a file's header: "code page 437", or "code
      /// page 437, with the N bytes of NAME"
      const std::string& Name() const { return m_name; }

      /// the game's bytes as UTF-8 text
      std::string Decode(std::string_view bytes) const;

      /// UTF-8 text as the game's bytes
      struct Encoded
      {
         std::string bytes;
         /// the first character that has no byte, when there is one; then bytes is incomplete
         std::optional<char32_t> unwritable;
      };
      /// the text is valid UTF-8 (malformed bytes are taken as having no byte)
      Encoded Encode(std::string_view utf8) const;

      /// the character of a byte
      char32_t CharacterOf(Uint8 byte) const { return m_characters[byte]; }

   private:
      /// gives a byte its character; the byte's previous character is the caller's to unmap
      void Assign(Uint8 byte, char32_t character);

      std::array<char32_t, 256> m_characters{};
      std::unordered_map<char32_t, Uint8> m_bytes;
      std::string m_name;
   };

   /// "U+00E4 ä", for messages
   std::string DescribeCharacter(char32_t character);

} // namespace Talkforge
