/*
 * Builds the five conversations of the golden game as assembler text with their string tables, and
 * MakeGoldenGame puts them into one game content. Each builder fills a TestConversation with a
 * partner name, strings made by Strings and source made by Main, which wraps a body between a
 * fixed prolog and epilog. Bodies do not return on their own and may jump to main_end, the
 * epilog's label. Other functions, such as helper, are appended after Main's result so they follow
 * main's RET. String numbers in the bodies count from 1 because Strings puts an empty entry first.
 */
#include "GoldenConversations.hpp"
#include "TalkcarveGame.hpp"

namespace TalkcarveTest
{
   namespace
   {
      // The label main is where the listing starts; ADDSP by 6 sets aside main's frame before the
      // body runs.
      const char* const c_prolog = "main: START\n PUSHBP\n SPTOBP\n PUSHI 6\n ADDSP\n";
      // main_end labels the epilog, so a body can jump to it to leave main without running the
      // rest of its code, as Gotos does.
      const char* const c_epilog = "main_end: BPTOSP\n POPBP\n RET\n";

      std::string Main(const std::string& body)
      {
         return c_prolog + body + c_epilog;
      }

      // Index 0 of every string table is the empty string, so the first text is string 1: Basics
      // says its only text with PUSHI 1 SAY_OP, and Switch's "Go then." is PUSHI 4.
      std::vector<std::string> Strings(const std::vector<std::string>& texts)
      {
         std::vector<std::string> strings = { "" };
         strings.insert(strings.end(), texts.begin(), texts.end());
         return strings;
      }

      // PUSHI 20 FETCHM reads memory index 20, which is c_importedGlobal, play_hunger. CALL helper
      // pushes its arguments last first, so &local_3 ends up as param1 at PUSHI_EFF -2 and global
      // 2 as param2 at -3. The caller pops both and takes the result with PUSH_REG after helper's
      // SAVE_REG. Intrinsics get an argument count pushed just before CALLI, so set_quest pops two
      // values and get_quest pops one.
      TestConversation Basics()
      {
         TestConversation conv;
         conv.m_partner = "Brin the tester";
         conv.m_strings = Strings({ "Hello there.\nWelcome." });
         conv.m_source = Main(
            // say("...")
            " PUSHI 1\n SAY_OP\n"
            // global_2 = play_hunger + 1
            " PUSHI 2\n PUSHI 20\n FETCHM\n PUSHI 1\n OPADD\n STO\n"
            // local_3 = 7, inlined into the call below
            " PUSHI_EFF 3\n PUSHI 7\n STO\n"
            // local_2 = helper(local_3, global_2)
            " PUSHI_EFF 2\n PUSHI 2\n PUSHI_EFF 3\n CALL helper\n POP\n POP\n PUSH_REG\n STO\n"
            // set_quest(local_2)
            " PUSHI_EFF 2\n PUSHI 1\n CALLI 3\n POP\n POP\n"
            // local_4[2] = get_quest()
            " PUSHI 2\n PUSHI_EFF 4\n OFFSET\n PUSHI 0\n CALLI 4\n POP\n PUSH_REG\n STO\n"
            // local_4 = local_4[2] * (local_2 + 1)
            " PUSHI_EFF 4\n PUSHI 2\n PUSHI_EFF 4\n OFFSET\n FETCHM\n"
            " PUSHI_EFF 2\n FETCHM\n PUSHI 1\n OPADD\n OPMUL\n STO\n") +
            // int helper(param1, param2): local_1 = param1 * 2; return local_1 + param2
            "helper: PUSHBP\n SPTOBP\n PUSHI 1\n ADDSP\n"
            " PUSHI_EFF 1\n PUSHI_EFF -2\n FETCHM\n FETCHM\n PUSHI 2\n OPMUL\n STO\n"
            " PUSHI_EFF 1\n FETCHM\n PUSHI_EFF -3\n FETCHM\n FETCHM\n OPADD\n SAVE_REG\n POP\n"
            " BPTOSP\n POPBP\n RET\n"
            // nothing calls this one
            "lonely: PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n EXIT_OP\n BPTOSP\n POPBP\n RET\n";
         return conv;
      }

      // local_1[1..3] holds the menu for babl_menu (id 0): string numbers 1 and 2, then a trailing
      // 0. The chosen entry lands in local_4. Each case tests local_4, and BEQ moves on to the
      // next case when the test fails. Every path, a match or none, reaches end and says string 6.
      TestConversation Switch()
      {
         TestConversation conv;
         conv.m_partner = "Sela of the switch";
         conv.m_strings = Strings({ "Who art thou?", "Farewell.", "I am Sela.", "Go then.",
            "Speak up.", "So be it." });
         conv.m_source = Main(
            // the menu: local_1[1] = string 1, local_1[2] = string 2, local_1[3] = 0
            " PUSHI 1\n PUSHI_EFF 1\n OFFSET\n PUSHI 1\n STO\n"
            " PUSHI 2\n PUSHI_EFF 1\n OFFSET\n PUSHI 2\n STO\n"
            " PUSHI 3\n PUSHI_EFF 1\n OFFSET\n PUSHI 0\n STO\n"
            // local_4 = babl_menu(local_1)
            " PUSHI_EFF 4\n PUSHI_EFF 1\n PUSHI 1\n CALLI 0\n POP\n POP\n PUSH_REG\n STO\n"
            "case1: PUSHI_EFF 4\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ case2\n"
            " PUSHI 3\n SAY_OP\n JMP end\n"
            "case2: PUSHI_EFF 4\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ case3\n"
            " PUSHI 4\n SAY_OP\n JMP end\n"
            // the constant first: TSTEQ puts it on the right
            "case3: PUSHI 3\n PUSHI_EFF 4\n FETCHM\n TSTEQ\n BEQ end\n"
            " PUSHI 5\n SAY_OP\n JMP end\n"
            "end: PUSHI 6\n SAY_OP\n");
         return conv;
      }

