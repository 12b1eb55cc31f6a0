// talkprobe --explore: the built program explores every path of the sample
// game's conversations and of crafted ones; the reports are compared with
// the expected ones kept beside this file (explore/<name>.txt).

#include "tools/talkprobe/ProbeRun.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using TalkprobeTest::RunTalkprobe;

namespace
{
   /// assertion reports name the source file and line of the check
   std::string Normalise(const std::string& output)
   {
      static const std::regex c_report(R"([^\s"]+\(\d+\): assertion failed)");
      return std::regex_replace(output, c_report, "<file>(<line>): assertion failed");
   }

   /// compares with the expected report; UPDATE_EXPECTED=1 writes it instead,
   /// to be read before it is kept
   void ExpectReport(const std::string& name, const std::string& actual)
   {
      const std::string expectedPath = std::string(TALKPROBE_EXPLORE_EXPECTED) + "/" + name;
      std::ofstream(std::string(TALKPROBE_ACTUAL_FOLDER) + "/" + name, std::ios::binary) << actual;

      const char* update = std::getenv("UPDATE_EXPECTED");
      if (update != nullptr && std::string(update) == "1")
      {
         std::ofstream(expectedPath, std::ios::binary) << actual;
         ADD_FAILURE() << "wrote " << expectedPath << ": read it before keeping it";
         return;
      }
      EXPECT_EQ(TestSupport::ReadTextFile(expectedPath), actual);
   }

   /// the part of a report of several conversations about one of them
   std::string SectionOf(const std::string& report, const std::string& header)
   {
      size_t start = report.find(header);
      if (start == std::string::npos)
         return "";
      size_t end = report.find("\n\n", start);
      return report.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
   }

   /// a failed or cut path of a report: the line that tells how it ended
   /// and the --play options that play it
   struct Replay
   {
      std::string ending;
      std::string options;
   };

   std::vector<Replay> ReplaysOf(const std::string& report)
   {
      std::vector<Replay> replays;
      std::istringstream stream(report);
      std::string previous;
      for (std::string line; std::getline(stream, line); previous = line)
      {
         if (line.starts_with("   --play "))
            replays.push_back({ previous, line.substr(3) });
      }
      return replays;
   }
} // unnamed namespace

TEST(TalkprobeExploreTest, ExploresEverySampleConversation)
{
   TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "*", "--words", "ember,emb" });
   EXPECT_EQ(0, result.m_status) << result.m_errors;
   EXPECT_EQ("", result.m_errors);
   ExpectReport("sample-all.txt", result.m_output);

   // Mira's greeting for a known face needs npc_talkedto
   EXPECT_NE(std::string::npos, SectionOf(result.m_output, "conversation 1 (0x0001)")
      .find("never shown: 1 text\n   1: Back again? The lamps burn bright today.\n")) << result.m_output;

   // Hask's while around the menu: each answer's path ends, none fails
   EXPECT_NE(std::string::npos, SectionOf(result.m_output, "conversation 9 (0x0009)")
      .find("endings: 3 ended, 0 failed, 3 loop, 1 joined, 0 cut\n")) << result.m_output;

   // Tobb counts his beds again as often as he is asked, his sum growing:
   // only the limit of answers ends that
   EXPECT_NE(std::string::npos, SectionOf(result.m_output, "conversation 2 (0x0002)")
      .find("endings: 32 ended, 0 failed, 0 loop, 0 joined, 1 cut\ncut at ")) << result.m_output;
}

TEST(TalkprobeExploreTest, ExploresCraftedConversations)
{
   TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::PathsGameFolder(),
      { "--explore", "*", "--words", "ember", "--max-steps", "1000" });
   EXPECT_EQ(1, result.m_status) << result.m_errors;
   EXPECT_EQ("", result.m_errors);
   ExpectReport("paths-all.txt", Normalise(result.m_output));

   // two menus that lead to each other for ever: loops, not errors
   EXPECT_NE(std::string::npos, SectionOf(result.m_output, "conversation 1 (0x0001)")
      .find("endings: 1 ended, 0 failed, 2 loop, 0 joined, 0 cut\nnever shown: none\n")) << result.m_output;

   // no menu, no end: cut by the step limit
   EXPECT_NE(std::string::npos, SectionOf(result.m_output, "conversation 2 (0x0002)")
      .find("cut at 0003: after 1000 instructions\n   --play 2 --answers '' --max-steps 1000\n")) << result.m_output;
}

TEST(TalkprobeExploreTest, APathOfTheReportPlaysAsItWasExplored)
{
   TestSupport::ProgramResult explored = RunTalkprobe(TalkprobeTest::PathsGameFolder(),
      { "--explore", "*", "--words", "ember", "--max-steps", "1000", "--max-menus", "1" });
   std::vector<Replay> replays = ReplaysOf(explored.m_output);
   ASSERT_EQ(5u, replays.size()) << explored.m_output;

   for (const Replay& replay : replays)
   {
      SCOPED_TRACE(replay.ending + " / " + replay.options);
      // the options as the shell would split them; the report quotes an
      // empty list of answers
      std::vector<std::string> arguments;
      std::istringstream stream(replay.options);
      for (std::string word; stream >> word;)
         arguments.push_back(word == "''" ? "" : word);

      TestSupport::ProgramResult played = RunTalkprobe(TalkprobeTest::PathsGameFolder(), arguments);
      int expected = replay.ending.starts_with("failed") ? 1 : replay.ending.ends_with("instructions") ? 4 : 3;
      EXPECT_EQ(expected, played.m_status) << played.m_output;
   }
}

TEST(TalkprobeExploreTest, GlobalsGivenChangeThePaths)
{
   TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "1", "--set", "npc_talkedto=1" });
   EXPECT_EQ(0, result.m_status) << result.m_errors;
   EXPECT_NE(std::string::npos,
      result.m_output.find("never shown: 1 text\n   0: Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.\n"))
      << result.m_output;
}

TEST(TalkprobeExploreTest, RefusesWhatItCannotExplore)
{
   struct
   {
      std::vector<std::string> arguments;
      const char* errors;
   } cases[] =
   {
      { { "--explore", "6" }, "talkprobe: --explore: slot 6 holds no conversation\n" },
      { { "--explore", "4", "--set", "npc_attitude=1" },
         "talkprobe: --set: the conversation imports no global npc_attitude (it imports npc_talkedto)\n" },
      { { "--explore", "*", "--set", "nobody=1" },
         "talkprobe: --set: no conversation imports a global nobody (they import npc_talkedto)\n" },
      { { "--explore", "x" }, "talkprobe: --explore: \"x\" is no number\n" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.errors);
      TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::PathsGameFolder(), c.arguments);
      EXPECT_EQ(2, result.m_status);
      EXPECT_TRUE(result.m_errors.starts_with(c.errors)) << result.m_errors;
      EXPECT_EQ("", result.m_output);
   }
}
