// The report of an exploration, made from an exploration built in the test.

#include "tools/talkprobe/ExplorationReport.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

using namespace Talkprobe;

// Answers are joined with commas, and the whole is single-quoted when it is empty or holds a
// space, a quote or $; an apostrophe closes the quote, is escaped and reopens it, as 'it'\''s',
// while a trailing empty answer needs no quotes: "1,".
TEST(ExplorationReportTest, QuotesTheAnswersWhereTheShellNeedsIt)
{
   struct
   {
      std::vector<std::string> answers;
      const char* option;
   } cases[] =
   {
      { { "1", "2", "ember" }, "--answers 1,2,ember" },
      { {}, "--answers ''" },
      { { "" }, "--answers ''" },
      { { "1", "" }, "--answers 1," },
      { { "2", "old man" }, "--answers '2,old man'" },
      { { "it's" }, "--answers 'it'\\''s'" },
      { { "$HOME" }, "--answers '$HOME'" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.option);
      EXPECT_EQ(c.option, FormatAnswersOption(c.answers));
   }
}

TEST(ExplorationReportTest, ListsEndingsTheUnshownTextsAndTheFunctionsNeverEntered)
{
   // main calls the functions at 6 and 7; the one at 7 never ran
   std::vector<Uint16> code = { op_CALL, 6, op_CALL, 7, op_EXIT_OP, op_NOP, op_RET, op_RET };
   // Text 4 is never said, and its newline is printed escaped in the report.
   std::vector<std::string> texts = { "", "Hello.", "Yes.", "No.", "Never\nsaid.", "Bye." };

   Exploration exploration;
   exploration.start.said = { 1 };
   exploration.start.target = { false, 0 };
   Wait menu;
   menu.menu = { 2, 3 };
   menu.choices.push_back({ "1", { { 5 }, { true, 0 } } });
   menu.choices.push_back({ "2", { {}, { true, 1 } } });
   exploration.waits.push_back(menu);
   Wait question;
   question.question = true;
   question.choices.push_back({ "a b", { {}, { true, 2 } } });
   exploration.waits.push_back(question);
   // answer 1 at the menu, answer 2 at the menu and "a b" after it, answer 1 twice
   exploration.answerSteps = { { c_noStep, 0, 0 }, { c_noStep, 0, 1 }, { 1, 1, 0 }, { 0, 0, 0 } };
   // The fourth field picks the answer step the path ended on: the failed path at step 1 replays
   // as answer 2, the cut one at step 2 as "2,a b"; only these two kinds get a replay line in the
   // expected report.
   exploration.endings.push_back({ endingEnded, "", 4, 0, 0 });
   exploration.endings.push_back({ endingFailed, "OPDIV: division by zero", 0x33, 1, 0 });
   exploration.endings.push_back({ endingCut, "after 9 instructions", 0x10, 2, 0 });
   exploration.endings.push_back({ endingLoop, "", 0x20, 3, 0 });
   // Word 7, the function called at 7, never ran, so func_0007 is reported while the one at 6 is
   // not.
   exploration.ranCode = { true, true, true, true, true, false, true, false };

   ReportSubject subject;
   subject.slot = 12;
   subject.partner = "Tester";
   subject.exploration = &exploration;
   subject.code = &code;
   subject.texts = &texts;
   // Appended after the answers on each replay line.
   subject.replayOptions = " --set npc_talkedto=1";

   EXPECT_EQ("conversation 12 (0x000c): Tester\n"
      "paths explored: 4\n"
      "distinct states: 2\n"
      "endings: 1 ended, 1 failed, 1 loop, 0 joined, 1 cut\n"
      "failed at 0033: OPDIV: division by zero\n"
      "   --play 12 --answers 2 --set npc_talkedto=1\n"
      "cut at 0010: after 9 instructions\n"
      "   --play 12 --answers '2,a b' --set npc_talkedto=1\n"
      "never shown: 1 text\n"
      "   4: Never\\nsaid.\n"
      "never entered: 1 function\n"
      "   func_0007 (0007)\n",
      FormatExplorationReport(subject));

   // Adding the same exploration twice doubles every count, distinct states included, and counts
   // two conversations.
   ExplorationTotals totals;
   totals.Add(exploration);
   totals.Add(exploration);
   EXPECT_EQ("all slots: 2 conversations, 8 paths, 4 distinct states; endings: 2 ended, 2 failed, 2 loop, 0 joined, "
      "2 cut\n", FormatTotals(totals));
}
