// The explorer on conversations assembled in the test: the tree of waits
// and answers it finds, and how each path ends.

#include "tools/talkprobe/ConversationExplorer.hpp"
#include "gamekit/Assembler.hpp"

#include <gtest/gtest.h>

using namespace Talkprobe;

namespace
{
   /// the menu, question and comparison built-ins are functions 0, 1 and 2;
   /// the menus keep their lists in the reserved globals 2 to 5
   Conv::LoadedConversation Assemble(const char* code)
   {
      Conv::LoadedConversation conversation;
      conversation.slot = 0;
      // Six reserved globals match the six zeros Explore inserts for slot 0; positions 2 to 5 hold
      // the menu lists, and c_question keeps its typed and compared texts at 2 and 3.
      conversation.globalsReserved = 6;
      conversation.code = GameKit::AssembleConvCode(code);
      // The key is the number CALLI takes, so CALLI 0, 1 and 2 in the code below reach these three
      // built-ins.
      conversation.importedFunctions[0] = { Conv::dataTypeInt, "babl_menu" };
      conversation.importedFunctions[1] = { Conv::dataTypeString, "babl_ask" };
      conversation.importedFunctions[2] = { Conv::dataTypeInt, "compare" };
      return conversation;
   }

   // Indexed by the number SAY_OP is given; "ember" at 5 is what c_question compares the typed
   // word against.
   const std::vector<std::string> c_texts = { "", "Hello.", "Yes.", "No.", "Again?", "ember", "Right.", "Wrong." };

   // A fresh set of globals and a fresh explorer on each call, so no test sees state left by
   // another.
   Exploration Explore(const char* code, ConversationExplorer::Settings settings = {})
   {
      ConvGlobals globals;
      globals.InsertGlobals(0, { 0, 0, 0, 0, 0, 0 });
      ConversationExplorer explorer(Assemble(code), globals, c_texts, std::move(settings));
      return explorer.Explore();
   }

   /// a menu of the answers 2 ("Yes.") and 3 ("No.")
   const char* const c_menu = R"(
         PUSHI 2
         PUSHI 2
         STO
         PUSHI 3
         PUSHI 3
         STO
         PUSHI 4
         PUSHI 0
         STO
         PUSHI 2
         PUSHI 1
         CALLI 0
         POP
         POP
   )";

   /// the first menu's answers both lead to the second menu in the same
   /// state; the second menu's first answer asks it again
   const std::string c_twoMenus = std::string(R"(
         PUSHI 1
         SAY_OP
   )") + c_menu + R"(
      again:
         PUSHI 4
         SAY_OP
   )" + c_menu + R"(
         PUSH_REG
         PUSHI 1
         TSTEQ
         BNE again
         EXIT_OP
   )";

   /// asks for a word and says whether it was "ember"
   const char* const c_question = R"(
         PUSHI 0
         CALLI 1           ; babl_ask
         POP
         PUSHI 2
         PUSH_REG
         STO
         PUSHI 3
         PUSHI 5           ; "ember"
         STO
         PUSHI 3
         PUSHI 2
         PUSHI 2
         CALLI 2           ; compare
         POP
         POP
         POP
         PUSH_REG
         BEQ wrong
         PUSHI 6
         SAY_OP
         EXIT_OP
      wrong:
         PUSHI 7
         SAY_OP
         EXIT_OP
      )";

   std::vector<EndingKind> Kinds(const Exploration& exploration)
   {
      std::vector<EndingKind> kinds;
      for (const Ending& ending : exploration.endings)
         kinds.push_back(ending.kind);
      return kinds;
   }

   // For each ending, the answers given on its path, in the order the endings were recorded.
   std::vector<std::vector<std::string>> Answers(const Exploration& exploration)
   {
      std::vector<std::vector<std::string>> answers;
      for (const Ending& ending : exploration.endings)
         answers.push_back(exploration.AnswersOf(ending));
      return answers;
   }
} // unnamed namespace

