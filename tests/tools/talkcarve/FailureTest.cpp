// Runs that end early: each prints its message once on standard output, names
// the slot it ended in and exits with status 1; an empty slot is no failure.
#include "TalkcarveGame.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace TalkcarveTest;

namespace
{
   const char* const c_banner = "talkcarve - Ultima Underworld conversation code decompiler\n\n";

   size_t CountOf(const std::string& text, const std::string& part)
   {
      size_t count = 0;
      for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
         ++count;
      return count;
   }

   std::string WriteGame(const TestSupport::TempFolder& folder, const std::string& source,
      unsigned int slots = 4)
   {
      GameKit::GameFolderContent content = MakeContent();
      TestConversation conv;
      conv.m_partner = "Bad code";
      conv.m_strings = { "", "Hail." };
      conv.m_source = source;
      AddConversation(content, 2, conv);
      content.m_conversationSlots = slots;
      GameKit::GameFolderWriter::Write(content, folder.Path() + "game");
      return folder.Path() + "game";
   }

   std::string Main(const std::string& body)
   {
      return "main: START\n PUSHBP\n SPTOBP\n PUSHI 2\n ADDSP\n" + body + "\nmain_end: BPTOSP\n POPBP\n RET\n";
   }

   struct AssertionCase
   {
      const char* name;
      const char* body;
      const char* file;     ///< the source file of the failed check
      const char* report;   ///< the report after the line number
      const char* message;  ///< a message the analysis printed before, or ""
   };

   /// the case's name in test listings
   void PrintTo(const AssertionCase& paramCase, std::ostream* os)
   {
      *os << paramCase.name;
   }

   const AssertionCase c_assertionCases[] =
   {
      // a call of an import the conversation does not have
      { "CallOfAMissingImport",
         " PUSHI 0\n CALLI 99\n POP\n EXIT_OP",
         "CodeGraph.cpp", "): assertion failed (m_mapImportedFunctions.find(ifunc) != m_mapImportedFunctions.end())\n",
         "" },
      // a jump into the operand word of an instruction
      { "JumpIntoAnOperand",
         " PUSHI 3\n JMP 7\n EXIT_OP",
         "CodeGraph.cpp", "): assertion failed (target_pos != m_graph.end())\n", "" },
   };

   class AssertionTest : public testing::TestWithParam<AssertionCase>
   {
   };

   TEST_P(AssertionTest, ReportIsPrintedOnceAndTheSlotNamed)
   {
      const AssertionCase& check = GetParam();
      TestSupport::TempFolder folder;
      std::string game = WriteGame(folder, Main(check.body));

      RunResult result = RunTalkcarve({ game, "*" });
      EXPECT_EQ(1, result.m_status);
      EXPECT_EQ("", result.m_errors);

      // the report (file, line, check), then the line that names the slot
      std::string output = result.m_output;
      std::string ending = std::string(check.report) + "talkcarve: the run ended in slot 2 (0x0002)\n";
      ASSERT_GE(output.size(), ending.size()) << output;
      EXPECT_EQ(ending, output.substr(output.size() - ending.size())) << output;
      size_t reportStart = output.rfind('\n', output.size() - ending.size()) + 1;
      std::string reportHead = output.substr(reportStart, output.size() - ending.size() - reportStart);
      EXPECT_NE(std::string::npos, reportHead.find(std::string("source/conv/") + check.file + "(")) << reportHead;
      EXPECT_EQ(1u, CountOf(output, "assertion failed")) << output;
      if (*check.message != '\0')
      {
         EXPECT_EQ(1u, CountOf(output, check.message)) << output;
      }

      // the listing of the slot is never started
      EXPECT_EQ(std::string::npos, output.find("; conversation for")) << output;
   }

   INSTANTIATE_TEST_SUITE_P(Checks, AssertionTest, testing::ValuesIn(c_assertionCases),
      [](const testing::TestParamInfo<AssertionCase>& paramInfo) { return std::string(paramInfo.param.name); });

