/*
 * Checks a plain CodeVM: its state before any run, and its base global access, which only reports
 * through the output callback given to the constructor. It also checks that SaveState with
 * RestoreState replays a run word for word, random draw and local strings included.
 */
#include "conv/CodeVM.hpp"
#include "conv/CodeVMTestMachine.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <cstdio>

TEST(CodeVMTest, ConstructedMachineIsFinishedAndEmpty)
{
   Conv::CodeVM vm;
   // Before any run every position register reads 0xFFFF, and the machine counts as finished.
   EXPECT_EQ(0xFFFF, vm.GetConversationSlot());
   EXPECT_EQ(0xFFFF, vm.GetInstructionPointer());
   EXPECT_EQ(0xFFFF, vm.GetBasePointer());
   EXPECT_EQ(0xFFFF, vm.GetStack().GetStackPointer());
   EXPECT_EQ(0u, vm.GetStack().Size());
   EXPECT_EQ(0, vm.GetGlobalsReserved());
   EXPECT_EQ(0u, vm.GetCallLevel());
   EXPECT_EQ(0xFFFF, vm.GetResultRegister());
   EXPECT_TRUE(vm.IsFinished());
   EXPECT_TRUE(vm.GetCode().empty());
   EXPECT_TRUE(vm.GetImportedFunctions().empty());
   EXPECT_TRUE(vm.GetImportedGlobals().empty());

   vm.SetResultRegister(7);
   EXPECT_EQ(7, vm.GetResultRegister());
}

TEST(CodeVMTest, BaseGlobalsAccessOnlyReports)
{
   std::string output;
   Conv::CodeVM vm([&output](const std::string& text) { output += text; });

   Uint16 value = vm.GetGlobal("play_hunger");
   vm.SetGlobal("play_hunger", 0x1f);

   EXPECT_EQ(0, value);
   EXPECT_EQ("CodeVM: get global: unknown global play_hunger\n"
      "CodeVM: SetGlobal: unknown global play_hunger = 001f\n", output);
}

TEST(CodeVMTest, ARestoredStateRunsAsTheSavedOneDid)
{
   // draws a random number, keeps it, and allocates a local string: the
   // branch after the saved state must repeat all of it
   ConvTest::TestMachine vm;
   // Pushes 6 at position 3, its position 3 and the count 1, then calls random. It drops the two
   // frame words, pushes the result and reserves 7 more words with ADDSP.
   vm.Start({ op_PUSHI, 6, op_PUSHI, 3, op_PUSHI, 1, op_CALLI, 5, op_POP, op_POP, op_PUSH_REG,
      op_PUSHI, 7, op_ADDSP, op_EXIT_OP }, 2, { 0x0a, 0x0b });
   vm.m_mapImportedFunctions[5] = { Conv::dataTypeInt, "random" };
   vm.Seed(99);
   vm.AllocString("typed");
   vm.Step();
   // The state is saved after the two pushes, at instruction pointer 4, before the count is pushed
   // and random is drawn.
   vm.Step();

   Conv::CodeVM::RunState state;
   vm.SaveState(state);
   EXPECT_EQ(vm.GetStack().InUse(), state.stackWords.size());

   auto runToEnd = [&vm]()
   {
      while (vm.Step())
      {
      }
      std::vector<Uint16> words;
      for (Uint16 pos = 0; pos <= vm.GetStack().GetStackPointer(); ++pos)
         words.push_back(vm.GetStack().At(pos));
      return words;
   };

   std::vector<Uint16> first = runToEnd();
   Uint16 firstResult = vm.GetResultRegister();
   // Allocated after the save, so the restore must drop it again.
   vm.AllocString("another");

   vm.RestoreState(state);
   EXPECT_EQ(4, vm.GetInstructionPointer());
   EXPECT_FALSE(vm.IsFinished());
   EXPECT_EQ(1u, vm.GetLocalStringCount());
   EXPECT_EQ(first, runToEnd());
   EXPECT_EQ(firstResult, vm.GetResultRegister());

   // the words the first branch pushed above the saved state are zero again
   vm.RestoreState(state);
   for (Uint16 pos = static_cast<Uint16>(state.stackWords.size()); pos < 64; ++pos)
      EXPECT_EQ(0, vm.GetStack().At(pos)) << pos;
}
