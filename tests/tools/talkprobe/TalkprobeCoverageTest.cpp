// --coverage: the explored paths counted on the lines of a conversation's
// source or listing, in gcov's form, checked against what --explore reports
// as never shown.

#include "tools/talkprobe/ProbeRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
   std::vector<std::string> LinesOf(const std::string& text)
   {
      std::vector<std::string> lines;
      std::istringstream stream(text);
      for (std::string line; std::getline(stream, line);)
         lines.push_back(line);
      return lines;
   }

   /// the texts that --explore's report lists under "never shown:"
   std::set<std::string> NeverShown(const std::string& report)
   {
      std::set<std::string> texts;
      std::vector<std::string> lines = LinesOf(report);
      for (size_t index = 0; index < lines.size(); ++index)
      {
         if (!lines[index].starts_with("never shown:"))
            continue;
         static const std::regex c_text(R"(^ +\d+: (.*)$)");
         std::smatch match;
         for (++index; index < lines.size() && std::regex_match(lines[index], match, c_text); ++index)
            texts.insert(match[1]);
      }
      return texts;
   }

   /// a coverage line: the count ("#####", "-" or a number), the line number, the text
   struct CoverageLine
   {
      std::string count;
      unsigned int number = 0;
      std::string text;
   };

   std::vector<CoverageLine> ReadCoverage(const std::string& coverage)
   {
      std::vector<CoverageLine> lines;
      static const std::regex c_line(R"(^ *(\d+|#####|-): *(\d+):(.*)$)");
      for (const std::string& line : LinesOf(coverage))
      {
         std::smatch match;
         EXPECT_TRUE(std::regex_match(line, match, c_line)) << line;
         if (!match.empty())
            lines.push_back({ match[1], static_cast<unsigned int>(std::stoul(match[2])), match[3] });
      }
      return lines;
   }

   /// every say line of the coverage ran where its text was shown, and not where it never was
   void ExpectSaysAgreeWithTheReport(const std::vector<CoverageLine>& lines, const std::set<std::string>& neverShown)
   {
      size_t says = 0;
      for (const CoverageLine& line : lines)
      {
         size_t say = line.text.find("say(\"");
         if (say == std::string::npos)
            continue;
         ++says;
         std::string text = line.text.substr(say + 5, line.text.rfind("\");") - say - 5);
         if (neverShown.contains(text))
            EXPECT_EQ("#####", line.count) << line.number << ": " << line.text;
         else
            EXPECT_TRUE(line.count != "#####" && line.count != "-") << line.number << ": " << line.text;
      }
      EXPECT_GT(says, 0u);
   }
} // unnamed namespace

TEST(TalkprobeCoverageTest, CountsThePathsOnEachLineOfMirasSource)
{
   TestSupport::TempFolder work;
   std::string source = work.WriteFile("mira.c", TestSupport::ReadTextFile(std::string(TALKPROBE_SOURCES) + "/mira.c"));
   std::string coveragePath = work.Path() + "mira.c.cov";
   TestSupport::ProgramResult result = TalkprobeTest::RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "1", "--source", source, "--coverage", coveragePath });
   ASSERT_EQ(0, result.m_status) << result.m_errors;
   EXPECT_NE(std::string::npos, result.m_output.find("paths explored: 9\n")) << result.m_output;

   // the source, line by line, behind the counts
   std::vector<std::string> sourceLines = LinesOf(TestSupport::ReadTextFile(source));
   std::vector<CoverageLine> lines = ReadCoverage(TestSupport::ReadTextFile(coveragePath));
   ASSERT_EQ(sourceLines.size(), lines.size());
   for (size_t index = 0; index < lines.size(); ++index)
   {
      EXPECT_EQ(index + 1, lines[index].number);
      EXPECT_EQ(sourceLines[index], lines[index].text);
   }

   // the source says Mira's lamps are forty-three: the block's old text is never shown
   std::set<std::string> neverShown = NeverShown(result.m_output);
   EXPECT_EQ((std::set<std::string>{ "Back again? The lamps burn bright today.",
      "Every lamp from the gate to the deep well. Forty-two of them." }), neverShown);
   ExpectSaysAgreeWithTheReport(lines, neverShown);

   // every path runs main's call of start; the braces and declarations are no code
   EXPECT_EQ("9", lines[4].count) << lines[4].text;
   EXPECT_EQ("-", lines[3].count) << lines[3].text;
   EXPECT_EQ("-", lines[11].count) << lines[11].text;
   // the whole file: 9 paths, of which 4 end at "Mind the dark", 7 ask about the
   // lamps; the break after a goto and main's closing return never run
   EXPECT_EQ(TestSupport::ReadTextFile(std::string(TALKPROBE_SOURCES) + "/mira.c.cov"),
      TestSupport::ReadTextFile(coveragePath));
}

TEST(TalkprobeCoverageTest, WritesAFileForEverySlotIntoTheFolder)
{
   TestSupport::TempFolder work;
   TestSupport::ProgramResult result = TalkprobeTest::RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "*", "--coverage", work.Path() });
   ASSERT_EQ(0, result.m_status) << result.m_errors;

   // each conversation's report, and its listing's counts
   std::vector<std::string> reports;
   for (size_t start = 0; start < result.m_output.size();)
   {
      size_t end = result.m_output.find("\n\n", start);
      end = end == std::string::npos ? result.m_output.size() : end + 2;
      reports.push_back(result.m_output.substr(start, end - start));
      start = end;
   }
   size_t checked = 0;
   for (const std::string& report : reports)
   {
      std::smatch match;
      static const std::regex c_head(R"(^conversation \d+ \(0x([0-9a-f]{4})\))");
      if (!std::regex_search(report, match, c_head))
         continue;
      SCOPED_TRACE(report);
      std::string coverage = TestSupport::ReadTextFile(work.Path() + match[1].str() + ".c.cov");
      std::vector<CoverageLine> lines = ReadCoverage(coverage);
      ASSERT_FALSE(lines.empty());
      EXPECT_TRUE(lines[0].text.starts_with("; conversation for ")) << lines[0].text;
      ExpectSaysAgreeWithTheReport(lines, NeverShown(report));
      ++checked;
   }
   EXPECT_EQ(8u, checked);
}

TEST(TalkprobeCoverageTest, TellsWhereTheFileCannotBeWritten)
{
   TestSupport::TempFolder work;
   TestSupport::ProgramResult result = TalkprobeTest::RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "1", "--coverage", work.Path() + "no/such/folder/mira.cov" });
   EXPECT_EQ(1, result.m_status);
   EXPECT_TRUE(result.m_errors.starts_with("talkprobe: --coverage: " + work.Path() + "no/such/folder/mira.cov"))
      << result.m_errors;
}
