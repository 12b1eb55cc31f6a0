// The map of an exploration in Graphviz's language, made from explorations
// built in the test.

#include "tools/talkprobe/AnswerMap.hpp"

#include <gtest/gtest.h>

using namespace Talkprobe;

namespace
{
   // This is the fixed start of the map. The title given to FormatAnswerMap becomes the graph
   // label, and the start node comes before every box.
   const char* const c_head =
      "digraph conversation {\n"
      "   graph [label=\"Tester (conversation 2)\", labelloc=t, fontname=\"Helvetica\", fontsize=14];\n"
      "   node [shape=box, style=\"rounded,filled\", fillcolor=\"#f4efe4\", color=\"#8a7a5a\", fontname=\"Helvetica\", "
      "fontsize=10];\n"
      "   edge [fontname=\"Helvetica\", fontsize=9, color=\"#5a5040\"];\n"
      "   start [shape=circle, label=\"start\", fillcolor=\"#d8d0c0\", tooltip=\"start\"];\n";

   // This opening is shared by the HTML-like label table of each box.
   const char* const c_table = "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"1\">";
} // unnamed namespace

TEST(AnswerMapTest, DrawsBoxesForWaitsAndEndingsAndArrowsForAnswers)
{
   // Text numbers index this vector, and index 0 is unused. Text 1 holds <, >, & and quotes, so it
   // shows the escaping to &lt;, &gt;, &amp; and &quot; both in the label and in the tooltip.
   std::vector<std::string> texts = { "", "Hello <friend> & \"guest\".", "Stay.", "Go.", "Again!", "Bye." };

   // a menu whose first answer comes back to it after other lines, whose
   // second answer ends the talk, after the same line as a third answer
   Exploration exploration;
   // As the expected output shows, a target of false with 0 leads to box w0, and a target of true
   // with n leads to ending n.
   exploration.start = { { 1 }, { false, 0 } };
   Wait menu;
   // Menu entries are text numbers, so 2, 3, 3 are drawn as "1. Stay.", "2. Go." and "3. Go.". The
   // repeated text keeps its own line.
   menu.menu = { 2, 3, 3 };
   menu.choices.push_back({ "1", { { 4 }, { true, 0 } } });
   menu.choices.push_back({ "2", { { 5 }, { true, 1 } } });
   menu.choices.push_back({ "3", { { 5 }, { true, 2 } } });
   exploration.waits.push_back(menu);
   exploration.answerSteps = { { c_noStep, 0, 0 }, { c_noStep, 0, 1 }, { c_noStep, 0, 2 } };
   // The loop ending gets no box. Its answer is drawn as a dashed red arrow from w0 back to w0,
   // labelled with the answer and the last line said, "Again!". Endings 1 and 2 have the same kind
   // and the same last text, so both share one box e0, the first e number.
   exploration.endings.push_back({ endingLoop, "", 0, 0, 0 });
   exploration.endings.push_back({ endingEnded, "", 0, 1, 0 });
   exploration.endings.push_back({ endingEnded, "", 0, 2, 0 });

   std::string table = c_table;
   // In a label, the spoken line is in italics and an <HR/> separates it from the menu. In a
   // tooltip, lines are joined with &#10;.
   EXPECT_EQ(std::string(c_head) +
      "   w0 [label=<" + table + "<TR><TD ALIGN=\"LEFT\"><I>Hello &lt;friend&gt; &amp; &quot;guest&quot;.</I></TD></TR>"
      "<HR/><TR><TD ALIGN=\"LEFT\">1. Stay.</TD></TR><TR><TD ALIGN=\"LEFT\">2. Go.</TD></TR>"
      "<TR><TD ALIGN=\"LEFT\">3. Go.</TD></TR></TABLE>>, "
      "tooltip=\"Hello &lt;friend&gt; &amp; &quot;guest&quot;.&#10;1. Stay.&#10;2. Go.&#10;3. Go.\"];\n"
      "   e0 [label=<" + table + "<TR><TD ALIGN=\"LEFT\"><I>Bye.</I></TD></TR><HR/>"
      "<TR><TD ALIGN=\"LEFT\"><B>ended</B></TD></TR></TABLE>>, tooltip=\"Bye.&#10;ended\", "
      "fillcolor=\"#d6ecd2\", color=\"#4a7a40\"];\n"
      "   start -> w0 [label=\"\"];\n"
      "   w0 -> w0 [label=\"1\\nAgain! (loop)\", labeltooltip=\"Again!\", style=dashed, color=\"#a03030\", "
      "fontcolor=\"#a03030\"];\n"
      "   w0 -> e0 [label=\"2\"];\n"
      "   w0 -> e0 [label=\"3\"];\n"
      "}\n",
      FormatAnswerMap(exploration, texts, "Tester (conversation 2)"));
}

