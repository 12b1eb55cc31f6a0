// The lines of a text as the groups the explorer counts paths in, and the
// counts written as gcov writes them.

#include "tools/talkprobe/LineCoverage.hpp"

#include <gtest/gtest.h>

using namespace Talkprobe;

namespace
{
   /// five lines: 1 has the words 0-1, 2 the words 2-3, 3 none, 4 the
   /// words 4-5, 5 the words 6-7
   ConversationText FiveLines()
   {
      Conv::LineTable lines;
      lines.SetText("head() {\n   say(1);\n   // none\n   say(2);\n   say(3);\n");
      lines.Add(1, 0, 2);
      lines.Add(2, 2, 2);
      lines.Add(4, 4, 2);
      lines.Add(5, 6, 2);
      return ConversationText("x.c", std::move(lines), {});
   }
} // unnamed namespace

TEST(LineCoverageTest, GroupsThePositionsByTheirLines)
{
   EXPECT_EQ((std::vector<unsigned int>{ 1, 1, 2, 2, 4, 4, 5, 5 }), LinesOfPositions(FiveLines()));
}

TEST(LineCoverageTest, WritesTheCountsAsGcovDoes)
{
   EXPECT_EQ(
      "    4:    1:head() {\n"
      "    2:    2:   say(1);\n"
      "    -:    3:   // none\n"
      "12345:    4:   say(2);\n"
      "#####:    5:   say(3);\n",
      FormatCoverage(FiveLines(), { 0, 4, 2, 0, 12345, 0 }));
   // counts short of the text leave its lines unrun
   EXPECT_EQ("#####:    1:head() {\n#####:    2:   say(1);\n    -:    3:   // none\n#####:    4:   say(2);\n"
      "#####:    5:   say(3);\n", FormatCoverage(FiveLines(), {}));
}
