/*
 * Checks Step one instruction at a time. A table of cases runs each opcode on a fresh run with
 * words pushed beforehand, then compares the words above position 0, the instruction pointer, the
 * call level and, where set, the base pointer and result register. Further tests show the two ways
 * errors end a step. Division by zero, a missing imported function and an unknown opcode finish
 * the run with a failure text that stays until the next Init. Bound violations throw
 * RuntimeException and leave the machine unfinished, its instruction pointer on the failing
 * instruction.
 */
#include "conv/CodeVMTestMachine.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using ConvTest::TestMachine;

namespace
{
   // Marks a register field as neither set before nor checked after; real register values are 0 to
   // 0xFFFF, so -1 never collides with one.
   const int c_keep = -1;

   /// one instruction executed on a fresh run (no reserved globals, so the
   /// first push lands at position 1)
   struct StepCase
   {
      const char* name;
      std::vector<Uint16> code;
      std::vector<Uint16> stackBefore;
      std::vector<Uint16> stackAfter;
      Uint16 instructionPointer;
      bool goesOn = true;
      int basePointerBefore = c_keep;
      int basePointerAfter = c_keep;
      int resultBefore = c_keep;
      int resultAfter = c_keep;
      // Expected call level after the step; a run starts at 1.
      unsigned int callLevel = 1;
   };

   // Lets googletest print a case by its name in failure messages instead of its raw bytes.
   void PrintTo(const StepCase& stepCase, std::ostream* os)
   {
      *os << stepCase.name;
   }

   class CodeVMStepTest : public testing::TestWithParam<StepCase>
   {
   };

   TEST_P(CodeVMStepTest, ExecutesOneInstruction)
   {
      const StepCase& c = GetParam();
      TestMachine vm;
      std::vector<Uint16> code = c.code;
      // Pads the code with NOP to 0x40 words so jump and call targets such as 0x10 and 0x20 lie
      // inside it.
      code.resize(0x40, op_NOP);
      vm.Start(code);
      for (Uint16 word : c.stackBefore)
         vm.m_stack.Push(word);
      if (c.basePointerBefore != c_keep)
         vm.m_basePointer = static_cast<Uint16>(c.basePointerBefore);
      if (c.resultBefore != c_keep)
         vm.m_resultRegister = static_cast<Uint16>(c.resultBefore);

      bool goesOn = vm.Step();

      EXPECT_EQ(c.goesOn, goesOn);
      EXPECT_EQ(!c.goesOn, vm.IsFinished());
      // Compares the words pushed above position 0, as no globals are reserved.
      EXPECT_EQ(c.stackAfter, vm.StackAbove(0));
      EXPECT_EQ(c.instructionPointer, vm.GetInstructionPointer());
      EXPECT_EQ(c.callLevel, vm.GetCallLevel());
      if (c.basePointerAfter != c_keep)
      {
         EXPECT_EQ(c.basePointerAfter, vm.GetBasePointer());
      }
      if (c.resultAfter != c_keep)
      {
         EXPECT_EQ(c.resultAfter, vm.GetResultRegister());
      }
   }

   StepCase Case(const char* name, std::vector<Uint16> code, std::vector<Uint16> before,
      std::vector<Uint16> after, Uint16 ip)
   {
      StepCase c;
      c.name = name;
      c.code = std::move(code);
      c.stackBefore = std::move(before);
      c.stackAfter = std::move(after);
      c.instructionPointer = ip;
      return c;
   }

   // PUSHI_EFF adds its operand to the base pointer: 0x10 + 3 gives 0x13, and 0xFFFE acts as -2,
   // giving 0x0E.
   StepCase WithBasePointer(StepCase c, int before, int after)
   {
      c.basePointerBefore = before;
      c.basePointerAfter = after;
      return c;
   }

   // SAVE_REG pops into the result register; PUSH_REG pushes it and leaves it as it was.
   StepCase WithResult(StepCase c, int before, int after)
   {
      c.resultBefore = before;
      c.resultAfter = after;
      return c;
   }

   // For EXIT_OP, an outermost RET and unknown words, whose step returns false and finishes the
   // run.
   StepCase Stopping(StepCase c)
   {
      c.goesOn = false;
      return c;
   }

   // CALL raises the level to 2; RET at level 1 drops it to 0 and ends the run without popping.
   StepCase WithCallLevel(StepCase c, unsigned int level)
   {
      c.callLevel = level;
      return c;
   }

