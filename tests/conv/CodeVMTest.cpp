#include "conv/CodeVM.hpp"

#include <gtest/gtest.h>

#include <cstdio>

TEST(CodeVMTest, ConstructedMachineIsFinishedAndEmpty)
{
   Conv::CodeVM vm;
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
