#include "TalkforgeGame.hpp"
#include "tools/talkforge/StringsText.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <string>

using Talkforge::ReadStringsText;
using Talkforge::WriteStringsText;

TEST(StringsText, EveryByteAStringCanHoldComesBack)
{
   std::string allBytes;
   for (int byte = 1; byte < 256; ++byte)
   {
      if (byte != '|')
         allBytes += static_cast<char>(byte);
   }
   const GameKit::StringBlocks blocks =
   {
      { 0x0001, { "plain", "", "two\nlines", "back\\slash", "tab\tand\rreturn", allBytes } },
      // first characters that would read as a comment or a block line, blanks at the end
      { 0x0e01, { "# not a comment", "@block 0002", "ends in blanks  ", " ", "caf\xe9" } },
      { 0xffff, {} },
   };

   std::string text = WriteStringsText(blocks);
   EXPECT_EQ(blocks, ReadStringsText(text, "strings.txt"));
   EXPECT_EQ(text, WriteStringsText(ReadStringsText(text, "strings.txt")));
   // the game's own characters stay bytes of the text
   EXPECT_NE(std::string::npos, text.find("caf\xe9\n"));
}

TEST(StringsText, ReadsCommentsAndLineEndsOfOtherSystems)
{
   GameKit::StringBlocks blocks = ReadStringsText(
      "# comment\r\n@block 0x0E01\r\n# between strings\r\nfirst\r\n\r\n@block 7\nlast", "strings.txt");
   const GameKit::StringBlocks expected = { { 0x0e01, { "first", "" } }, { 0x0007, { "last" } } };
   EXPECT_EQ(expected, blocks);
}

TEST(StringsText, ErrorsNameLineColumnAndWhatWasExpected)
{
   struct Case { const char* text; const char* error; };
   const Case cases[] =
   {
      { "text\n", "s.txt:1:1: expected \"@block\" before the first string" },
      { "@block 1\nok\nbad \\q\n", "s.txt:3:5: unknown escape \\q (expected" },
      { "@block 1\nends in \\", "s.txt:2:9: a backslash ends the line" },
      { "@block 1\n\\x4\n", "s.txt:2:1: \\x needs two hex digits" },
      { "@block 1\na|b\n", "s.txt:2:2: a string cannot hold \"|\"" },
      { "@block 1\n\\x7c\n", "s.txt:2:1: a string cannot hold \"|\"" },
      { "@blocks 1\n", "s.txt:1:1: expected \"@block\" and a block number in hex" },
      { "@block\n", "s.txt:1:1: expected \"@block\" and a block number in hex" },
      { "@block   \n", "s.txt:1:10: missing value: @block needs a block number in hex" },
      { "@block 12345\n", "s.txt:1:8: expected a block number of one to four hex digits" },
      { "@block 0e0g\n", "s.txt:1:11: expected a hex digit" },
      { "@block 1 2\n", "s.txt:1:10: unexpected text after the block number" },
      { "@block 1\n@block 0001\n", "s.txt:2:1: block 0001 given twice" },
   };
   for (const Case& c : cases)
   {
      std::string error = TalkforgeTest::ErrorOf([&] { ReadStringsText(c.text, "s.txt"); });
      EXPECT_EQ(0u, error.find(c.error)) << c.text << " -> " << error;
   }
}
