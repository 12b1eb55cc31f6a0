// talkprobe at the level of the source: a conversation run from a source
// file instead of the game's member (--source, "conv N FILE.c"), its lines
// traced (--trace), and the prompt's commands that stop on lines and print
// variables by name. The sources and the expected transcripts lie in
// source/ beside this file; the sample game is Lowhollow.

#include "tools/talkprobe/ProbeRun.hpp"
#include "tools/makegame/SampleGame.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/GameFolderWriter.hpp"
#include "base/File.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
   const std::string c_sources = TALKPROBE_SOURCES;

   std::string Fixture(const std::string& name)
   {
      return TestSupport::ReadTextFile(c_sources + "/" + name);
   }

   /// what talkprobe printed on standard output, given the arguments after
   /// the game folder and the globals file and the commands on standard
   /// input; started in a folder that holds the sources, so that they are
   /// named as a user names them. The game folder reads as <game>.
   std::string RunPrompt(const std::string& arguments, const std::string& commands,
      const std::string& game = TalkprobeTest::SampleGameFolder())
   {
      TestSupport::TempFolder work;
      work.WriteFile("mira.c", Fixture("mira.c"));
      work.WriteFile("garrick.c", Fixture("garrick.c"));
      std::string broken = Fixture("mira.c");
      broken.replace(broken.find("babl_menu(answers);"), 19, "babl_menu(answers)");
      work.WriteFile("broken.c", broken);
      std::string input = work.WriteFile("commands.in", commands);
      std::string output = work.Path() + "output.txt";

      std::string command = "cd '" + work.Path() + "' && '" + TALKPROBE_PROGRAM + "' '" + game +
         "' data/babglobs.dat " + arguments + " < '" + input + "' > '" + output + "' 2>&1";
      EXPECT_EQ(0, std::system(command.c_str())) << command;

      std::string text = TestSupport::ReadTextFile(output);
      for (size_t pos = text.find(game); pos != std::string::npos; pos = text.find(game))
         text.replace(pos, game.size(), "<game>");
      return text;
   }

   /// keeps the last run's output for comparing by hand
   void KeepActual(const std::string& name, const std::string& actual)
   {
      std::ofstream(std::string(TALKPROBE_ACTUAL_FOLDER) + "/" + name, std::ios::binary) << actual;
   }

   struct PromptCase
   {
      const char* name;
      const char* arguments;
   };

   void PrintTo(const PromptCase& c, std::ostream* os)
   {
      *os << c.name;
   }

   class TalkprobeSourcePromptTest : public testing::TestWithParam<PromptCase>
   {
   };

   // a breakpoint on a line, the source around it, next over the menu, into,
   // finish, print, locals and backtrace, and the mistakes a user makes
   TEST_P(TalkprobeSourcePromptTest, MatchesTheExpectedTranscript)
   {
      const PromptCase& c = GetParam();
      std::string actual = RunPrompt(c.arguments, Fixture(std::string(c.name) + ".in"));
      KeepActual(std::string(c.name) + ".txt", actual);
      std::string expected = Fixture(std::string(c.name) + ".txt");
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(expected, actual);
   }

   const PromptCase c_prompts[] =
   {
      // Mira's conversation from a source with the writer's names and a changed text
      { "mira-source", "--source mira.c" },
      // the same steps on the decompiler's listing, by its positional names
      { "mira-listing", "" },
   };

   INSTANTIATE_TEST_SUITE_P(Talkprobe, TalkprobeSourcePromptTest, testing::ValuesIn(c_prompts),
      [](const testing::TestParamInfo<PromptCase>& param)
      {
         std::string name = param.param.name;
         name.erase(name.find('-'), 1);
         return name;
      });

   struct PrintCase
   {
      const char* command;
      const char* expected;
   };

   // Garrick's conversation from a source whose names are the writer's:
   // stopped on the switch of start (after answer 1) and then in
   // set_and_leave(global_5, 1)
   const PrintCase c_prints[] =
   {
      { "print choice", "choice = 1" },
      // an array the function assigns texts to shows them; its 0 ends the menu
      { "print answers", "answers = { 1 \"Let me pass, warden.\", 2 \"Would a silver coin change your mind?\", "
         "3 \"Stand aside or I will make you.\", 4 \"I will come back later.\", 0 }" },
      { "print answers[1]", "answers[1] = 1 \"Let me pass, warden.\"" },
      { "print answers[5]", "answers[5] = 0" },
      // an array of numbers shows numbers
      { "print shown", "shown = { 1, 1, 1, 1 }" },
      { "print shown[2]", "shown[2] = 1" },
      // the positional names stay understood beside the writer's
      { "print local_1", "local_1 = 1" },
      { "print local_2[2]", "local_2[2] = 2" },
      { "print global_4", "global_4 = 0" },
      { "print global_5", "global_5 = 0" },
      { "print npc_talkedto", "npc_talkedto = 0" },
      { "print answers[6]", "print: answers has the elements 1 to 5" },
      { "print answers[0]", "print: \"answers[0]\" is no variable (an element is NAME[K], K from 1)" },
      { "print answers[x]", "print: \"answers[x]\" is no variable (an element is NAME[K], K from 1)" },
      { "print global_99", "print: no variable \"global_99\" here" },
      { "print nothing", "print: no variable \"nothing\" here" },
      // a parameter of another function is no name here
      { "print flag", "print: no variable \"flag\" here" },
      { "cont", "#1  start at garrick.c:48" },
      // a parameter holds the address of its value: flag is global_5 itself
      { "print flag", "flag = 0" },
      { "print value", "value = 1" },
      { "print param2", "param2 = 1" },
      { "print choice", "print: no variable \"choice\" here" },
   };

   TEST(TalkprobeSourcePrintTest, PrintsEachNameOfTheTable)
   {
      std::string commands = "conv 4\nbreak garrick.c:45\nbreak set_and_leave\ncont\n1\n";
      for (const PrintCase& c : c_prints)
         commands += std::string(c.command) + "\nbacktrace\n";
      std::string output = RunPrompt("--source garrick.c", commands + "quit\n");

      // each answer follows its command's prompt, in the order given
      size_t at = output.find("garrick.c:45:    switch (choice) {");
      ASSERT_NE(std::string::npos, at) << output;
      for (const PrintCase& c : c_prints)
      {
         size_t found = output.find(std::string(c.expected) + "\n", at);
         EXPECT_NE(std::string::npos, found) << c.command << "\n" << output.substr(at);
         if (found != std::string::npos)
            at = found;
      }
   }

   TEST(TalkprobeSourceTest, TracesEachStatementOfAPlayBeforeItRuns)
   {
      TestSupport::ProgramResult result = TalkprobeTest::RunTalkprobe(TalkprobeTest::SampleGameFolder(),
         { "--play", "1", "--answers", "2,1,3", "--trace" });
      EXPECT_EQ(0, result.m_status) << result.m_errors;
      KeepActual("mira-trace.txt", result.m_output);
      EXPECT_EQ(Fixture("mira-trace.txt"), result.m_output);
   }

   TEST(TalkprobeSourceTest, PlaysTheSourceInPlaceOfTheMemberWithoutWritingTheGame)
   {
      const std::string game = TalkprobeTest::SampleGameFolder();
      std::vector<Uint8> archive = Base::ReadWholeFile(game + "/data/cnv.ark");
      TestSupport::TempFolder work;
      std::string source = work.WriteFile("mira.c", Fixture("mira.c"));

      TestSupport::ProgramResult result = TalkprobeTest::RunTalkprobe(game,
         { "--play", "1", "--answers", "1,3", "--source", source, "--trace" });
      EXPECT_EQ(0, result.m_status) << result.m_errors;
      // the source's own text, which the game's block does not have
      EXPECT_NE(std::string::npos,
         result.m_output.find("Every lamp from the gate to the deep well. Forty-three of them.\n")) << result.m_output;
      EXPECT_NE(std::string::npos, result.m_output.find(source + ":25:    choice = babl_menu(answers);\n"))
         << result.m_output;
      EXPECT_EQ(archive, Base::ReadWholeFile(game + "/data/cnv.ark"));

      // the exploration runs the source too: the block's old text is said nowhere
      TestSupport::ProgramResult explored = TalkprobeTest::RunTalkprobe(game, { "--explore", "1", "--source", source });
      EXPECT_EQ(0, explored.m_status) << explored.m_errors;
      EXPECT_NE(std::string::npos, explored.m_output.find("never shown: 2 texts\n   1: Back again? The lamps burn "
         "bright today.\n   5: Every lamp from the gate to the deep well. Forty-two of them.\n")) << explored.m_output;
   }

   TEST(TalkprobeSourceTest, StopsWithTheCompilersMessageOnASourceThatDoesNotCompile)
   {
      TestSupport::TempFolder work;
      std::string source = Fixture("mira.c");
      // the semicolon after the menu's call is missing
      source.replace(source.find("babl_menu(answers);"), 19, "babl_menu(answers)");
      std::string path = work.WriteFile("broken.c", source);

      for (const char* mode : { "--play", "--explore" })
      {
         SCOPED_TRACE(mode);
         TestSupport::ProgramResult result = TalkprobeTest::RunTalkprobe(TalkprobeTest::SampleGameFolder(),
            { mode, "1", "--source", path });
         EXPECT_EQ(1, result.m_status);
         EXPECT_EQ(path + ":26:4: expected \";\"\n", result.m_errors);
         EXPECT_EQ("", result.m_output);
      }

      TestSupport::ProgramResult missing = TalkprobeTest::RunTalkprobe(TalkprobeTest::SampleGameFolder(),
         { "--play", "1", "--source", work.Path() + "none.c" });
      EXPECT_EQ(1, missing.m_status);
      EXPECT_TRUE(missing.m_errors.starts_with(work.Path() + "none.c: cannot be read")) << missing.m_errors;
   }

   TEST(TalkprobeSourceTest, LoadsASourceAtThePromptAndTellsWhereItDoesNotCompile)
   {
      std::string output = RunPrompt("", "conv 1 broken.c\nconv 1 mira.c\nbreak mira.c:25\ncont\nquit\n");
      // the prompt goes on after the compiler's message
      EXPECT_NE(std::string::npos, output.find("\n>broken.c:26:4: expected \";\"\n")) << output;
      EXPECT_NE(std::string::npos, output.find("breakpoint at 004c reached\nmira.c:25:    choice = babl_menu(answers);\n"))
         << output;
   }

   TEST(TalkprobeSourceTest, TheListingHasTheWritersNamesOfTheGamesNamesFile)
   {
      // the names that talkforge's compile keeps of a source: Mira's start
      // begins at 029d, its local 1 is the answer, its array from slot 2 the menu
      TestSupport::TempFolder game;
      GameKit::GameFolderWriter::Write(MakeGame::SampleGame(MAKEGAME_SAMPLE_DIR).BuildContent(GameKit::variantUw1),
         game.Path());
      game.WriteFile("data/cnv.names", "slot 1\nfunction 029d talk\nlocal 029d 1 answer\narray 029d 2 menu\n");
      std::string folder = game.Path().substr(0, game.Path().size() - 1);

      // the menu's array is declared once: the menu's line is the 25th, one before the listing's without names
      std::string output = RunPrompt("", "conv 1\nbreak listing:25\ncont\nprint answer\nprint menu[1]\nbt\nquit\n",
         folder);
      for (const char* expected : { "breakpoint at 02d8 reached\nlisting:25:    answer = babl_menu(menu);\n",
         ">answer = 56797\n", ">menu[1] = 2 \"What lamps do you keep?\"\n", ">#0  talk at listing:25\n#1  main at listing:5\n" })
      {
         EXPECT_NE(std::string::npos, output.find(expected)) << expected << "\n" << output;
      }

      // a names file that cannot be read counts as none
      game.WriteFile("data/cnv.names", "slot 1\nnonsense\n");
      output = RunPrompt("", "conv 1\nbreak listing:26\ncont\nquit\n", folder);
      EXPECT_NE(std::string::npos, output.find("listing:26:    local_1 = babl_menu(local_2);\n")) << output;
   }
} // unnamed namespace
