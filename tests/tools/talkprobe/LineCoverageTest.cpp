// The paths of an exploration counted on the lines of a text, and the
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

TEST(LineCoverageTest, CountsEachPathOnceOnEveryLineItRan)
{
   ConversationText text = FiveLines();
   Exploration exploration;
   // the start runs line 1; the menu's first answer line 2 (twice, at two
   // positions), its second line 4, and a later answer after the first line 2 again
   exploration.startRan = { 0, 1 };
   exploration.waits.resize(2);
   exploration.answerSteps = { { c_noStep, 0, 0 }, { c_noStep, 0, 1 }, { 0, 1, 0 } };
   exploration.stepRan = { { 2, 3 }, { 4 }, { 3 } };
   // a path that ends at the start, one after each answer, one after two
   Ending atStart;
   atStart.lastStep = c_noStep;
   Ending afterFirst;
   afterFirst.lastStep = 0;
   Ending afterSecond;
   afterSecond.lastStep = 1;
   Ending afterTwo;
   afterTwo.lastStep = 2;
   exploration.endings = { atStart, afterFirst, afterSecond, afterTwo };

   std::vector<unsigned int> counts = CountPathsPerLine(exploration, text);
   EXPECT_EQ((std::vector<unsigned int>{ 0, 4, 2, 0, 1, 0 }), counts);

   EXPECT_EQ(
      "    4:    1:head() {\n"
      "    2:    2:   say(1);\n"
      "    -:    3:   // none\n"
      "    1:    4:   say(2);\n"
      "#####:    5:   say(3);\n",
      FormatCoverage(text, counts));
}

TEST(LineCoverageTest, AnExplorationWithoutPathsLeavesEveryLineUnrun)
{
   ConversationText text = FiveLines();
   Exploration exploration;
   std::vector<unsigned int> counts = CountPathsPerLine(exploration, text);
   EXPECT_EQ(std::vector<unsigned int>(6, 0), counts);
   EXPECT_EQ("#####:    1:head() {\n#####:    2:   say(1);\n    -:    3:   // none\n#####:    4:   say(2);\n"
      "#####:    5:   say(3);\n", FormatCoverage(text, counts));
}