      // BEQ branches when the test fails, so the while loop leaves for out once local_1 reaches 3.
      // Traced, local_1 runs 1, 2, 3 and says string 1, then 2, then 1. On 2, JMP top is the
      // continue, while the normal loop end goes back with BRA. The do-while calls random (id 2)
      // with no arguments and jumps back to out while the result is above 4.
      TestConversation Loops()
      {
         TestConversation conv;
         conv.m_partner = "Lute the looper";
         conv.m_strings = Strings({ "Round we go.", "Skipping two.", "Once more?", "Done." });
         conv.m_source = Main(
            // local_1 = 0; while (local_1 < 3) { ... }
            " PUSHI_EFF 1\n PUSHI 0\n STO\n"
            "top: PUSHI_EFF 1\n FETCHM\n PUSHI 3\n TSTLT\n BEQ out\n"
            " PUSHI_EFF 1\n PUSHI_EFF 1\n FETCHM\n PUSHI 1\n OPADD\n STO\n"
            // if (local_1 == 2) { say; continue; }
            " PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ noskip\n"
            " PUSHI 2\n SAY_OP\n JMP top\n"
            "noskip: PUSHI 1\n SAY_OP\n"
            " BRA top\n"
            // do { say; local_2 = random(); } while (local_2 > 4)
            "out: PUSHI 3\n SAY_OP\n"
            " PUSHI_EFF 2\n PUSHI 0\n CALLI 2\n POP\n PUSH_REG\n STO\n"
            " PUSHI_EFF 2\n FETCHM\n PUSHI 4\n TSTGT\n BEQ done\n JMP out\n"
            "done: PUSHI 4\n SAY_OP\n");
         return conv;
      }

      // The body never assigns local_1 or local_2, so the listing depends only on the code's
      // shape. The third and fourth ifs use the inverted form, where BEQ on a failed test skips
      // over a JMP to the then part; the fourth adds OPNOT before its BEQ. end4 leaves with
      // EXIT_OP before the epilog.
      TestConversation IfElse()
      {
         TestConversation conv;
         conv.m_partner = "Ivo of the branches";
         conv.m_strings = Strings({ "Big.", "Small.", "Anyway.", "Three!", "Not below five.",
            "Below five.", "Two.", "Not two." });
         conv.m_source = Main(
            // plain if/else: if (local_1 > 2) say 1 else say 2; say 3
            " PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTGT\n BEQ else1\n"
            " PUSHI 1\n SAY_OP\n BRA end1\n"
            "else1: PUSHI 2\n SAY_OP\n"
            "end1: PUSHI 3\n SAY_OP\n"
            // if without else: a single comparison is no switch
            " PUSHI_EFF 1\n FETCHM\n PUSHI 3\n TSTEQ\n BEQ end2\n"
            " PUSHI 4\n SAY_OP\n"
            // inverted: BEQ over a JMP to the part run when the condition holds
            "end2: PUSHI_EFF 1\n FETCHM\n PUSHI 5\n TSTLT\n BEQ skip3\n JMP then3\n"
            "skip3: PUSHI 5\n SAY_OP\n JMP end3\n"
            "then3: PUSHI 6\n SAY_OP\n"
            // inverted with a negated condition: the "!" goes
            "end3: PUSHI_EFF 2\n FETCHM\n PUSHI 2\n TSTEQ\n OPNOT\n BEQ skip4\n JMP then4\n"
            "skip4: PUSHI 7\n SAY_OP\n JMP end4\n"
            "then4: PUSHI 8\n SAY_OP\n"
            "end4: EXIT_OP\n");
         return conv;
      }

      // The first two paths each say a string and JMP to shared, so shared has two incoming gotos;
      // b jumps straight to main_end and never reaches shared.
      TestConversation Gotos()
      {
         TestConversation conv;
         conv.m_partner = "Gil the jumper";
         conv.m_strings = Strings({ "One.", "Two.", "Three.", "Shared." });
         conv.m_source = Main(
            " PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTGT\n BEQ a\n"
            " PUSHI 1\n SAY_OP\n JMP shared\n"
            "a: PUSHI_EFF 1\n FETCHM\n PUSHI 5\n TSTGT\n BEQ b\n"
            " PUSHI 2\n SAY_OP\n JMP shared\n"
            "b: PUSHI 3\n SAY_OP\n JMP main_end\n"
            "shared: PUSHI 4\n SAY_OP\n");
         return conv;
      }
   } // unnamed namespace

   // Slots 1 to 5 get the conversations above. m_conversationSlots of 8 gives the game more slots
   // than are filled, so slot 7 exists without a conversation.
   GameKit::GameFolderContent MakeGoldenGame()
   {
      GameKit::GameFolderContent content = MakeContent();
      AddConversation(content, 1, Basics());
      AddConversation(content, 2, Switch());
      AddConversation(content, 3, Loops());
      AddConversation(content, 4, IfElse());
      AddConversation(content, 5, Gotos());
      content.m_conversationSlots = 8;
      return content;
   }

} // namespace TalkcarveTest
