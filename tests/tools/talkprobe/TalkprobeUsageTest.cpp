// The command lines of the built program that ask for help or cannot be
// carried out: each gives its exit status and its message on one stream,
// nothing on the other.

#include "support/UsageCases.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
   /// the options of the command line, as their help lines begin
   const char* const c_options[] =
   {
      "--play SLOT ", "--answers LIST ", "--set NAME=VALUE ", "--max-steps N ", "--explore SLOT|* ",
      "--words W1,W2,... ", "--max-menus N ", "--map FILE.svg|FILE.dot ", "--source FILE.c ", "--trace ",
      "--coverage FILE|FOLDER ", "--help ", "--version ",
   };

   // Runs the built program with only these arguments, without a game folder, and gives back its
   // status and both streams.
   TestSupport::ProgramResult RunWithArguments(const std::vector<std::string>& arguments)
   {
      return TestSupport::RunProgram(TALKPROBE_PROGRAM, arguments);
   }
} // unnamed namespace

TEST(TalkprobeUsageTest, EachCommandLineGivesItsStatusAndMessage)
{
   const TestSupport::UsageStream standardOutput = TestSupport::UsageStream::output;
   const TestSupport::UsageStream standardError = TestSupport::UsageStream::errors;
   // Each case gives the arguments, the exit status, the stream that carries the message, and a
   // part of that message. With no arguments or only a folder, status 0 and the syntax banner go
   // to standard output. "-h" after other options still gives help. An unknown word such as
   // "--bogus" is reported even when a value follows it, and options before the globals file give
   // the ordering message.
   const std::vector<TestSupport::UsageCase> cases =
   {
      { {}, 0, standardOutput, { "talkprobe - Ultima Underworld conversation script debugger\n\n"
         "syntax: talkprobe <underworld-folder> <bglobals-file>\n"
         "example: talkprobe \"c:\\uw1\" \"save1\\bglobals.dat\"\n\n" } },
      { { "game" }, 0, standardOutput, { "syntax: talkprobe <underworld-folder> <bglobals-file>\n" } },
      { { "--help" }, 0, standardOutput, { "usage: talkprobe GAME GLOBALS\n" } },
      { { "game", "b.dat", "--play", "1", "-h" }, 0, standardOutput, { "usage: talkprobe GAME GLOBALS\n" } },
      { { "game", "b.dat", "--bogus" }, 2, standardError, { "talkprobe: unknown argument \"--bogus\"\nusage: " } },
      { { "game", "b.dat", "extra" }, 2, standardError, { "talkprobe: unknown argument \"extra\"\n" } },
      { { "--bogus" }, 2, standardError, { "talkprobe: unknown argument \"--bogus\"\n" } },
      { { "game", "b.dat", "--play", "1", "--bogus", "2" }, 2, standardError,
         { "talkprobe: unknown argument \"--bogus\"\n" } },
      { { "game", "b.dat", "--play" }, 2, standardError, { "talkprobe: --play needs a value\n" } },
      { { "game", "b.dat", "--play", "1", "--answers" }, 2, standardError, { "talkprobe: --answers needs a value\n" } },
      { { "game", "b.dat", "--explore", "*", "--map" }, 2, standardError, { "talkprobe: --map needs a value\n" } },
      { { "game", "--play", "1" }, 2, standardError,
         { "talkprobe: the game folder and the globals file come first\n" } },
   };

   TestSupport::ExpectUsage(TALKPROBE_PROGRAM, "talkprobe", cases);
}

TEST(TalkprobeUsageTest, HelpGivesEveryOptionALineOfItsOwn)
{
   TestSupport::ProgramResult result = RunWithArguments({ "--help" });
   // Without the help text, the loop below would only report every option as missing.
   ASSERT_EQ(0, result.m_status);
   for (const char* option : c_options)
   {
      SCOPED_TRACE(option);
      int lines = 0;
      // A fresh stream is made for each option because the previous scan has read the last one to
      // its end.
      std::istringstream help(result.m_output);
      for (std::string text; std::getline(help, text);)
      {
         // The three-space indent plus the option's trailing space keeps, for example, "--trace "
         // from matching a longer option that begins with the same letters.
         if (text.starts_with(std::string("   ") + option))
         {
            // The check after the count fails a line that holds only the option and spaces.
            ++lines;
            // the option and what it does
            EXPECT_NE(std::string::npos, text.find_first_not_of(' ', 3 + std::string(option).size())) << text;
         }
      }
      // Zero means the option is missing from the help; two means it is listed twice.
      EXPECT_EQ(1, lines) << result.m_output;
   }
}
