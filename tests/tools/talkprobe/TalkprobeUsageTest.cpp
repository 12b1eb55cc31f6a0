// The command lines of the built program that ask for help or cannot be
// carried out: each gives its exit status and its message on one stream,
// nothing on the other.

#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
   enum Stream
   {
      standardOutput,
      standardError,
   };

   struct UsageCase
   {
      std::vector<std::string> arguments;
      int status;
      Stream stream;
      std::string part; ///< a part of the stream's text
   };

   /// the options of the command line, as their help lines begin
   const char* const c_options[] =
   {
      "--play SLOT ", "--answers LIST ", "--set NAME=VALUE ", "--max-steps N ", "--explore SLOT|* ",
      "--words W1,W2,... ", "--max-menus N ", "--map FILE.svg|FILE.dot ", "--source FILE.c ", "--trace ",
      "--coverage FILE|FOLDER ", "--help ", "--version ",
   };

   TestSupport::ProgramResult RunWithArguments(const std::vector<std::string>& arguments)
   {
      return TestSupport::RunProgram(TALKPROBE_PROGRAM, arguments);
   }
} // unnamed namespace

TEST(TalkprobeUsageTest, EachCommandLineGivesItsStatusAndMessage)
{
   const UsageCase cases[] =
   {
      { {}, 0, standardOutput, "talkprobe - Ultima Underworld conversation script debugger\n\n"
         "syntax: talkprobe <underworld-folder> <bglobals-file>\n"
         "example: talkprobe \"c:\\uw1\" \"save1\\bglobals.dat\"\n\n" },
      { { "game" }, 0, standardOutput, "syntax: talkprobe <underworld-folder> <bglobals-file>\n" },
      { { "--help" }, 0, standardOutput, "usage: talkprobe GAME GLOBALS\n" },
      { { "game", "b.dat", "--play", "1", "-h" }, 0, standardOutput, "usage: talkprobe GAME GLOBALS\n" },
      { { "game", "b.dat", "--bogus" }, 2, standardError, "talkprobe: unknown argument \"--bogus\"\nusage: " },
      { { "game", "b.dat", "extra" }, 2, standardError, "talkprobe: unknown argument \"extra\"\n" },
      { { "--bogus" }, 2, standardError, "talkprobe: unknown argument \"--bogus\"\n" },
      { { "game", "b.dat", "--play", "1", "--bogus", "2" }, 2, standardError,
         "talkprobe: unknown argument \"--bogus\"\n" },
      { { "game", "b.dat", "--play" }, 2, standardError, "talkprobe: --play needs a value\n" },
      { { "game", "b.dat", "--play", "1", "--answers" }, 2, standardError, "talkprobe: --answers needs a value\n" },
      { { "game", "b.dat", "--explore", "*", "--map" }, 2, standardError, "talkprobe: --map needs a value\n" },
      { { "game", "--play", "1" }, 2, standardError,
         "talkprobe: the game folder and the globals file come first\n" },
   };

   for (const UsageCase& c : cases)
   {
      std::string line;
      for (const std::string& argument : c.arguments)
         line += " '" + argument + "'";
      SCOPED_TRACE("talkprobe" + line);

      TestSupport::ProgramResult result = RunWithArguments(c.arguments);
      EXPECT_EQ(c.status, result.m_status);
      const std::string& told = c.stream == standardOutput ? result.m_output : result.m_errors;
      const std::string& other = c.stream == standardOutput ? result.m_errors : result.m_output;
      EXPECT_NE(std::string::npos, told.find(c.part)) << told;
      EXPECT_EQ("", other);
   }
}

TEST(TalkprobeUsageTest, HelpGivesEveryOptionALineOfItsOwn)
{
   TestSupport::ProgramResult result = RunWithArguments({ "--help" });
   ASSERT_EQ(0, result.m_status);
   for (const char* option : c_options)
   {
      SCOPED_TRACE(option);
      int lines = 0;
      std::istringstream help(result.m_output);
      for (std::string text; std::getline(help, text);)
      {
         if (text.starts_with(std::string("   ") + option))
         {
            ++lines;
            // the option and what it does
            EXPECT_NE(std::string::npos, text.find_first_not_of(' ', 3 + std::string(option).size())) << text;
         }
      }
      EXPECT_EQ(1, lines) << result.m_output;
   }
}