   TEST(FailureTest, MissingStringsFile)
   {
      TestSupport::TempFolder folder;
      folder.WriteFile("game/data/cnv.ark", std::string(4, '\0'));

      RunResult result = RunTalkcarve({ folder.Path() + "game", "1" });
      EXPECT_EQ(1, result.m_status);
      EXPECT_EQ(std::string(c_banner) + "could not open file strings.pak\n" +
         "talkcarve: the run ended before slot 1 (0x0001)\n", result.m_output);
      EXPECT_EQ("", result.m_errors);

      result = RunTalkcarve({ folder.Path() + "game", "*" });
      EXPECT_EQ(1, result.m_status);
      EXPECT_EQ(std::string(c_banner) + "could not open file strings.pak\n" +
         "talkcarve: the run ended before the first slot\n", result.m_output);
   }

   TEST(FailureTest, SlotBeyondTheArchiveEndsTheRun)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteGame(folder, Main(" EXIT_OP"));

      RunResult result = RunTalkcarve({ game, "9" });
      EXPECT_EQ(1, result.m_status);
      EXPECT_EQ(std::string(c_banner) + "invalid conversation!\n" +
         "talkcarve: the run ended in slot 9 (0x0009)\n", result.m_output);
      EXPECT_EQ("", result.m_errors);
   }

   TEST(FailureTest, MissingArchive)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteGame(folder, Main(" EXIT_OP"));
      std::remove((game + "/data/cnv.ark").c_str());

      RunResult result = RunTalkcarve({ game, "2" });
      EXPECT_EQ(1, result.m_status);
      // the resource manager finds no such game file before the loader opens it
      EXPECT_EQ(std::string(c_banner) + "couldn't find uw game file\n" +
         "talkcarve: the run ended in slot 2 (0x0002)\n", result.m_output);
   }

   TEST(FailureTest, EmptySlotIsListedAndTheRunGoesOn)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteGame(folder, Main(" EXIT_OP"));

      RunResult result = RunTalkcarve({ game, "1" });
      EXPECT_EQ(0, result.m_status);
      EXPECT_EQ(std::string(c_banner) +
         "; conversation for nobody 17 (1)\n\n; conversation contained no code\n", result.m_output);
      EXPECT_EQ("", result.m_errors);
   }

   // a conversation of no code words is listed like an empty slot, and the
   // run goes on with the next slot
   TEST(FailureTest, ConversationWithoutCodeIsListedAndTheRunGoesOn)
   {
      TestSupport::TempFolder folder;
      GameKit::GameFolderContent content = MakeContent();
      AddConversation(content, 2, { "Silent", "", { "" } });
      AddConversation(content, 3, { "Talker", Main(" PUSHI 1\n SAY_OP\n EXIT_OP"), { "", "Hail." } });
      GameKit::GameFolderWriter::Write(content, folder.Path() + "game");

      RunResult result = RunTalkcarve({ folder.Path() + "game", "*" });
      EXPECT_EQ(0, result.m_status);
      size_t silent = result.m_output.find("; conversation for Silent (2)\n\n; conversation contained no code\n");
      size_t talker = result.m_output.find("; conversation for Talker (3)\n");
      ASSERT_NE(std::string::npos, silent) << result.m_output;
      ASSERT_NE(std::string::npos, talker) << result.m_output;
      EXPECT_LT(silent, talker);
      EXPECT_NE(std::string::npos, result.m_output.find("say(\"Hail.\");", talker)) << result.m_output;
   }
} // unnamed namespace

namespace
{
   /// a jump from main to the first instruction of the function after it
   std::string JumpIntoNextFunction(const char* extraCall)
   {
      return std::string("main: START\n PUSHBP\n SPTOBP\n PUSHI 2\n ADDSP\n PUSHI 1\n SAY_OP\n") +
         extraCall + " JMP far\n BPTOSP\n POPBP\n RET\n"
         "far: PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n EXIT_OP\n BPTOSP\n POPBP\n RET\n";
   }