TEST(ConversationExplorerTest, EndsAPathAtAStateExploredBefore)
{
   Exploration exploration = Explore(c_twoMenus.c_str());

   // The first menu and the second; the state after either first answer is the same, so the second
   // menu is recorded once.
   ASSERT_EQ(2u, exploration.waits.size());
   EXPECT_EQ((std::vector<Uint16>{ 1 }), exploration.start.said);
   EXPECT_FALSE(exploration.start.target.isEnding);
   EXPECT_EQ(0u, exploration.start.target.index);

   // depth first, the answers in order
   EXPECT_EQ((std::vector<EndingKind>{ endingLoop, endingEnded, endingJoined }), Kinds(exploration));
   // "1","1" returns to the second menu while it is still on the path and ends as a loop; "1","2"
   // exits; "2" reaches the second menu explored before and ends as joined.
   EXPECT_EQ((std::vector<std::vector<std::string>>{ { "1", "1" }, { "1", "2" }, { "2" } }), Answers(exploration));
   // Both the loop and the join end at wait 1, the second menu.
   EXPECT_EQ(1u, exploration.endings[0].wait);
   EXPECT_EQ(1u, exploration.endings[2].wait);

   const Wait& first = exploration.waits[0];
   EXPECT_FALSE(first.question);
   // The menu lists answers 2 and 3, the strings c_menu stores at positions 2 and 3.
   EXPECT_EQ((std::vector<Uint16>{ 2, 3 }), first.menu);
   ASSERT_EQ(2u, first.choices.size());
   EXPECT_EQ("1", first.choices[0].answer);
   EXPECT_EQ((std::vector<Uint16>{ 4 }), first.choices[0].stretch.said);
   EXPECT_FALSE(first.choices[0].stretch.target.isEnding);
   EXPECT_EQ(1u, first.choices[0].stretch.target.index);
   EXPECT_EQ("2", first.choices[1].answer);
   // The second answer's target is an ending, index 2, the joined one, instead of a wait.
   EXPECT_TRUE(first.choices[1].stretch.target.isEnding);
   EXPECT_EQ(2u, first.choices[1].stretch.target.index);

   const Wait& second = exploration.waits[1];
   ASSERT_EQ(2u, second.choices.size());
   EXPECT_EQ((std::vector<Uint16>{ 4 }), second.choices[0].stretch.said);
   // Answer 1 at the second menu jumps back to again: and says text 4 once more; answer 2 says
   // nothing before EXIT_OP.
   EXPECT_TRUE(second.choices[1].stretch.said.empty());
}

TEST(ConversationExplorerTest, CutsAPathAtTheLimits)
{
   ConversationExplorer::Settings settings;
   settings.maxMenus = 1;
   // With one answer allowed, both answers of the first menu are cut, so only that menu becomes a
   // wait.
   Exploration byMenus = Explore(c_twoMenus.c_str(), settings);
   EXPECT_EQ(1u, byMenus.waits.size());
   EXPECT_EQ((std::vector<EndingKind>{ endingCut, endingCut }), Kinds(byMenus));
   EXPECT_EQ("after 1 answer", byMenus.endings[0].reason);
   EXPECT_EQ((std::vector<std::vector<std::string>>{ { "1" }, { "2" } }), Answers(byMenus));

   // maxMenus goes back up so that only the instruction limit can end the spinning code.
   settings.maxMenus = 32;
   settings.maxSteps = 100;
   Exploration bySteps = Explore(R"(
         PUSHI 1
         SAY_OP
      spin:
         JMP spin
      )", settings);
   ASSERT_EQ((std::vector<EndingKind>{ endingCut }), Kinds(bySteps));
   EXPECT_EQ("after 100 instructions", bySteps.endings[0].reason);
   // PUSHI 1 fills positions 0 and 1 and SAY_OP 2, so the JMP that spins is at 3.
   EXPECT_EQ(3, bySteps.endings[0].position);
   // No menu is reached, so the path has no answers, yet the text said before the spin stays in
   // start.
   EXPECT_TRUE(bySteps.AnswersOf(bySteps.endings[0]).empty());
   EXPECT_EQ((std::vector<Uint16>{ 1 }), bySteps.start.said);
}

