// The command line rules in process: the folder separator, "*" and the
// disassembly switch (the slot texts run against the program in
// CommandLineTest).
#include "tools/talkcarve/CommandLine.hpp"

#include <gtest/gtest.h>

namespace
{
   TEST(CommandLineRulesTest, BasePathGetsOneSeparatorAlways)
   {
      const std::string separator(1, Talkcarve::c_folderSeparator);
      EXPECT_EQ("." + separator, Talkcarve::MakeBasePath("."));
      EXPECT_EQ("c:\\uw1\\" + separator, Talkcarve::MakeBasePath("c:\\uw1\\"));
      EXPECT_EQ("games/uw1/" + separator, Talkcarve::MakeBasePath("games/uw1/"));
      EXPECT_EQ(separator, Talkcarve::MakeBasePath(""));
   }

   TEST(CommandLineRulesTest, OnlyTheExactTextsSwitch)
   {
      EXPECT_TRUE(Talkcarve::IsAllSlots("*"));
      for (const char* text : { "**", "*1", " *", "", "0" })
         EXPECT_FALSE(Talkcarve::IsAllSlots(text)) << text;

      EXPECT_TRUE(Talkcarve::IsShowDisasm("--show-disasm"));
      for (const char* text : { "--SHOW-DISASM", "--show-disasm ", "--show-dis", "" })
         EXPECT_FALSE(Talkcarve::IsShowDisasm(text)) << text;
   }

   TEST(CommandLineRulesTest, SlotTextsBeyondTheRangeOfLong)
   {
      // strtol gives the end of its range, whose low 16 bits are all ones
      // (largest) or all zeros (smallest)
      EXPECT_EQ(0xffff, Talkcarve::ParseSlot("999999999999999999999999"));
      EXPECT_EQ(0x0000, Talkcarve::ParseSlot("-999999999999999999999999"));
      EXPECT_EQ(0xffff, Talkcarve::ParseSlot("0xfffffffffffffffffffff"));
      EXPECT_EQ(0x1234, Talkcarve::ParseSlot("0x0x1234")); // strtol takes a second prefix
   }
} // unnamed namespace
