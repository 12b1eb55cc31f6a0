// talkprobe --play: the built program plays a conversation from a list of
// answers on kit-made game folders and on the sample game.

#include "tools/talkprobe/ProbeRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TalkprobeTest::RunTalkprobe;

namespace
{
   // One run of the built program on the kit-made game folder, with the arguments passed after
   // that folder and what the run must end with.
   struct PlayCase
   {
      const char* name;
      // For example { "--play", "3", "--answers", "3" } plays slot 3 and gives 3 as the answer at
      // its first menu.
      std::vector<std::string> arguments;
      // The exit status. In the table, 0 ends the conversation, 1 follows a machine error or
      // exception, 2 a bad argument or answer, 3 running out of answers, and 4 the step limit.
      int status;
      const char* output; ///< a part of standard output
      // An empty part, as many cases give, is found at position 0 of any text, so it checks
      // nothing.
      const char* errors; ///< a part of standard error
   };

   // Google Test prints a parameter with this in its messages; printing only the name keeps the
   // argument vector out of them.
   void PrintTo(const PlayCase& c, std::ostream* os)
   {
      *os << c.name;
   }

   class TalkprobePlayTest : public testing::TestWithParam<PlayCase>
   {
   };

   TEST_P(TalkprobePlayTest, EndsWithItsStatus)
   {
      const PlayCase& c = GetParam();
      TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::PathsGameFolder(), c.arguments);
      // Streaming both outputs shows the whole run when the status differs.
      EXPECT_EQ(c.status, result.m_status) << result.m_output << result.m_errors;
      // find matches the expected part anywhere in the stream, so a case names only the lines it
      // is about.
      EXPECT_NE(std::string::npos, result.m_output.find(c.output)) << result.m_output;
      EXPECT_NE(std::string::npos, result.m_errors.find(c.errors)) << result.m_errors;
      // standard output holds the conversation alone
      EXPECT_EQ(std::string::npos, result.m_output.find("CodeVM:")) << result.m_output;
   }

   // Each case's name becomes its test's name (see the instantiation below), so names must be
   // unique and made of letters, digits and underscores.
   const PlayCase c_plays[] =
   {
      { "ended", { "--play", "3", "--answers", "3" }, 0,
         "what do you respond? response: 3\n\nBe gone, then.\n\nconversation ended (at 0059).\n", "" },
      { "ended_after_two_menus", { "--play", "1", "--answers", "1,2" }, 0,
         "what do you respond? response: 2\n\nTock.\n\nconversation ended (at 003c).\n", "" },
      { "hexadecimal_slot", { "--play", "0x3", "--answers", "3" }, 0, "Be gone, then.", "" },
      { "typed_word", { "--play", "3", "--answers", "1,ember" }, 0, "what do you say? response: ember\n\nRight.\n",
         "CodeVM: executing function \"babl_ask\" with 0 arguments\n"
         "CodeVM: executing function \"compare\" with 2 arguments\n" },
      { "typed_word_in_another_case", { "--play", "3", "--answers", "1,EMBER" }, 0, "Right.\n", "" },
      { "wrong_word", { "--play", "3", "--answers", "1,fire" }, 0, "Wrong.\n", "" },
      { "empty_word", { "--play", "3", "--answers", "1," }, 0, "what do you say? response: \n\nWrong.\n",
         "CodeVM: executing function \"compare\" with 2 arguments\n" },
      { "answers_left_over", { "--play", "3", "--answers", "3,1,2" }, 0, "Be gone, then.",
         "2 of the answers were not used" },
      { "machine_error", { "--play", "3", "--answers", "2" }, 1, "\nconversation ended (at 0053).\n",
         "CodeVM: OPDIV: division by zero\n" },
      { "exception", { "--play", "5" }, 1,
         "): assertion failed (pos < m_stack.size())\ncaught exception at ip = 0005: ", "" },
      { "no_answers_at_a_menu", { "--play", "1" }, 3,
         "2. Stay here.\nwhat do you respond? no answer left.\n", "" },
      { "answers_ran_out_in_a_loop", { "--play", "1", "--answers", "2,2,1,1" }, 3,
         "what do you respond? response: 1\n\n1. Swing back.\n2. Let go.\nwhat do you respond? response: 1\n\n"
         "1. To the other side.\n2. Stay here.\nwhat do you respond? no answer left.\n",
         "CodeVM: executing function \"babl_menu\" with 1 arguments\n"
         "CodeVM: executing function \"babl_menu\" with 1 arguments\n" },
      { "no_answer_at_a_question", { "--play", "3", "--answers", "1" }, 3, "what do you say? no answer left.\n", "" },
      { "step_limit", { "--play", "2", "--max-steps", "1000" }, 4,
         "Round and round.\n\nstep limit reached at 0003 after 1000 instructions.\n", "" },
      { "global_given", { "--play", "4", "--set", "npc_talkedto=1" }, 0, "Back again?\n",
         "CodeVM: fetching npc_talkedto returned 0001\n" },
      { "global_not_given", { "--play", "4" }, 0, "Who are you?\n", "CodeVM: fetching npc_talkedto returned 0000\n" },
      { "answer_beyond_the_menu", { "--play", "3", "--answers", "4" }, 2, "what do you respond? \n",
         "talkprobe: --answers: item 1 (\"4\") answers no menu of 3 answers: give a number from 1 to 3\n" },
      { "text_at_a_menu", { "--play", "3", "--answers", "3x" }, 2, "", "item 1 (\"3x\") answers no menu" },
      { "zero_at_a_menu", { "--play", "1", "--answers", "2,0" }, 2, "", "item 2 (\"0\") answers no menu" },
      { "global_not_imported", { "--play", "4", "--set", "npc_attitude=3" }, 2, "",
         "talkprobe: --set: the conversation imports no global npc_attitude (it imports npc_talkedto)\n" },
      { "empty_slot", { "--play", "6" }, 2, "conversation 6 not available!\n",
         "talkprobe: --play: slot 6 holds no conversation\n" },
      { "bad_slot", { "--play", "three" }, 2, "", "talkprobe: --play: \"three\" is no number\nusage: talkprobe" },
   };

   // The lambda names each instance after its case instead of an index.
   INSTANTIATE_TEST_SUITE_P(Talkprobe, TalkprobePlayTest, testing::ValuesIn(c_plays),
      [](const testing::TestParamInfo<PlayCase>& param) { return std::string(param.param.name); });

   /// the text without its lines that begin with the prefix, and those lines
   void SplitLines(const std::string& text, const std::string& prefix, std::string& others, std::string& prefixed)
   {
      // Each piece keeps its newline, so joining the pieces of both outputs gives back every
      // character.
      for (size_t start = 0; start < text.size();)
      {
         size_t end = text.find('\n', start);
         // For "a\nb": the first find gives 1, so end is 2 and the piece is "a\n"; then find gives
         // npos, end becomes 3 and the last piece is "b" without a newline.
         end = end == std::string::npos ? text.size() : end + 1;
         (text.compare(start, prefix.size(), prefix) == 0 ? prefixed : others) += text.substr(start, end - start);
         start = end;
      }
   }

   // The sample game's slot 1, played with answers 1, 2 and 3, must print the same lines as the
   // prompt session's recorded transcript.
   TEST(TalkprobePlayMiraTest, PrintsWhatThePromptSessionPrints)
   {
      TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::SampleGameFolder(),
         { "--play", "1", "--answers", "1,2,3" });
      EXPECT_EQ(0, result.m_status) << result.m_errors;

      // the prompt session's transcript of the same answers, typed after
      // "conv 1", "info" and "cont": the play prints what "conv 1" printed,
      // then what "cont" printed, without the prompts between them; the
      // machine's messages among them go to standard error
      std::string transcript = TestSupport::ReadTextFile(TALKPROBE_MIRA_TRANSCRIPT);
      // Output up to and including this line is the loading part; everything after it is the
      // conversation.
      const std::string loaded = "using strings from string block #0e01\n";
      size_t run = result.m_output.find(loaded);
      ASSERT_NE(std::string::npos, run) << result.m_output;
      // Moving past the line puts it at the end of loading, not the start of playing.
      run += loaded.size();
      std::string loading = result.m_output.substr(0, run);
      std::string playing = result.m_output.substr(run);

      EXPECT_TRUE(loading.starts_with("loaded conversation #0001.\n")) << loading;
      // In the transcript the loading text must be followed directly by the listing's first line
      // and the prompt ">".
      EXPECT_NE(std::string::npos, transcript.find(loading + "\n0000 0022         START\n>")) << loading;

      // This is where the transcript's "cont" begins: the START line, the ">" prompt, then the
      // machine's first message.
      const std::string cont = "\n0000 0022         START\n>CodeVM: fetching";
      size_t contAt = transcript.find(cont);
      ASSERT_NE(std::string::npos, contAt);
      // Subtracting the length of "CodeVM: fetching" keeps the transcript from that message on and
      // drops the START line and the prompt.
      std::string transcriptRun = transcript.substr(contAt + cont.size() - std::string("CodeVM: fetching").size());
      // If the end line is missing, find gives npos and substr keeps the whole rest, which then
      // fails the comparison below.
      transcriptRun = transcriptRun.substr(0, transcriptRun.find("conversation ended (at 000f).\n\n"));
      std::string conversation;
      std::string machine;
      // Lines starting with "CodeVM: " are the machine's; all others are the conversation's.
      SplitLines(transcriptRun, "CodeVM: ", conversation, machine);

      // The end line was cut off above, so it is added back before comparing with everything the
      // play printed after loading.
      EXPECT_EQ(conversation + "conversation ended (at 000f).\n\n", playing);
      // Standard error must hold exactly the machine's lines, in the transcript's order.
      EXPECT_EQ(machine, result.m_errors);
   }
} // unnamed namespace
