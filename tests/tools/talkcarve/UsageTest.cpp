// The command lines of the built program that ask for help or cannot be
// carried out: each gives its exit status and its message on one stream,
// nothing on the other.
#include "TalkcarveGame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TalkcarveTest;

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
      std::vector<std::string> parts; ///< each a part of the stream's text
   };

   TEST(UsageTest, EachCommandLineGivesItsStatusAndMessage)
   {
      const std::string help = "usage: talkcarve GAME SLOT [--show-disasm] [--keep-going]\n";
      const std::string syntax = "syntax: talkcarve <basepath> <slotnumber> {--show-disasm}\n";
      const UsageCase cases[] =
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

      for (const UsageCase& c : cases)
      {
         std::string line;
         for (const std::string& argument : c.arguments)
            line += " '" + argument + "'";
         SCOPED_TRACE("talkcarve" + line);

         RunResult result = RunTalkcarve(c.arguments);
         EXPECT_EQ(c.status, result.m_status);
         const std::string& told = c.stream == standardOutput ? result.m_output : result.m_errors;
         const std::string& other = c.stream == standardOutput ? result.m_errors : result.m_output;
         for (const std::string& part : c.parts)
            EXPECT_NE(std::string::npos, told.find(part)) << told;
         EXPECT_EQ("", other);
      }
   }
} // unnamed namespace