TEST(ConversationExplorerTest, TriesEveryWordAndTheEmptyTextAtAQuestion)
{
   ConversationExplorer::Settings settings;
   // Words are tried in the given order and the empty text last; EMBER leading to text 6 shows
   // compare matched it with "ember" though the case differs.
   settings.words = { "fire", "EMBER" };
   Exploration exploration = Explore(c_question, settings);

   ASSERT_EQ(1u, exploration.waits.size());
   const Wait& question = exploration.waits[0];
   EXPECT_TRUE(question.question);
   ASSERT_EQ(3u, question.choices.size());
   EXPECT_EQ("fire", question.choices[0].answer);
   EXPECT_EQ((std::vector<Uint16>{ 7 }), question.choices[0].stretch.said);
   EXPECT_EQ("EMBER", question.choices[1].answer);
   EXPECT_EQ((std::vector<Uint16>{ 6 }), question.choices[1].stretch.said);
   EXPECT_EQ("", question.choices[2].answer);
   EXPECT_EQ((std::vector<Uint16>{ 7 }), question.choices[2].stretch.said);
   EXPECT_EQ((std::vector<EndingKind>{ endingEnded, endingEnded, endingEnded }), Kinds(exploration));
}

// the ending tells why; a failed check's report also goes to the sink of
// failed checks, when the check fails
TEST(ConversationExplorerTest, ReportsWhyAPathFailed)
{
   // OPDIV follows two two-word PUSHIs, so it is at 4; the missing function is reported at 1, the
   // CALLI's operand; FETCHM is at 2. Only the read beyond the stack is a failed check.
   struct
   {
      const char* code;
      const char* reason;
      Uint16 position;
      bool failedCheck;
   } cases[] =
   {
      { "PUSHI 1\nPUSHI 0\nOPDIV\nEXIT_OP", "OPDIV: division by zero", 4, false },
      { "CALLI 9\nEXIT_OP", "couldn't find imported function 0x0009", 1, false },
      { "PUSHI 0x1000\nFETCHM\nEXIT_OP", "): assertion failed (pos < m_stack.size())", 2, true },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.code);
      std::string told;
      ConversationExplorer::Settings settings;
      settings.failedChecks = [&told](const std::string& text) { told += text; };
      Exploration exploration = Explore(c.code, settings);

      ASSERT_EQ((std::vector<EndingKind>{ endingFailed }), Kinds(exploration));
      const std::string& reason = exploration.endings[0].reason;
      // Matched by substring, since the reason carries more text than the part given in the case.
      EXPECT_NE(std::string::npos, reason.find(c.reason)) << reason;
      EXPECT_EQ(c.position, exploration.endings[0].position);
      // The sink receives the whole reason and a newline, and nothing when no check failed.
      EXPECT_EQ(c.failedCheck ? reason + "\n" : std::string(), told);
   }
}

TEST(ConversationExplorerTest, MarksTheCodeThatRan)
{
   // Only the words where instructions start are marked and operands stay false; PUSHI 2 and
   // SAY_OP being marked shows BEQ did not branch with 1 on the stack.
   Exploration exploration = Explore(R"(
         PUSHI 1
         BEQ skip
         PUSHI 2
         SAY_OP
      skip:
         EXIT_OP
      )");

   // PUSHI 1 at 0, BEQ at 2, PUSHI 2 at 4, SAY_OP at 6, EXIT_OP at 7
   EXPECT_EQ((std::vector<bool>{ true, false, true, false, true, false, true, true }), exploration.ranCode);
}

TEST(ConversationExplorerTest, ExploresTheSameWayEveryTime)
{
   ConvGlobals globals;
   globals.InsertGlobals(0, { 0, 0, 0, 0, 0, 0 });
   ConversationExplorer::Settings settings;
   settings.words = { "ember" };
   // Built once and explored twice below.
   ConversationExplorer explorer(Assemble(c_question), globals, c_texts, settings);

   // the typed texts of one exploration do not reach into the next
   for (int run = 0; run < 2; ++run)
   {
      SCOPED_TRACE(run);
      Exploration exploration = explorer.Explore();
      ASSERT_EQ(1u, exploration.waits.size());
      ASSERT_EQ(2u, exploration.waits[0].choices.size());
      EXPECT_EQ((std::vector<Uint16>{ 6 }), exploration.waits[0].choices[0].stretch.said);
      EXPECT_EQ((std::vector<Uint16>{ 7 }), exploration.waits[0].choices[1].stretch.said);
      // Each run has the single word and then the empty text, with the same said texts, so answers
      // typed in the first run leave the second unchanged.
      EXPECT_EQ((std::vector<std::vector<std::string>>{ { "ember" }, { "" } }), Answers(exploration));
   }
}
