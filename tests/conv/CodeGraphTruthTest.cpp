// Listings of code shaped by hand, not by the game's compiler. Each fixture is
// the smallest conversation that once got a listing saying something else
// than its code does, or none at all. The comment says what the code does;
// the expected listing says the same, with labels and gotos where no
// structure fits. Instruction positions: main's body starts at 0006.
#include "CodeGraphFixture.hpp"
#include "ListingDifferential.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace CodeGraphTesting;

namespace
{
   /// main's lines of the listing, from its "{" to its "} // end-function"
   std::string MainListing(const Conv::CodeGraph& graph)
   {
      std::string text = ListingDifferential::Listing(graph);
      size_t from = text.find("{\n");
      size_t to = text.find("} // end-function\n");
      if (from == std::string::npos || to == std::string::npos)
         return text;
      return text.substr(from + 2, to - from - 2);
   }

   struct TruthCase
   {
      const char* name;
      const char* body;     ///< main's body, in the data kit's assembler
      const char* expected; ///< main's listing between its braces
      /// the listing compiles back to code that does the same
      bool compilesBack = true;
   };

   void PrintTo(const TruthCase& truthCase, std::ostream* os)
   {
      *os << truthCase.name;
   }

   const TruthCase c_truthCases[] =
   {
      // A: case 1 says s4 and goes back to s3 and the comparisons; a
      // closing jump that goes backward is no break
      { "CaseJumpsBackToTheMenu",
         "menu: PUSHI 3\n SAY_OP\n"
         " PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 4\n SAY_OP\n JMP menu\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 5\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "label_0006:;\n"
         "   say(\"s3\");\n"
         "   if (local_1 == 1) {\n"
         "      say(\"s4\");\n"
         "      goto label_0006;\n"
         "   } // end-if\n"
         "   if (local_1 == 2) {\n"
         "      say(\"s5\");\n"
         "      goto label_0023;\n"
         "   } // end-if\n"
         "label_0023:;\n"
         "   exit;\n" },
      // A: case 1 says s3 and then runs case 2's s4; a jump into another
      // case's code is no break. The switch ends where case 1 jumps to.
      { "CaseJumpsIntoAnotherCase",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP body2\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n"
         "body2: PUSHI 4\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   switch (local_1) {\n"
         "   case 1:\n"
         "      say(\"s3\");\n"
         "      break;\n"
         "   default:\n"
         "      if (!(local_1 == 2)) goto label_0020;\n"
         "   } // end-switch\n"
         "   say(\"s4\");\n"
         "   goto label_0020;\n"
         "label_0020:;\n"
         "   exit;\n" },
      // A: a lone comparison with a jump, then a comparison of another
      // value: two ifs, no switch
      { "LoneComparisonBeforeAnotherTest",
         " PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ next\n PUSHI 3\n SAY_OP\n JMP end\n"
         "next: PUSHI_EFF 2\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1 == 1) {\n"
         "      say(\"s3\");\n"
         "      goto label_001e;\n"
         "   } // end-if\n"
         "   if (local_2 == 2) {\n"
         "      say(\"s4\");\n"
         "   } // end-if\n"
         "label_001e:;\n"
         "   exit;\n" },
      // B: s5 is said only when local_1 is neither 1 nor 2
      { "DefaultAfterTheCases",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ other\n PUSHI 4\n SAY_OP\n JMP end\n"
         "other: PUSHI 5\n SAY_OP\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   switch (local_1) {\n"
         "   case 1:\n"
         "      say(\"s3\");\n"
         "      break;\n"
         "   case 2:\n"
         "      say(\"s4\");\n"
         "      break;\n"
         "   default:\n"
         "      say(\"s5\");\n"
         "   } // end-switch\n"
         "   exit;\n" },
      // B: when local_1 is neither 1 nor 2 and local_2 holds, s5 is said;
      // the switch ends before the exit
      { "DefaultThatStartsWithATest",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ other\n PUSHI 4\n SAY_OP\n JMP end\n"
         "other: PUSHI_EFF 2\n FETCHM\n BEQ end\n PUSHI 5\n SAY_OP\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   switch (local_1) {\n"
         "   case 1:\n"
         "      say(\"s3\");\n"
         "      break;\n"
         "   case 2:\n"
         "      say(\"s4\");\n"
         "      break;\n"
         "   default:\n"
         "      if (local_2) {\n"
         "         say(\"s5\");\n"
         "      } // end-if\n"
         "   } // end-switch\n"
         "   exit;\n" },
      // C: s3 is said only when local_1 is 0
      { "BneOverAStatement",
         " PUSHI_EFF 1\n FETCHM\n BNE over\n PUSHI 3\n SAY_OP\n"
         "over: EXIT_OP",
         "   int local_1;\n"
         "   if (local_1) goto label_000e;\n"
         "   say(\"s3\");\n"
         "label_000e:;\n"
         "   exit;\n" },
      // a branch backward: while local_1 is 0, test it again
      { "BackwardBeq",
         "top: PUSHI_EFF 1\n FETCHM\n BEQ top\n EXIT_OP",
         "   int local_1;\n"
         "label_0006:;\n"
         "   if (!(local_1)) goto label_0006;\n"
         "   exit;\n" },
      // C: a loop that says s3 for as long as local_1 holds
      { "BneBackward",
         "top: PUSHI 3\n SAY_OP\n PUSHI_EFF 1\n FETCHM\n BNE top\n EXIT_OP",
         "   int local_1;\n"
         "label_0006:;\n"
         "   say(\"s3\");\n"
         "   if (local_1) goto label_0006;\n"
         "   exit;\n" },
      // D: s3, then while local_1 holds: s4 and s3 again; the exit test
      // sits in the middle of the loop
      { "LoopWithItsTestInTheMiddle",
         "top: PUSHI 3\n SAY_OP\n PUSHI_EFF 1\n FETCHM\n BEQ out\n PUSHI 4\n SAY_OP\n BRA top\n"
         "out: EXIT_OP",
         "   int local_1;\n"
         "label_0006:;\n"
         "   say(\"s3\");\n"
         "   if (local_1) {\n"
         "      say(\"s4\");\n"
         "      goto label_0006;\n"
         "   } // end-if\n"
         "   exit;\n" },
      // E: while local_1 holds: when local_2 does not, leave the loop past
      // s4; else say s3. s4 only after the loop's own exit.
      { "BranchPastTheLoopsEnd",
         "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n PUSHI_EFF 2\n FETCHM\n BEQ past\n PUSHI 3\n SAY_OP\n"
         " BRA top\n"
         "out: PUSHI 4\n SAY_OP\n"
         "past: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   while (local_1) {\n"
         "      if (!(local_2)) goto label_0018;\n"
         "      say(\"s3\");\n"
         "   } // end-while\n"
         "   say(\"s4\");\n"
         "label_0018:;\n"
         "   exit;\n" },
      // E: while (local_1 && local_2) written as two branches to the exit
      { "WhileOfTwoBranches",
         "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n PUSHI_EFF 2\n FETCHM\n BEQ out\n PUSHI 3\n SAY_OP\n"
         " BRA top\n"
         "out: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   while (local_1) {\n"
         "      if (!(local_2)) goto label_0015;\n"
         "      say(\"s3\");\n"
         "   } // end-while\n"
         "label_0015:;\n"
         "   exit;\n" },
      // F: s3; when local_2 holds, s5 and s3 again without testing local_1;
      // else s4, and s3 again while local_1 holds
      { "JumpToTheFirstStatementOfADoWhile",
         "top: PUSHI 3\n SAY_OP\n"
         " PUSHI_EFF 2\n FETCHM\n BEQ next\n PUSHI 5\n SAY_OP\n JMP top\n"
         "next: PUSHI 4\n SAY_OP\n"
         " PUSHI_EFF 1\n FETCHM\n BEQ out\n JMP top\n"
         "out: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "label_0006:;\n"
         "   do {\n"
         "      say(\"s3\");\n"
         "      if (local_2) {\n"
         "         say(\"s5\");\n"
         "         goto label_0006;\n"
         "      } // end-if\n"
         "      say(\"s4\");\n"
         "   } while (local_1);\n"
         "   exit;\n" },
      // F: while local_1 holds: s3, and while local_2 holds, back to the
      // while's test; a jump at a do-while's first statement is inside it
      { "JumpBackAtTheStartOfADoWhile",
         "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n"
         "do: JMP top\n PUSHI 3\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BEQ next\n JMP do\n"
         "next: BRA top\n"
         "out: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "label_0006:;\n"
         "   while (local_1) {\n"
         "      do {\n"
         "         goto label_0006;\n"
         "         say(\"s3\");\n"
         "      } while (local_2);\n"
         "   } // end-while\n"
         "   exit;\n" },
      // G: random is called with 7 the first time and with 8 every time after
      { "ConstantBeforeALoopHead",
         " PUSHI_EFF 3\n PUSHI 7\n STO\n"
         "top: PUSHI_EFF 3\n PUSHI 1\n CALLI 4\n POP\n POP\n"
         " PUSHI_EFF 3\n PUSHI 8\n STO\n"
         " PUSHI_EFF 1\n FETCHM\n BEQ out\n JMP top\n"
         "out: EXIT_OP",
         "   int local_1;\n"
         "   int local_3;\n"
         "   local_3 = 7;\n"
         "   do {\n"
         "      random(local_3);\n"
         "      local_3 = 8;\n"
         "   } while (local_1);\n"
         "   exit;\n" },
      // G: random is called with the negated constant that local_3 holds;
      // only a constant the code pushes goes into a call
      { "ComputedValueBeforeACall",
         " PUSHI_EFF 3\n PUSHI 5\n OPNEG\n STO\n"
         " PUSHI_EFF 3\n PUSHI 1\n CALLI 4\n POP\n POP\n EXIT_OP",
         "   int local_3;\n"
         "   local_3 = -5;\n"
         "   random(local_3);\n"
         "   exit;\n" },
      // H: s3; case 1 says s4 and, while local_2 holds, s3 again and the
      // switch again; the loop's jump back lies inside a case
      { "LoopTailInsideACase",
         "top: PUSHI 3\n SAY_OP\n"
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 4\n SAY_OP\n"
         " PUSHI_EFF 2\n FETCHM\n BEQ over\n JMP top\n"
         "over: JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 5\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "label_0006:;\n"
         "   say(\"s3\");\n"
         "   switch (local_1) {\n"
         "   case 1:\n"
         "      say(\"s4\");\n"
         "      if (local_2) {\n"
         "         goto label_0006;\n"
         "      } // end-if\n"
         "      break;\n"
         "   case 2:\n"
         "      say(\"s5\");\n"
         "      break;\n"
         "   } // end-switch\n"
         "   exit;\n" },
      // I: the second comparison tests local_2, not local_1
      { "CasesOfTwoSubjects",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 2\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 4\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1 == 1) {\n"
         "      say(\"s3\");\n"
         "      goto label_0020;\n"
         "   } // end-if\n"
         "   if (local_2 == 2) {\n"
         "      say(\"s4\");\n"
         "      goto label_0020;\n"
         "   } // end-if\n"
         "label_0020:;\n"
         "   exit;\n" },
      // I: comparisons with values that are no numbers make no cases
      { "ComparisonsWithoutNumbers",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 0\n OPNEG\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n TSTEQ\n BEQ end\n PUSHI 4\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1 == -0) {\n"
         "      say(\"s3\");\n"
         "      goto label_0022;\n"
         "   } // end-if\n"
         "   if (local_1 == local_2) {\n"
         "      say(\"s4\");\n"
         "      goto label_0022;\n"
         "   } // end-if\n"
         "label_0022:;\n"
         "   exit;\n" },
      // a jump from before a while loop to its condition is no continue
      { "JumpToALoopFromBefore",
         " PUSHI_EFF 2\n FETCHM\n BEQ top\n PUSHI 4\n SAY_OP\n JMP top\n"
         "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n PUSHI 3\n SAY_OP\n BRA top\n"
         "out: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_2) {\n"
         "      say(\"s4\");\n"
         "      goto label_0010;\n"
         "   } // end-if\n"
         "label_0010:;\n"
         "   while (local_1) {\n"
         "      say(\"s3\");\n"
         "   } // end-while\n"
         "   exit;\n" },
      // s3 when local_1 holds, else s4; then s5, and while local_2 holds,
      // s4 and s5 again: a jump to the else part's first statement runs it
      { "JumpToTheStartOfAnElsePart",
         " PUSHI_EFF 1\n FETCHM\n BEQ else\n PUSHI 3\n SAY_OP\n BRA end\n"
         "else: PUSHI 4\n SAY_OP\n"
         "end: PUSHI 5\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BNE else\n EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1) {\n"
         "      say(\"s3\");\n"
         "   } else {\n"
         "   label_0010:;\n"
         "      say(\"s4\");\n"
         "   } // end-if\n"
         "   say(\"s5\");\n"
         "   if (local_2) goto label_0010;\n"
         "   exit;\n" },
      // s3 when local_1 holds, else s4; then s5, and s5 again while local_2
      // holds: the jump back goes to the code after the if, so its label
      // follows the if's closing line
      { "JumpToTheCodeAfterAnIfElse",
         " PUSHI_EFF 1\n FETCHM\n BEQ else\n PUSHI 3\n SAY_OP\n BRA end\n"
         "else: PUSHI 4\n SAY_OP\n"
         "end: PUSHI 5\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BNE end\n EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1) {\n"
         "      say(\"s3\");\n"
         "   } else {\n"
         "      say(\"s4\");\n"
         "   } // end-if\n"
         "label_0013:;\n"
         "   say(\"s5\");\n"
         "   if (local_2) goto label_0013;\n"
         "   exit;\n" },
      // the jump goes past s3 to a sum whose value is pushed and dropped:
      // the sum's line carries the label, printed once
      { "JumpToAValueThatIsDropped",
         " JMP sum\n PUSHI 3\n SAY_OP\n"
         "sum: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n OPADD\n POP\n EXIT_OP",
         "   int local_1;\n"
         "   goto label_000b;\n"
         "   say(\"s3\");\n"
         "label_000b:;\n"
         "   expression: local_1 + 2 (value-of); level=121\n"
         "      0011 POP\n"
         "   exit;\n" },
      // the jump goes past s3 and the push of 2 to the POP of it, which
      // stays an instruction; its label is printed once
      { "JumpToAnInstructionLine",
         " JMP pop\n PUSHI 3\n SAY_OP\n PUSHI 2\n"
         "pop: POP\n EXIT_OP",
         "   goto label_000d;\n"
         "   say(\"s3\");\n"
         "   expression: 2 (value-of); level=255\n"
         "label_000d:;\n"
         "      000d POP\n"
         "   exit;\n" },
      // when local_1 holds, s3 and back to the caller; else s4 and the exit:
      // main goes on past its first return
      { "ReturnBeforeTheEnd",
         " PUSHI_EFF 1\n FETCHM\n BEQ later\n PUSHI 3\n SAY_OP\n BPTOSP\n POPBP\n RET\n"
         "later: PUSHI 4\n SAY_OP\n EXIT_OP",
         "   int local_1;\n"
         "   if (local_1) {\n"
         "      say(\"s3\");\n"
         "      return;\n"
         "   } // end-if\n"
         "   say(\"s4\");\n"
         "   exit;\n" },
      // back to the caller unless local_1 holds; then s3, and the exit when
      // local_2 holds, else back to the caller. s4 is never said, and the
      // jumps past the returns name labels that are printed
      { "JumpsPastReturns",
         " PUSHI_EFF 1\n FETCHM\n BNE past\n BPTOSP\n POPBP\n RET\n"
         "past: PUSHI 3\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BEQ back\n EXIT_OP\n"
         "back: BPTOSP\n POPBP\n RET\n PUSHI 4\n SAY_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1) goto label_000e;\n"
         "   return;\n"
         "label_000e:;\n"
         "   say(\"s3\");\n"
         "   if (local_2) {\n"
         "      exit;\n"
         "   } // end-if\n"
         "   return;\n"
         "   say(\"s4\");\n" },
      // s3 while global_5 holds, then s4; when global_4 holds, back to the
      // jump to s3 and round again: a jump to a do-while's jump back makes
      // no loop, whose closing line has no place for the label
      { "JumpToTheJumpBackOfADoWhile",
         "top: PUSHI 3\n SAY_OP\n PUSHI 5\n FETCHM\n BEQ out\n"
         "back: JMP top\n"
         "out: PUSHI 4\n SAY_OP\n PUSHI 4\n FETCHM\n BNE back\n EXIT_OP",
         "label_0006:;\n"
         "   say(\"s3\");\n"
         "   if (global_5) {\n"
         "   label_000e:;\n"
         "      goto label_0006;\n"
         "   } // end-if\n"
         "   say(\"s4\");\n"
         "   if (global_4) goto label_000e;\n"
         "   exit;\n" },
      // the first jump goes to the jump past s3: nothing is said. A jump to
      // the jump of an inverted if makes no such if, whose opening line
      // stands for that jump
      { "JumpToTheJumpOfAnInvertedIf",
         " JMP j\n PUSHI_EFF 1\n FETCHM\n BEQ part\n"
         "j: JMP end\n"
         "part: PUSHI 3\n SAY_OP\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   goto label_000d;\n"
         "   if (local_1) {\n"
         "   label_000d:;\n"
         "      goto label_0012;\n"
         "   } // end-if\n"
         "   say(\"s3\");\n"
         "label_0012:;\n"
         "   exit;\n" },
      // a branch with nothing to test stays an instruction, with its label
      { "BranchWithoutCondition",
         " BEQ next\n next: EXIT_OP",
         "      0006 BEQ label_0008\n"
         "label_0008:;\n"
         "   exit;\n" },
      // an instruction that no rule takes stays an instruction line
      { "InstructionThatNothingTakes",
         " PUSH_REG\n EXIT_OP",
         "      0006 PUSH_REG\n"
         "   exit;\n" },
      // A: local_1 holds 3 and is given to length twice; the second call is
      // given what the first one may have left in it, so the 3 is the
      // local's, not a constant of the first call
      { "ConstantGivenOnToASecondCall",
         " PUSHI_EFF 1\n PUSHI 3\n STO\n"
         " PUSHI_EFF 1\n PUSHI 1\n CALLI 0\n POP\n POP\n"
         " PUSHI_EFF 1\n PUSHI 1\n CALLI 0\n POP\n POP\n EXIT_OP",
         "   int local_1;\n"
         "   local_1 = 3;\n"
         "   length(local_1);\n"
         "   length(local_1);\n"
         "   exit;\n" },
      // A: a do-while begins another; the inner one is left by its test or
      // by the jump when local_1 holds, then the outer one tests local_2
      { "BreakOutOfADoWhileThatBeginsAnother",
         "top: PUSHI 3\n SAY_OP\n PUSHI_EFF 1\n FETCHM\n BNE out\n"
         " PUSHI_EFF 2\n FETCHM\n BEQ out\n JMP top\n"
         "out: PUSHI 4\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BEQ end\n JMP top\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   do {\n"
         "      do {\n"
         "         say(\"s3\");\n"
         "         if (local_1) {\n"
         "            break;\n"
         "         } // end-if\n"
         "      } while (local_2);\n"
         "      say(\"s4\");\n"
         "   } while (local_2);\n"
         "   exit;\n" },
      // A: the if's else part ends with a switch, and both end where the
      // code goes on: the if closes after the switch
      { "IfWhoseElseEndsWithASwitch",
         " PUSHI_EFF 1\n FETCHM\n BEQ other\n PUSHI 3\n SAY_OP\n BRA end\n"
         "other: PUSHI_EFF 2\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 4\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 2\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ dflt\n PUSHI 5\n SAY_OP\n JMP end\n"
         "dflt: PUSHI 6\n SAY_OP\n"
         "end: EXIT_OP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   if (local_1) {\n"
         "      say(\"s3\");\n"
         "   } else {\n"
         "      switch (local_2) {\n"
         "      case 1:\n"
         "         say(\"s4\");\n"
         "         break;\n"
         "      case 2:\n"
         "         say(\"s5\");\n"
         "         break;\n"
         "      default:\n"
         "         say(\"s6\");\n"
         "      } // end-switch\n"
         "   } // end-if\n"
         "   exit;\n" },
   };

