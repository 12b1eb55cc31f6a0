/*
 * Tests VerifyConvCode, which checks assembled conversation code against a ConvWriter's imports
 * and an optional string count and returns CodeProblems, each with a word position and a message.
 * Each program is built from c_main, which calls "start", plus Function frames around statements.
 * Expected problems are named by labels, so their positions follow the assembled addresses. The
 * cases cover stack balance at BPTOSP, RET and EXIT_OP, paths that meet with different stack
 * depths, jumps past the end or into an operand, unknown import ids, and string numbers beyond the
 * block.
 */
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvCodeVerifier.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace GameKit
{
   // gtest finds PrintTo by argument-dependent lookup, which is why it lives in GameKit; it prints
   // a failed CodeProblem as "position: message".
   void PrintTo(const CodeProblem& problem, std::ostream* os)
   {
      *os << problem.position << ": " << problem.message;
   }
}

namespace
{
   /// a function's frame around its statements
   std::string Function(const std::string& name, int locals, const std::string& statements)
   {
      // PUSHI with ADDSP reserves the locals, and BPTOSP restores the stack pointer. The cases
      // show that the statements must leave the stack as they found it before BPTOSP.
      return name + ":\n   PUSHBP\n   SPTOBP\n   PUSHI " + std::to_string(locals) + "\n   ADDSP\n" + statements +
         "   BPTOSP\n   POPBP\n   RET\n";
   }

   /// the start of every conversation: a frame, a call of "start", the end
   const std::string c_main =
      "   START\n   PUSHBP\n   SPTOBP\n   PUSHI 0\n   ADDSP\n   CALL start\n   EXIT_OP\n";

   /// Mira's menu: a local array, babl_menu, its answer stored, a loop back
   const std::string c_menu =
      "menu:\n"
      "   PUSHI 1\n   PUSHI_EFF 2\n   OFFSET\n   PUSHI 3\n   STO\n"
      "   PUSHI 2\n   PUSHI_EFF 2\n   OFFSET\n   PUSHI 0\n   STO\n"
      "   PUSHI_EFF 1\n   PUSHI_EFF 2\n   PUSHI 1\n   CALLI 0\n   POP\n   POP\n   PUSH_REG\n   STO\n"
      "   PUSHI_EFF 1\n   FETCHM\n   PUSHI 1\n   TSTEQ\n   BEQ done\n   PUSHI 4\n   SAY_OP\n   JMP menu\n"
      "done:\n";

   struct Expected
   {
      // The label is looked up after assembly, so the expected position follows any change in the
      // code's size.
      std::string label;   ///< the problem's place
      std::string message;
   };

   struct Case
   {
      const char* name;
      std::string code;
      std::vector<Expected> problems;
      // Left empty, no string count is passed. Only two cases give 5, for which valid SAY_OP texts
      // are 0 to 4.
      std::optional<size_t> stringCount = std::nullopt;
   };
}

