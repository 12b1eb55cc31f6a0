// The table between the game's bytes and Unicode: the default against the
// system's own code page 437 converter, and table files as a translator
// writes them, right and wrong.
#include "tools/talkforge/CharacterTable.hpp"
#include "TalkforgeGame.hpp"

#include <gtest/gtest.h>

#include <iconv.h>

using Talkforge::CharacterTable;

namespace
{
   /// the byte as the C library's converter reads it from code page 437, in UTF-8
   std::string SystemCodePage437(unsigned char byte)
   {
      iconv_t converter = iconv_open("UTF-8", "CP437");
      EXPECT_NE(reinterpret_cast<iconv_t>(-1), converter);
      char in[1] = { static_cast<char>(byte) };
      char out[8] = {};
      char* inPointer = in;
      char* outPointer = out;
      size_t inLeft = 1;
      size_t outLeft = sizeof(out);
      EXPECT_NE(static_cast<size_t>(-1), iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft));
      iconv_close(converter);
      return std::string(out, sizeof(out) - outLeft);
   }

   std::string Bytes(std::initializer_list<unsigned char> bytes)
   {
      return std::string(bytes.begin(), bytes.end());
   }
}

TEST(CharacterTable, TheDefaultIsAsciiAndCodePage437)
{
   CharacterTable table;
   EXPECT_EQ("code page 437", table.Name());
   for (unsigned int byte = 1; byte < 256; ++byte)
   {
      std::string game(1, static_cast<char>(byte));
      std::string expected = byte < 0x80 ? game : SystemCodePage437(static_cast<unsigned char>(byte));
      EXPECT_EQ(expected, table.Decode(game)) << "byte " << byte;
      CharacterTable::Encoded back = table.Encode(expected);
      EXPECT_FALSE(back.unwritable.has_value()) << "byte " << byte;
      EXPECT_EQ(game, back.bytes) << "byte " << byte;
   }
}

TEST(CharacterTable, ACharacterWithoutAByteIsNamed)
{
   CharacterTable table;
   CharacterTable::Encoded encoded = table.Encode("Gr\xc3\xbc\xc3\x9f Gott, \xc5\x81\xc3\xb3\x64\xc5\xba");
   ASSERT_TRUE(encoded.unwritable.has_value());
   EXPECT_EQ(0x141u, *encoded.unwritable); // Ł: ü and ß have bytes
   EXPECT_EQ("U+0141 \xc5\x81", Talkforge::DescribeCharacter(*encoded.unwritable));
   EXPECT_EQ(0xFFFDu, table.Encode("broken \xc3").unwritable.value());
   EXPECT_EQ(0u, table.Encode(std::string("nul \0 inside", 12)).unwritable.value());
}

TEST(CharacterTable, AFileMovesLettersAndKeepsTheRest)
{
   // a font with Polish letters where code page 437 has box drawings
   CharacterTable table = CharacterTable::Read(
      "# Polish letters of a fan font\n"
      "0xb0 \xc5\x81\n"
      "\n"
      "0xb1   \xc5\x82  \r\n"
      "0x84 \xc3\xa4\n", // ä where code page 437 has it: allowed
      "polish.txt");
   EXPECT_EQ("code page 437, with the 3 bytes of polish.txt", table.Name());
   EXPECT_EQ("\xc5\x81\xc5\x82\xc3\xa4", table.Decode(Bytes({ 0xb0, 0xb1, 0x84 })));
   EXPECT_EQ(Bytes({ 0xb0, 0xb1, 0x84 }), table.Encode("\xc5\x81\xc5\x82\xc3\xa4").bytes);
   EXPECT_EQ("\xe2\x96\x93", table.Decode(Bytes({ 0xb2 }))); // ▓ stays
   // the box drawings the letters replaced have no byte now
   EXPECT_EQ(0x2591u, table.Encode("\xe2\x96\x91").unwritable.value());
}

TEST(CharacterTable, SwappedBytesEachKeepOneCharacter)
{
   CharacterTable table = CharacterTable::Read("0x81 \xc3\xa4\n0x84 \xc3\xbc\n", "swap.txt");
   EXPECT_EQ(Bytes({ 0x81, 0x84 }), table.Encode("\xc3\xa4\xc3\xbc").bytes);
   EXPECT_EQ("\xc3\xa4\xc3\xbc", table.Decode(Bytes({ 0x81, 0x84 })));
}

TEST(CharacterTable, AFileThatIsWrongIsRefusedWithItsLine)
{
   struct Case { const char* text; const char* message; };
   const Case cases[] =
   {
      { "0x84 \xc3\xa4\nx84 \xc3\xa4\n", "t.txt:2: expected a byte in hexadecimal and its character, as 0x84 \xc3\xa4" },
      { "0x8g \xc3\xa4\n", "t.txt:1: expected a byte in hexadecimal and its character, as 0x84 \xc3\xa4" },
      { "0x84\n", "t.txt:1: expected a byte in hexadecimal and its character, as 0x84 \xc3\xa4" },
      { "0x084 a\n", "t.txt:1: expected a byte in hexadecimal and its character, as 0x84 \xc3\xa4" },
      { "0x0a a\n", "t.txt:1: bytes below 0x20 are control characters and keep their meaning" },
      { "0x84 \xc3\n", "t.txt:1: the character is no UTF-8" },
      { "0x84 ab\n", "t.txt:1: one character a byte (found \"ab\")" },
      { "0x84 \xc2\x85\n", "t.txt:1: U+0085 is a control character, which no letter of the game's font is" },
      { "0x84 a\n0x84 b\n", "t.txt:2: byte 0x84 has its character on line 1 already" },
      { "0x84 \xc5\x81\n# two bytes\n0x85 \xc5\x81\n", "t.txt:3: U+0141 \xc5\x81 is byte 0x84 already (line 1)" },
      // ü is byte 0x81 by default: two bytes would read as ü
      { "0x84 \xc3\xbc\n", "t.txt:1: U+00FC \xc3\xbc is byte 0x81 in code page 437; give byte 0x81 another "
         "character too" },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.message, TalkforgeTest::ErrorOf([&] { CharacterTable::Read(c.text, "t.txt"); })) << c.text;
}
