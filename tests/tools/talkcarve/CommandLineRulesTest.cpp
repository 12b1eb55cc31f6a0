// The command line rules in process: the folder separator, "*" and the
// disassembly switch (the slot texts are read by the underworld layer,
// tests/underworld/ConvSlotTextTest, and run against the program in
// CommandLineTest).
#include "tools/talkcarve/CommandLine.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
   TEST(CommandLineRulesTest, BasePathGetsOneSeparatorAlways)
   {
      // MakeBasePath is expected to append the separator in every case: a path that already ends
      // in one still gains another, and an empty path becomes the separator alone.
      const std::string separator(1, Talkcarve::c_folderSeparator);
      EXPECT_EQ("." + separator, Talkcarve::MakeBasePath("."));
      EXPECT_EQ("c:\\uw1\\" + separator, Talkcarve::MakeBasePath("c:\\uw1\\"));
      EXPECT_EQ("games/uw1/" + separator, Talkcarve::MakeBasePath("games/uw1/"));
      EXPECT_EQ(separator, Talkcarve::MakeBasePath(""));
   }

   // Both switches must match the whole text exactly, so extra characters, a trailing space, a
   // shortened prefix or a change of case all fail to match.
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

namespace
{
   // Each case gives the arguments, whether parsing should succeed, the two option flags expected
   // on success and the exact error text expected (empty when valid). A repeated --keep-going is
   // accepted, "-5" passes as a slot, and an option placed before the slot is rejected with its
   // own message.
   TEST(CommandLineRulesTest, OptionsFollowTheFolderAndTheSlot)
   {
      struct
      {
         std::vector<std::string> arguments;
         bool valid;
         bool showDisasm;
         bool keepGoing;
         const char* error;
      } cases[] =
      {
         { {}, true, false, false, "" },
         { { "game", "1" }, true, false, false, "" },
         { { "game", "*", "--show-disasm" }, true, true, false, "" },
         { { "game", "1", "--keep-going", "--show-disasm" }, true, true, true, "" },
         { { "game", "1", "--keep-going", "--keep-going" }, true, false, true, "" },
         { { "game", "-5" }, true, false, false, "" },   // a slot as strtol reads it
         { { "game", "1", "--bogus" }, false, false, false, "unknown argument \"--bogus\"" },
         { { "game", "1", "" }, false, false, false, "unknown argument \"\"" },
         { { "game", "1", "--show-disasm", "more" }, false, false, false, "unknown argument \"more\"" },
         { { "game", "1", "--SHOW-DISASM" }, false, false, false, "unknown argument \"--SHOW-DISASM\"" },
         { { "--bogus" }, false, false, false, "unknown argument \"--bogus\"" },
         { { "game", "--keep-going", "1" }, false, false, false,
            "the game folder and the slot come first, not \"--keep-going\"" },
      };

      for (const auto& c : cases)
      {
         std::string error;
         std::optional<Talkcarve::Options> options = Talkcarve::ParseOptions(c.arguments, error);
         // The expected error text labels any failure, so a failing case can be told apart from
         // the others in the table.
         SCOPED_TRACE(c.error);
         // ASSERT_EQ returns from the whole test on a mismatch, so the cases after a failing one
         // are not checked.
         ASSERT_EQ(c.valid, options.has_value());
         EXPECT_EQ(c.error, error);
         // The flags are read only when parsing produced options.
         if (options.has_value())
         {
            EXPECT_EQ(c.showDisasm, options->showDisasm);
            EXPECT_EQ(c.keepGoing, options->keepGoing);
         }
      }
   }
} // unnamed namespace
