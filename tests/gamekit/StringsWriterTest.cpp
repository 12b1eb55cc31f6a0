#include "gamekit/StringsWriter.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(StringsWriter, RejectsWhatTheFormatCannotHold)
{
   std::string manySymbols;
   for (int ch = 1; ch <= 129; ch++) // 128 characters plus the end mark: 129 leaves
      if (ch != '|')
         manySymbols += static_cast<char>(ch);

   struct Case { const char* name; GameKit::StringBlocks blocks; };
   const Case cases[] =
   {
      { "end mark inside a string", { { 1, { "a|b" } } } },
      { "more than 128 symbols", { { 1, { manySymbols } } } },
      { "block data beyond 16-bit offsets", { { 1, std::vector<std::string>(20, std::string(30000, 'a')) } } },
   };

   for (const Case& c : cases)
      EXPECT_THROW(GameKit::StringsWriter::Write(c.blocks), std::invalid_argument) << c.name;
}

TEST(StringsWriter, WritesTheLayoutOfTheFile)
{
   // only empty strings: a tree of one "|" leaf, no coded bits at all
   std::vector<Uint8> pak = GameKit::StringsWriter::Write({ { 0x0102, { "", "" } } });
   const std::vector<Uint8> expected =
   {
      1, 0,                      // one node
      '|', 0, 255, 255,          // the "|" leaf, which is the root
      1, 0,                      // one block
      0x02, 0x01, 14, 0, 0, 0,   // block 0x0102 at offset 14
      2, 0,                      // two strings
      0, 0, 0, 0,                // both at offset 0: a string of no bits takes no byte
   };
   EXPECT_EQ(expected, pak);
}