   // The first word pushed is the left operand: 1 - 2 gives 0xFFFF and 7 mod 3 gives 1. Results
   // keep 16 bits: 0xFFFF + 2 gives 1, and 0x0100 * 0x0101 = 0x10100 keeps 0x0100. BEQ and BNE pop
   // the condition and add the operand to the operand's own address: BEQ 5 at 0 goes to 1 + 5 = 6,
   // operand 0 lands on the operand at 1, and 0xFFFF wraps to 0. Untaken, they go to 2; BRA pops
   // nothing. OFFSET gives 10 + 3 - 1 = 12. ADDSP replaces the count with that many 0xDDDD words.
   const StepCase c_stepCases[] =
   {
      Case("NOP", { op_NOP }, { 5 }, { 5 }, 1),
      Case("START", { op_START }, {}, {}, 1),
      Case("RESPOND_OP", { op_RESPOND_OP }, {}, {}, 1),
      Case("OPADD", { op_OPADD }, { 3, 4 }, { 7 }, 1),
      Case("OPADD_wraps", { op_OPADD }, { 0xFFFF, 2 }, { 1 }, 1),
      Case("OPMUL_keeps_low_bits", { op_OPMUL }, { 0x0100, 0x0101 }, { 0x0100 }, 1),
      Case("OPSUB_wraps", { op_OPSUB }, { 1, 2 }, { 0xFFFF }, 1),
      Case("OPDIV_unsigned", { op_OPDIV }, { 0xFFFF, 2 }, { 0x7FFF }, 1),
      Case("OPMOD", { op_OPMOD }, { 7, 3 }, { 1 }, 1),
      Case("OPOR_false", { op_OPOR }, { 0, 0 }, { 0 }, 1),
      Case("OPOR_true", { op_OPOR }, { 0, 5 }, { 1 }, 1),
      Case("OPAND_false", { op_OPAND }, { 3, 0 }, { 0 }, 1),
      Case("OPAND_true", { op_OPAND }, { 3, 5 }, { 1 }, 1),
      Case("OPNOT_zero", { op_OPNOT }, { 0 }, { 1 }, 1),
      Case("OPNOT_other", { op_OPNOT }, { 7 }, { 0 }, 1),
      Case("TSTGT", { op_TSTGT }, { 5, 3 }, { 1 }, 1),
      Case("TSTGE_equal", { op_TSTGE }, { 3, 3 }, { 1 }, 1),
      Case("TSTLT_unsigned", { op_TSTLT }, { 0xFFFF, 1 }, { 0 }, 1),
      Case("TSTLE", { op_TSTLE }, { 4, 3 }, { 0 }, 1),
      Case("TSTEQ", { op_TSTEQ }, { 3, 3 }, { 1 }, 1),
      Case("TSTNE", { op_TSTNE }, { 3, 3 }, { 0 }, 1),
      Case("JMP_absolute", { op_JMP, 0x0010 }, {}, {}, 0x0010),
      Case("BEQ_taken", { op_BEQ, 5 }, { 0 }, {}, 6),
      Case("BEQ_not_taken", { op_BEQ, 5 }, { 1 }, {}, 2),
      Case("BEQ_operand_zero_lands_on_operand", { op_BEQ, 0 }, { 0 }, {}, 1),
      Case("BEQ_operand_wraps", { op_BEQ, 0xFFFF }, { 0 }, {}, 0),
      Case("BNE_taken", { op_BNE, 3 }, { 1 }, {}, 4),
      Case("BNE_not_taken", { op_BNE, 3 }, { 0 }, {}, 2),
      Case("BRA", { op_BRA, 4 }, { 9 }, { 9 }, 5),
      WithCallLevel(Case("CALL", { op_CALL, 0x0020 }, {}, { 1 }, 0x0020), 2),
      WithCallLevel(Stopping(Case("RET_outermost_ends", { op_RET }, { 9 }, { 9 }, 1)), 0),
      Case("PUSHI", { op_PUSHI, 0x1234 }, {}, { 0x1234 }, 2),
      WithBasePointer(Case("PUSHI_EFF", { op_PUSHI_EFF, 3 }, {}, { 0x0013 }, 2), 0x10, 0x10),
      WithBasePointer(Case("PUSHI_EFF_negative", { op_PUSHI_EFF, 0xFFFE }, {}, { 0x000E }, 2), 0x10, 0x10),
      Case("POP", { op_POP }, { 5, 6 }, { 5 }, 1),
      Case("SWAP", { op_SWAP }, { 1, 2 }, { 2, 1 }, 1),
      WithBasePointer(Case("PUSHBP", { op_PUSHBP }, {}, { 0x0010 }, 1), 0x10, 0x10),
      WithBasePointer(Case("POPBP", { op_POPBP }, { 0x22 }, {}, 1), 0x10, 0x22),
      WithBasePointer(Case("SPTOBP", { op_SPTOBP }, { 1, 2 }, { 1, 2 }, 1), 0x10, 2),
      WithBasePointer(Case("BPTOSP", { op_BPTOSP }, { 7, 8, 9 }, { 7 }, 1), 1, 1),
      Case("ADDSP", { op_ADDSP }, { 2 }, { 0xDDDD, 0xDDDD }, 1),
      Case("ADDSP_zero", { op_ADDSP }, { 0 }, {}, 1),
      Case("FETCHM", { op_FETCHM }, { 5, 1 }, { 5, 5 }, 1),
      Case("STO", { op_STO }, { 9, 1, 0x77 }, { 0x77 }, 1),
      Case("OFFSET", { op_OFFSET }, { 10, 3 }, { 12 }, 1),
      WithResult(Case("SAVE_REG", { op_SAVE_REG }, { 0x42 }, {}, 1), 0, 0x42),
      WithResult(Case("PUSH_REG", { op_PUSH_REG }, {}, { 0x0815 }, 1), 0x0815, 0x0815),
      Stopping(Case("EXIT_OP", { op_EXIT_OP }, { 3 }, { 3 }, 1)),
      Case("OPNEG", { op_OPNEG }, { 1 }, { 0xFFFF }, 1),
      Stopping(Case("STRCMP_is_unknown", { op_STRCMP }, { 4 }, { 4 }, 1)),
      Stopping(Case("word_42_is_unknown", { 0x002A }, {}, {}, 1)),
      Stopping(Case("word_ffff_is_unknown", { 0xFFFF }, {}, {}, 1)),
   };

