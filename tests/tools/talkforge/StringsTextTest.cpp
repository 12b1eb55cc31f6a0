/*
 * Checks the plain-text form of the game's string blocks. WriteStringsText writes each block as an
 * "@block" line followed by "N: text" lines, and ReadStringsText parses that text back into
 * blocks, together with the numbers it had to fill in and any warnings. The tests cover an exact
 * write-read round trip, comments and CRLF line ends, warnings for UTF-8 sequences, gaps in the
 * numbering, and the file:line:column each error reports.
 */
#include "TalkforgeGame.hpp"
#include "tools/talkforge/StringsText.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using Talkforge::ReadStringsText;
using Talkforge::WriteStringsText;

TEST(StringsText, EveryByteAStringCanHoldComesBack)
{
   std::string allBytes;
   // Covers every byte from 1 to 255 except "|", which ends a string in the game's file; byte 0 is
   // left out as well.
   for (int byte = 1; byte < 256; ++byte)
   {
      if (byte != '|')
         allBytes += static_cast<char>(byte);
   }
   // Block 0xffff holds no strings, so the round trip must also keep an empty block.
   const GameKit::StringBlocks blocks =
   {
      { 0x0001, { "plain", "", "two\nlines", "back\\slash", "tab\tand\rreturn", allBytes, "Mind the \"dark\"" } },
      // first characters that would read as a comment or a block line, blanks at the end
      { 0x0e01, { "# not a comment", "@block 0002", "ends in blanks  ", " ", "caf\xe9" } },
      { 0xffff, {} },
   };

   std::string text = WriteStringsText(blocks);
   EXPECT_EQ(blocks, ReadStringsText(text, "strings.txt").blocks);
   EXPECT_TRUE(ReadStringsText(text, "strings.txt").leftOut.empty());
   // Reading and writing again reproduces the text exactly, so each string has one written form.
   EXPECT_EQ(text, WriteStringsText(ReadStringsText(text, "strings.txt").blocks));
   // each string after its number; the game's own characters stay bytes of the text
   EXPECT_NE(std::string::npos, text.find("\n4: caf\xe9\n"));
   // A leading "#" or "@" needs no escape, because a string line starts with its number. Only the
   // last of the trailing blanks is written as "\x20", which keeps the line from ending in a
   // blank.
   EXPECT_NE(std::string::npos, text.find("\n0: # not a comment\n1: @block 0002\n2: ends in blanks \\x20\n3: \\x20\n"));
   EXPECT_NE(std::string::npos, text.find("\n0: plain\n1:\n2: two\\nlines\n"));
   // a quote is written as the listing writes it, and a bare one, as texts
   // written before held it, reads as a quote too
   EXPECT_NE(std::string::npos, text.find("\n6: Mind the \\\"dark\\\"\n"));
   const GameKit::StringBlocks quoted = { { 0x0001, { "Mind the \"dark\"" } } };
   // This input was not written by WriteStringsText; its unescaped quote reads as the same
   // character.
   EXPECT_EQ(quoted, ReadStringsText("@block 1\n0: Mind the \"dark\"\n", "strings.txt").blocks);
}

TEST(StringsText, ReadsCommentsAndLineEndsOfOtherSystems)
{
   // Lines may end in CRLF or LF, and blank lines and "#" lines are skipped. The block number may
   // carry "0x" and uppercase hex, and the last line needs no line end. Only the first blank after
   // "N:" separates, so "2:  blank first" keeps one leading blank.
   GameKit::StringBlocks blocks = ReadStringsText(
      "# comment\r\n@block 0x0E01\r\n# between strings\r\n0: first\r\n\r\n1:\r\n2:  blank first\n"
      "@block 7\n0: last", "strings.txt").blocks;
   const GameKit::StringBlocks expected = { { 0x0e01, { "first", "", " blank first" } }, { 0x0007, { "last" } } };
   EXPECT_EQ(expected, blocks);
}

TEST(StringsText, Utf8FromAnEditorIsReadWithAWarning)
{
   Talkforge::StringsTextContent content =
      ReadStringsText("@block 1\n0: caf\xc3\xa9 and \xe2\x80\x94\n1: caf\xe9\n", "strings.txt");
   const GameKit::StringBlocks expected = { { 1, { "caf\xc3\xa9 and \xe2\x80\x94", "caf\xe9" } } };
   EXPECT_EQ(expected, content.blocks);
   ASSERT_EQ(2u, content.warnings.size());
   // Columns count bytes from 1. "0: caf" is 6 bytes, so the first sequence starts at column 7. It
   // takes 2 bytes and " and " takes 5, so the second sequence starts at column 14.
   EXPECT_EQ(0u, content.warnings[0].find("strings.txt:2:7: warning: \"\xc3\xa9\" is written in UTF-8 (\\xc3\\xa9), "
      "which the game shows as 2 characters of its own")) << content.warnings[0];
   EXPECT_EQ(0u, content.warnings[1].find("strings.txt:2:14: warning: \"\xe2\x80\x94\"")) << content.warnings[1];
}

TEST(StringsText, StringsLeftOutKeepTheNumbersOfTheOthers)
{
   Talkforge::StringsTextContent content =
      ReadStringsText("@block 1\n0: a\n3: d\n5: f\n@block 2\n0: x\n", "strings.txt");
   const GameKit::StringBlocks expected = { { 1, { "a", "", "", "d", "", "f" } }, { 2, { "x" } } };
   EXPECT_EQ(expected, content.blocks);
   const std::map<Uint16, std::vector<Uint16>> leftOut = { { 1, { 1, 2, 4 } } };
   EXPECT_EQ(leftOut, content.leftOut);
}

TEST(StringsText, ErrorsNameLineColumnAndWhatWasExpected)
{
   struct Case { const char* text; const char* error; };
   // Each expected text only has to start the error (find returns 0), so the long tails of some
   // messages need not be spelled out. The column points at the offending character: in "1: bad
   // \q" the backslash is byte 8.
   const Case cases[] =
   {
      { "text\n", "s.txt:1:1: expected \"@block\" before the first string" },
      { "@block 1\n0: ok\n1: bad \\q\n", "s.txt:3:8: unknown escape \\q (expected" },
      { "@block 1\n0: ends in \\", "s.txt:2:12: a backslash ends the line" },
      { "@block 1\n0: \\x4\n", "s.txt:2:4: \\x needs two hex digits" },
      { "@block 1\n0: a|b\n", "s.txt:2:5: a text cannot hold \"|\"" },
      { "@block 1\n0: \\x7c\n", "s.txt:2:4: a text cannot hold \"|\"" },
      // every string after its number, the numbers of a block going up
      { "@block 1\nfirst\n", "s.txt:2:1: expected the string's number and \":\" (\"12: text\")" },
      { "@block 1\n0 first\n", "s.txt:2:2: expected the string's number and \":\"" },
      { "@block 1\n12\n", "s.txt:2:3: expected the string's number and \":\"" },
      { "@block 1\n0:first\n", "s.txt:2:3: expected a blank after \"0:\"" },
      { "@block 1\n0: a\n0: b\n", "s.txt:3:1: string 0 given twice" },
      { "@block 1\n0: a\n2: c\n1: b\n", "s.txt:4:1: string 1 after string 2 (the numbers of a block go up)" },
      { "@block 1\n65535: x\n", "s.txt:2:1: a block numbers its strings from 0 to 65534" },
      { "@block 1\n1234567: x\n", "s.txt:2:1: a block numbers its strings from 0 to 65534" },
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