TEST(ConvCodeVerifier, FindsWhatTheMachineWouldStumbleOver)
{
   // c_main takes 9 words: START, PUSHBP, SPTOBP, PUSHI 0 (2), ADDSP, CALL start (2), EXIT_OP. A
   // Function frame adds 8 words, so the JMP case has 9 + 8 + 2 = 19 words and "several problems"
   // has 21. In "a branch into an operand" BEQ sits at 16 and its operand at 17, so the target is
   // 17 + 2 = 0x13, the PUSHI's operand.
   const Case cases[] =
   {
      { "sound code: frames, a call with a parameter, a menu loop, an if/else",
         c_main + Function("start", 5, c_menu +
            "   PUSHI_EFF 1\n   CALL helper\n   POP\n"
            "   PUSHI 1\n   BEQ other\n   PUSHI 2\n   SAY_OP\n   BRA joined\nother:\n   PUSHI 1\n   SAY_OP\njoined:\n") +
         Function("helper", 0, "   PUSHI_EFF -2\n   FETCHM\n   SAVE_REG\n   POP\n"),
         {}, 5 },
      { "a POP removed after CALLI",
         c_main + Function("start", 5, "   PUSHI_EFF 2\n   PUSHI 1\n   CALLI 0\n   POP\nend:\n"),
         { { "end", "BPTOSP with 1 word left on the stack by the statements before it (a POP missing?)" } } },
      { "a SAY_OP removed",
         c_main + Function("start", 0, "   PUSHI 2\nend:\n"),
         { { "end", "BPTOSP with 1 word left on the stack by the statements before it (a POP missing?)" } } },
      { "an import that does not exist",
         c_main + Function("start", 0, "   PUSHI 0\nbad:\n   CALLI 99\n   POP\n"),
         { { "bad", "CALLI 99: no function is imported with id 99" } } },
      { "a global is no function",
         c_main + Function("start", 0, "   PUSHI 0\nbad:\n   CALLI 1\n   POP\n"),
         { { "bad", "CALLI 1: no function is imported with id 1" } } },
      { "a jump past the code's end",
         c_main + Function("start", 0, "bad:\n   JMP 0x0400\n"),
         { { "bad", "JMP to 0x0400, past the code's end (19 words)" } } },
      // the operand word plus 2: the operand of the PUSHI after it
      { "a branch into an operand",
         c_main + Function("start", 0, "   PUSHI 0\nbad:\n   BEQ 2\n   PUSHI 3\n   SAY_OP\n"),
         { { "bad", "BEQ to 0x0013, which is no instruction's start" } } },
      { "paths that meet with different stacks",
         c_main + Function("start", 0, "   PUSHI 1\n   BEQ skip\n   PUSHI 7\nskip:\n   PUSHI 2\n   SAY_OP\n"),
         { { "skip", "paths meet here with different stacks: one leaves 1 word more on it (a push or a pop too many on the way)" } } },
      { "a loop that grows the stack",
         c_main + Function("start", 0, "top:\n   PUSHI 1\n   JMP top\n"),
         { { "top", "paths meet here with different stacks: one leaves 1 word more on it (a push or a pop too many on the way)" } } },
      { "a pop of what the statement did not push",
         c_main + Function("start", 2, "bad:\n   POP\n"),
         { { "bad", "POP takes 1 word from the stack, which holds 0 words here" } } },
      { "RET with a word above the return address",
         c_main + "start:\n   PUSHI 1\nbad:\n   RET\n",
         { { "bad", "RET with 1 word on the stack above the return address" } } },
      { "EXIT_OP with a word left",
         c_main + Function("start", 0, "   PUSHI 3\nbad:\n   EXIT_OP\n"),
         { { "bad", "EXIT_OP with 1 word left on the stack by the statements before it (a POP missing?)" } } },
      { "BPTOSP without a frame",
         c_main + "start:\nbad:\n   BPTOSP\n   RET\n",
         { { "bad", "BPTOSP without SPTOBP before it in the function" } } },
      { "locals counted at run time",
         c_main + "start:\n   PUSHBP\n   SPTOBP\n   PUSHI_EFF 1\nbad:\n   ADDSP\n   RET\n",
         { { "bad", "ADDSP needs its count from a PUSHI just before it" } } },
      { "code that runs past its end",
         c_main + "start:\n   PUSHI 2\nbad:\n   SAY_OP\n",
         { { "bad", "the code runs past its end after this instruction" } } },
      { "a word that is no instruction on the way",
         c_main + "start:\nbad:\n   .word 0x0099\n   RET\n",
         { { "bad", "a path reaches the word 0x0099, which is no instruction" } } },
      // a number stored may be no text: only what SAY_OP says must be
      { "a text the block does not hold",
         c_main + Function("start", 1, "bad:\n   PUSHI 5\n   SAY_OP\n   PUSHI 4\n   SAY_OP\n"
            "   PUSHI_EFF 1\n   PUSHI 12\n   STO\n"),
         { { "bad", "PUSHI 5 for SAY_OP, but the string block holds 5 strings" } }, 5 },
      { "several problems, by position",
         c_main + Function("start", 0, "first:\n   JMP 0x0400\nsecond:\n   CALLI 42\n"),
         { { "first", "JMP to 0x0400, past the code's end (21 words)" },
            { "second", "CALLI 42: no function is imported with id 42" } } },
   };

   // One writer serves every case and only m_code is replaced. Import id 0 is the function
   // babl_menu and id 1 is a global, which is why CALLI 1 is refused like CALLI 99.
   GameKit::ConvWriter conv;
   conv.AddFunction("babl_menu", 0, GameKit::ConvWriter::c_typeInt);
   conv.AddGlobal("npc_talkedto", 1, GameKit::ConvWriter::c_typeInt);
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      GameKit::Assembler assembler;
      conv.m_code = assembler.Assemble(c.code);

      std::vector<GameKit::CodeProblem> expected;
      for (const Expected& problem : c.problems)
         expected.push_back(GameKit::CodeProblem{ assembler.GetLabels().at(problem.label), problem.message });
      EXPECT_EQ(expected, GameKit::VerifyConvCode(conv, c.stringCount));
   }
}