   /// Code that pushes too little, or values of the wrong kind, for what
   /// it runs. The machine runs it; the listing shows it as instructions.
   const TruthCase c_unfoldedCases[] =
   {
      { "OperatorWithoutOperands", " PUSHI 1\n OPADD",
         "   expression: 1 (value-of); level=255\n"
         "      0008 OPADD\n" },
      { "CallWithoutCount", " PUSHI_EFF 1\n CALLI 0",
         "   int local_1;\n"
         "   expression: local_1 (address-of); level=255\n"
         "      0008 CALLI length\n" },
      { "CallWithoutPop", " PUSHI_EFF 1\n PUSHI 1\n CALLI 0",
         "   int local_1;\n"
         "   expression: local_1 (address-of); level=255\n"
         "      0008 PUSHI 0x0001\n"
         "      000a CALLI length\n" },
      // the call names a position that no function starts at, which the
      // listing has no head for: it does not compile back
      { "CallIntoTheMiddle", " CALL inner\n inner: NOP",
         "   func_0008();\n"
         "label_0008:\n"
         "      0008 NOP\n", false },
      { "ArrayIndexTooLarge", " PUSHI 0x8000\n PUSHI_EFF 1\n OFFSET\n FETCHM\n PUSHI 3\n SAY_OP",
         "   int local_1;\n"
         "   expression: local_1[32768] (value-of); level=255\n"
         "   say(\"s3\");\n" },
      { "SumOfAnAddress", " PUSHI_EFF 1\n PUSHI 2\n OPADD\n POP",
         "   int local_1;\n"
         "   expression: local_1 (address-of); level=255\n"
         "   expression: 2 (value-of); level=255\n"
         "      000a OPADD\n"
         "      000b POP\n" },
      { "SumWithAnAddress", " PUSHI 2\n PUSHI_EFF 1\n OPADD\n POP",
         "   int local_1;\n"
         "   expression: 2 (value-of); level=255\n"
         "   expression: local_1 (address-of); level=255\n"
         "      000a OPADD\n"
         "      000b POP\n" },
      { "NotOfAnAddress", " PUSHI_EFF 1\n OPNOT\n POP",
         "   int local_1;\n"
         "   expression: local_1 (address-of); level=255\n"
         "      0008 OPNOT\n"
         "      0009 POP\n" },
      { "FetchOfAValue", " PUSHI_EFF 1\n FETCHM\n FETCHM\n POP",
         "   int local_1;\n"
         "   expression: local_1 (value-of); level=255\n"
         "      0009 FETCHM\n"
         "      000a POP\n" },
      { "OffsetByAnAddress", " PUSHI_EFF 1\n PUSHI_EFF 2\n OFFSET\n POP",
         "   int local_1;\n"
         "   int local_2;\n"
         "   expression: local_1 (address-of); level=255\n"
         "   expression: local_2 (address-of); level=255\n"
         "      000a OFFSET\n"
         "      000b POP\n" },
      { "StoreIntoAValue", " PUSHI_EFF 1\n FETCHM\n PUSHI 2\n STO",
         "   int local_1;\n"
         "   expression: local_1 (value-of); level=255\n"
         "   expression: 2 (value-of); level=255\n"
         "      000b STO\n" },
      { "StoreOfAnAddress", " PUSHI_EFF 1\n PUSHI_EFF 2\n STO",
         "   int local_1;\n"
         "   int local_2;\n"
         "   expression: local_1 (address-of); level=255\n"
         "   expression: local_2 (address-of); level=255\n"
         "      000a STO\n" },
      { "StoreWithSwapOfAnAddress", " PUSHI_EFF 2\n PUSHI_EFF 1\n SWAP\n STO",
         "   int local_1;\n"
         "   int local_2;\n"
         "   expression: local_2 (address-of); level=255\n"
         "   expression: local_1 (address-of); level=255\n"
         "      000a SWAP\n"
         "      000b STO\n" },
      { "SayOfAVariable", " PUSHI_EFF 1\n FETCHM\n SAY_OP",
         "   int local_1;\n"
         "   expression: local_1 (value-of); level=255\n"
         "      0009 SAY_OP\n" },
      // global_6 = 2 + the result register: the PUSH_REG that no rule takes
      // pushes the sum's second value, so the sum and the store after it
      // take none of the expressions before it
      { "SumAfterAnInstructionLeftAsItIs", " PUSHI 6\n PUSHI 2\n PUSH_REG\n OPADD\n STO",
         "   expression: 6 (value-of); level=255\n"
         "   expression: 2 (value-of); level=255\n"
         "      000a PUSH_REG\n"
         "      000b OPADD\n"
         "      000c STO\n" },
      { "SayOfAMissingString", " PUSHI 20\n SAY_OP",
         "   expression: 20 (value-of); level=255\n"
         "      0008 SAY_OP\n" },
   };