   TEST(FailureTest, NegativeIndentationEndsTheListing)
   {
      // the goto's label line lands in front of the function after main,
      // which nothing calls: after main's closing line it would stand at -1
      TestSupport::TempFolder folder;
      std::string game = WriteGame(folder, JumpIntoNextFunction(""));

      RunResult result = RunTalkcarve({ game, "2" });
      EXPECT_EQ(1, result.m_status);
      EXPECT_EQ("", result.m_errors);

      // the listing up to main's end, then the report of the writer: the
      // check comes before the label line is printed
      std::string output = result.m_output;
      EXPECT_NE(std::string::npos, output.find("removing function func_000e, it is never called\n")) << output;
      EXPECT_NE(std::string::npos, output.find("   goto label_000e;\n} // end-function\n\n")) << output;
      EXPECT_NE(std::string::npos, output.find("source/conv/CodeGraphListing.cpp(")) << output;
      std::string ending = "): assertion failed (indentLevel >= 0)\n"
         "talkcarve: the run ended in slot 2 (0x0002)\n";
      ASSERT_GE(output.size(), ending.size());
      EXPECT_EQ(ending, output.substr(output.size() - ending.size())) << output;
      EXPECT_EQ(1u, CountOf(output, "assertion failed")) << output;
   }

   TEST(FailureTest, LabelInFrontOfAFunctionFailsItsFunctionText)
   {
      // the same jump, but the function is called and analysed after main
      TestSupport::TempFolder folder;
      std::string game = WriteGame(folder, JumpIntoNextFunction(" CALL far\n"));

      RunResult result = RunTalkcarve({ game, "2" });
      EXPECT_EQ(1, result.m_status);
      std::string ending = "): assertion failed (startItem.m_type == typeFuncStart)\n"
         "talkcarve: the run ended in slot 2 (0x0002)\n";
      ASSERT_GE(result.m_output.size(), ending.size());
      EXPECT_EQ(ending, result.m_output.substr(result.m_output.size() - ending.size())) << result.m_output;
      EXPECT_NE(std::string::npos, result.m_output.find("source/conv/CodeGraphFunctionText.cpp(")) << result.m_output;
   }
} // unnamed namespace

namespace
{
   /// slot 2 fails its analysis, slot 3 decompiles
   std::string WriteGameWithAFailingSlot(const TestSupport::TempFolder& folder)
   {
      GameKit::GameFolderContent content = MakeContent();
      TestConversation bad;
      bad.m_partner = "Bad code";
      bad.m_strings = { "", "Hail." };
      bad.m_source = Main(" PUSHI 0\n CALLI 99\n POP\n EXIT_OP");
      AddConversation(content, 2, bad);
      TestConversation good = bad;
      good.m_partner = "Good code";
      good.m_source = Main(" PUSHI 1\n SAY_OP\n EXIT_OP");
      AddConversation(content, 3, good);
      GameKit::GameFolderWriter::Write(content, folder.Path() + "game");
      return folder.Path() + "game";
   }

   TEST(FailureTest, KeepGoingEndsOnlyTheFailedSlot)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteGameWithAFailingSlot(folder);

      RunResult stopped = RunTalkcarve({ game, "*" });
      EXPECT_EQ(1, stopped.m_status);
      EXPECT_EQ(std::string::npos, stopped.m_output.find("Good code")) << stopped.m_output;

      for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
         { "--keep-going" }, { "--keep-going", "--show-disasm" }, { "--show-disasm", "--keep-going" } })
      {
         std::vector<std::string> arguments = { game, "*" };
         arguments.insert(arguments.end(), options.begin(), options.end());
         RunResult result = RunTalkcarve(arguments);
         const std::string& output = result.m_output;
         EXPECT_EQ(1, result.m_status);
         EXPECT_EQ("", result.m_errors);

         // the report as a run without the option prints it, then the run goes on
         size_t report = output.find("): assertion failed (m_mapImportedFunctions.find(ifunc) != "
            "m_mapImportedFunctions.end())\ntalkcarve: slot 2 (0x0002) failed; the run goes on\n");
         size_t next = output.find("; conversation for Good code (3)\n");
         EXPECT_NE(std::string::npos, report) << output;
         EXPECT_NE(std::string::npos, next) << output;
         EXPECT_LT(report, next);
         EXPECT_NE(std::string::npos, output.find("say(\"Hail.\");")) << output;
         EXPECT_EQ(options.size() == 2, output.find("PUSHI 0x0001") != std::string::npos) << output;
         EXPECT_EQ("talkcarve: 1 slots failed: 2\n", output.substr(output.rfind('\n', output.size() - 2) + 1)) << output;
      }
   }
} // unnamed namespace