TEST(AnswerMapTest, MarksEachKindOfEnding)
{
   // "\xe9" is one byte that is not ASCII. The map writes it as the numeric reference &#233;.
   std::vector<std::string> texts = { "", "Caf\xe9 time." };

   // a question; each typed text ends otherwise
   Exploration exploration;
   // No lines are said before the wait, so the start leads straight to w0.
   exploration.start = { {}, { false, 0 } };
   Wait question;
   // A question has no menu. Its box states that the player types a word, and each choice is keyed
   // by the typed text.
   question.question = true;
   question.choices.push_back({ "ember", { { 1 }, { true, 0 } } });
   question.choices.push_back({ "", { {}, { true, 1 } } });
   exploration.waits.push_back(question);
   exploration.answerSteps = { { c_noStep, 0, 0 }, { c_noStep, 0, 1 } };
   // A failed ending shows "failed:" with its message in red. A cut ending shows "cut:" with a
   // dashed style. Because the two differ, each gets its own box, e0 and e1.
   exploration.endings.push_back({ endingFailed, "OPDIV: division by zero", 9, 0, 0 });
   exploration.endings.push_back({ endingCut, "after 5 instructions", 3, 1, 0 });

   std::string map = FormatAnswerMap(exploration, texts, "T");
   EXPECT_NE(std::string::npos, map.find("<TR><TD ALIGN=\"LEFT\">(a question: the player types a word)</TD></TR>"))
      << map;
   EXPECT_NE(std::string::npos, map.find("<I>Caf&#233; time.</I>")) << map;
   EXPECT_NE(std::string::npos, map.find("<B>failed: OPDIV: division by zero</B>")) << map;
   EXPECT_NE(std::string::npos, map.find("fillcolor=\"#f6cccc\", color=\"#a03030\"")) << map;
   EXPECT_NE(std::string::npos, map.find("<B>cut: after 5 instructions</B>")) << map;
   EXPECT_NE(std::string::npos, map.find("style=\"rounded,filled,dashed\"")) << map;
   // A typed answer is labelled in escaped quotes, and an empty one is labelled "(empty)".
   EXPECT_NE(std::string::npos, map.find("   w0 -> e0 [label=\"&quot;ember&quot;\"];\n")) << map;
   EXPECT_NE(std::string::npos, map.find("   w0 -> e1 [label=\"(empty)\"];\n")) << map;
}

// Each result fits in maxLength with "..." included. The third case cuts back to the last space,
// giving "one two...". In the fifth case the cut is not made after the lone "a"; the text is cut
// at seven characters, just as in the case with no space.
TEST(AnswerMapTest, ShortensLongLines)
{
   struct
   {
      const char* text;
      size_t maxLength;
      const char* shortened;
   } cases[] =
   {
      { "short", 10, "short" },
      { "exactly10!", 10, "exactly10!" },
      { "one two three four", 12, "one two..." },
      { "abcdefghijklmnop", 10, "abcdefg..." },
      { "a bcdefghijklmnop", 10, "a bcdef..." },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(c.shortened, ShortenLine(c.text, c.maxLength));
   }
}