   // Names each instance after its case, so case names must be unique and made only of letters,
   // digits and underscores.
   INSTANTIATE_TEST_SUITE_P(Opcodes, CodeVMStepTest, testing::ValuesIn(c_stepCases),
      [](const testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

   /// runs one step; returns what the machine traced in it
   std::string StepTraced(TestMachine& vm, bool& goesOn)
   {
      vm.m_traced.clear();
      goesOn = vm.Step();
      return vm.m_traced;
   }

   std::string AssertionText(TestMachine& vm)
   {
      try
      {
         vm.Step();
      }
      catch (const Base::RuntimeException& ex)
      {
         return ex.what();
      }
      return "no exception";
   }
} // unnamed namespace

TEST(CodeVMErrorStopTest, DivisionByZeroStopsOnTheInstruction)
{
   struct { Uint16 opcode; const char* message; } cases[] =
   {
      { op_OPDIV, "CodeVM: OPDIV: division by zero\n" },
      { op_OPMOD, "CodeVM: OPMOD: division by zero\n" },
   };

   for (const auto& c : cases)
   {
      TestMachine vm;
      vm.Start({ op_PUSHI, 1, op_PUSHI, 0, c.opcode, op_EXIT_OP });
      // Two steps push 1 and then 0, the divisor.
      vm.Step();
      vm.Step();

      bool goesOn = true;
      EXPECT_EQ(c.message, StepTraced(vm, goesOn));
      EXPECT_FALSE(goesOn);
      EXPECT_TRUE(vm.IsFinished());
      // The instruction pointer stays on the dividing instruction at 4.
      EXPECT_EQ(4, vm.GetInstructionPointer());

      // a finished machine executes nothing more
      EXPECT_EQ("", StepTraced(vm, goesOn));
      EXPECT_FALSE(goesOn);
      EXPECT_EQ(4, vm.GetInstructionPointer());
   }
}

TEST(CodeVMErrorStopTest, MissingImportedFunctionStopsOnTheOperand)
{
   TestMachine vm;
   vm.Start({ op_NOP, op_CALLI, 0x0007, op_EXIT_OP });
   vm.m_mapImportedFunctions[3] = { Conv::dataTypeInt, "babl_menu" };
   vm.Step();

   bool goesOn = true;
   EXPECT_EQ("CodeVM: couldn't find imported function 0x0007\n", StepTraced(vm, goesOn));
   EXPECT_FALSE(goesOn);
   EXPECT_TRUE(vm.IsFinished());
   // Only id 3 is mapped, so operand 7 finds nothing, and the instruction pointer is left on the
   // operand at 2.
   EXPECT_EQ(2, vm.GetInstructionPointer());
}

TEST(CodeVMErrorStopTest, UnknownOpcodeIsReported)
{
   TestMachine vm;
   vm.Start({ op_NOP, op_STRCMP, op_NOP, 0x0030 });
   vm.Step();

   bool goesOn = true;
   EXPECT_EQ("CodeVM: unknown opcode 0x0025\n", StepTraced(vm, goesOn));
   EXPECT_FALSE(goesOn);
   // Unlike a division error, an unknown opcode leaves the instruction pointer one past its word,
   // here 2.
   EXPECT_EQ(2, vm.GetInstructionPointer());

   // Start reuses the machine for a new run; the unknown word here sits at position 0.
   vm.Start({ 0x0030 });
   EXPECT_EQ("CodeVM: unknown opcode 0x0030\n", StepTraced(vm, goesOn));
}

TEST(CodeVMErrorStopTest, BoundViolationsThrowAndKeepTheInstructionPointer)
{
   // ADDSP with 5000 overruns the stack while pushing. A fresh run's base pointer is 0xFFFF, which
   // BPTOSP cannot take. JMP itself succeeds, and the step at its target 0x0100 fails. PUSHI at 1
   // needs an operand at 2, past the two-word code.
   struct
   {
      const char* name;
      std::vector<Uint16> code;
      unsigned int stepsBefore;
      Uint16 failingIp;
      const char* assertion;
   } cases[] =
   {
      { "push beyond the stack", { op_PUSHI, 5000, op_ADDSP }, 1, 2, "Uint16(m_stackPointer + 1) < m_stack.size()" },
      { "fetch beyond the stack", { op_PUSHI, 4096, op_FETCHM }, 1, 2, "pos < m_stack.size()" },
      { "store beyond the stack", { op_PUSHI, 0xF000, op_PUSHI, 1, op_STO }, 2, 4, "pos < m_stack.size()" },
      { "base pointer as stack pointer", { op_BPTOSP }, 0, 0, "value <= m_stack.size()" },
      { "jump beyond the code", { op_JMP, 0x0100 }, 1, 0x0100, "m_instructionPointer < m_code.size()" },
      { "operand beyond the code", { op_NOP, op_PUSHI }, 1, 1, "size_t(p) + 1 < m_code.size()): operand lies beyond the code end" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      TestMachine vm;
      vm.Start(c.code);
      for (unsigned int i = 0; i < c.stepsBefore; ++i)
         vm.Step();

      std::string text = AssertionText(vm);
      // Matches only the start of the assertion, since the operand case adds text after the
      // condition.
      EXPECT_NE(std::string::npos, text.find(std::string("assertion failed (") + c.assertion)) << text;
      EXPECT_EQ(c.failingIp, vm.GetInstructionPointer());
      EXPECT_FALSE(vm.IsFinished());
   }
}

TEST(CodeVMStepTest, PopOnEmptyStackThrows)
{
   TestMachine vm;
   // No reserved globals, so the stack pointer starts at 0: the first POP succeeds and the second
   // finds the stack empty.
   vm.Start({ op_POP, op_POP });
   vm.Step();
   // the stack pointer wrapped to 0xFFFF, the empty stack
   std::string text = AssertionText(vm);
   EXPECT_NE(std::string::npos, text.find("assertion failed (m_stackPointer < m_stack.size())")) << text;
}

TEST(CodeVMStepTest, CallAndReturnPair)
{
   TestMachine vm;
   vm.Start({
      op_CALL, 5,       // 0
      op_PUSHI, 9,      // 2
      op_EXIT_OP,       // 4
      op_PUSHI, 1,      // 5: the called function
      op_POP,           // 7
      op_RET,           // 8
   });

   EXPECT_TRUE(vm.Step());
   EXPECT_EQ(5, vm.GetInstructionPointer());
   EXPECT_EQ(2u, vm.GetCallLevel());
   EXPECT_EQ(std::vector<Uint16>({ 1 }), vm.StackAbove(0));

   // PUSHI 1 and POP, then RET pops the 1 that CALL pushed and resumes one past it.
   EXPECT_TRUE(vm.Step());
   EXPECT_TRUE(vm.Step());
   EXPECT_TRUE(vm.Step());
   EXPECT_EQ(2, vm.GetInstructionPointer()); // after the CALL's operand
   EXPECT_EQ(1u, vm.GetCallLevel());
   EXPECT_TRUE(vm.StackAbove(0).empty());

   EXPECT_TRUE(vm.Step());
   EXPECT_FALSE(vm.Step());
   EXPECT_TRUE(vm.IsFinished());
   // EXIT_OP at 4 leaves the instruction pointer one past it.
   EXPECT_EQ(5, vm.GetInstructionPointer());
   EXPECT_EQ(std::vector<Uint16>({ 9 }), vm.StackAbove(0));
}

TEST(CodeVMStepTest, ImportedGlobalsAreReportedOnFetchAndStore)
{
   TestMachine vm;
   vm.m_mapImportedGlobals[3] = { Conv::dataTypeInt, "play_hunger" };
   vm.m_globalValues["play_hunger"] = 0x0030;
   // Four reserved words make positions 2 and 3 globals, but only 3 is imported. Its fetch and
   // store are traced and use the host's values, while the write to 2 is not traced. Both stores
   // still land on the stack.
   vm.Start({ op_PUSHI, 3, op_FETCHM, op_PUSHI, 3, op_PUSHI, 0x44, op_STO,
      op_PUSHI, 2, op_FETCHM, op_PUSHI, 2, op_PUSHI, 1, op_STO, op_EXIT_OP }, 4);

   while (vm.Step())
      ;

   EXPECT_EQ("CodeVM: fetching play_hunger returned 0030\n"
      "CodeVM: storing: play_hunger = 0044\n", vm.m_traced);
   EXPECT_EQ(0x0044, vm.GetStack().At(3));
   EXPECT_EQ(0x0001, vm.GetStack().At(2));
}

TEST(CodeVMStepTest, SayAndCalliReachTheHostWithTheirPositions)
{
   TestMachine vm;
   vm.m_mapImportedFunctions[2] = { Conv::dataTypeInt, "get_quest" };
   vm.m_externalResult = 0x0abc;
   vm.Start({ op_PUSHI, 0x0011, op_SAY_OP, op_PUSHI, 0, op_CALLI, 2, op_EXIT_OP });

   vm.Step();
   vm.Step();
   EXPECT_EQ(std::vector<Uint16>({ 0x0011 }), vm.m_said);
   // The callback sees the instruction pointer on SAY_OP itself, 2; the step then moves on to 3.
   EXPECT_EQ(2, vm.m_ipAtCallback);
   EXPECT_EQ(3, vm.GetInstructionPointer());

   vm.Step();
   vm.Step();
   EXPECT_EQ("CodeVM: executing function \"get_quest\" with 0 arguments\n", vm.m_traced);
   EXPECT_EQ(std::vector<std::string>({ "get_quest" }), vm.m_externalCalls);
   // For CALLI the callback sees the position of its operand, 6, and the step ends at 7.
   EXPECT_EQ(6, vm.m_ipAtCallback);
   EXPECT_EQ(7, vm.GetInstructionPointer());
   EXPECT_EQ(0x0abc, vm.GetResultRegister());
   // the machine pops no arguments
   EXPECT_EQ(std::vector<Uint16>({ 0 }), vm.StackAbove(0));
}

TEST(CodeVMErrorStopTest, TheReasonIsKeptUntilTheNextRun)
{
   struct
   {
      std::vector<Uint16> code;
      unsigned int steps;
      const char* failure;
   } cases[] =
   {
      { { op_PUSHI, 1, op_PUSHI, 0, op_OPDIV }, 3, "OPDIV: division by zero" },
      { { op_PUSHI, 1, op_PUSHI, 0, op_OPMOD }, 3, "OPMOD: division by zero" },
      { { op_CALLI, 0x0007 }, 1, "couldn't find imported function 0x0007" },
      { { op_NOP, 0x0030 }, 2, "unknown opcode 0x0030" },
      { { op_NOP, op_EXIT_OP }, 2, "" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.failure);
      TestMachine vm;
      vm.Start(c.code);
      EXPECT_EQ("", vm.GetFailure());
      for (unsigned int step = 0; step < c.steps; ++step)
         vm.Step();
      EXPECT_TRUE(vm.IsFinished());
      // A run ended by EXIT_OP has an empty failure text, so GetFailure, not IsFinished, tells an
      // error from a normal end.
      EXPECT_EQ(c.failure, vm.GetFailure());

      // a new run starts without it
      vm.Init(&vm, vm.m_globals);
      EXPECT_EQ("", vm.GetFailure());
   }
}
