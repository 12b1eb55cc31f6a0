// The command lines of the built program that ask for help or cannot be
// carried out: each gives its exit status and its message on one stream,
// nothing on the other.
#include "support/UsageCases.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::UsageCase;
using TestSupport::UsageStream;

TEST(UsageTest, EachCommandLineGivesItsStatusAndMessage)
{
   const UsageStream standardOutput = UsageStream::output;
   const UsageStream standardError = UsageStream::errors;
   const std::string help = "usage: talkcarve GAME SLOT [--show-disasm] [--keep-going]\n";
   const std::string syntax = "syntax: talkcarve <basepath> <slotnumber> {--show-disasm}\n";
   const std::vector<UsageCase> cases =
   {
      { {}, 1, standardOutput, { syntax } },
      { { "game" }, 1, standardOutput, { syntax } },
      { { "--help" }, 0, standardOutput, { help, "\n   --show-disasm ", "\n   --keep-going " } },
      { { "-h" }, 0, standardOutput, { help } },
      { { "game", "1", "--show-disasm", "--help" }, 0, standardOutput, { help } },
      { { "game", "1", "--bogus" }, 2, standardError, { "talkcarve: unknown argument \"--bogus\"\n" + help } },
      { { "game", "*", "--show-disasm", "more" }, 2, standardError, { "talkcarve: unknown argument \"more\"\n" } },
      { { "game", "1", "" }, 2, standardError, { "talkcarve: unknown argument \"\"\n" } },
      { { "--bogus" }, 2, standardError, { "talkcarve: unknown argument \"--bogus\"\n" } },
      { { "game", "--show-disasm", "1" }, 2, standardError,
         { "talkcarve: the game folder and the slot come first, not \"--show-disasm\"\n" } },
   };
   TestSupport::ExpectUsage(TALKCARVE_PROGRAM, "talkcarve", cases);
}