   class CodeGraphTruthTest : public testing::TestWithParam<TruthCase>
   {
   };

   TEST_P(CodeGraphTruthTest, ListingSaysWhatTheCodeDoes)
   {
      const TruthCase& truth = GetParam();
      auto graph = MakeGraph(MainFunction(truth.body));
      ASSERT_EQ("", DecompileFailure(*graph));
      EXPECT_EQ(truth.expected, MainListing(*graph));
   }

   TEST_P(CodeGraphTruthTest, ListingCompilesToCodeThatDoesTheSame)
   {
      const TruthCase& truth = GetParam();
      Conv::LoadedConversation conversation = TestConversation(MainFunction(truth.body));
      Conv::CodeGraph graph(conversation, TestStrings());
      ASSERT_EQ("", DecompileFailure(graph));
      std::string listing = ListingDifferential::Listing(graph);
      std::string difference = ListingDifferential::CompiledBackDiffers(conversation, TestStrings(), listing, 3000);
      if (truth.compilesBack)
         EXPECT_EQ("", difference) << listing;
      else
         EXPECT_NE("", difference) << listing;
   }

   INSTANTIATE_TEST_SUITE_P(Cases, CodeGraphTruthTest, testing::ValuesIn(c_truthCases),
      [](const testing::TestParamInfo<TruthCase>& paramInfo) { return std::string(paramInfo.param.name); });

   INSTANTIATE_TEST_SUITE_P(Unfolded, CodeGraphTruthTest, testing::ValuesIn(c_unfoldedCases),
      [](const testing::TestParamInfo<TruthCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // unnamed namespace
