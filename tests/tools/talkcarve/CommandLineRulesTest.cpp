// The command line rules in process: the folder separator, "*" and the
// disassembly switch (the slot texts are read by the underworld layer,
// tests/underworld/ConvSlotTextTest, and run against the program in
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
} // unnamed namespace
