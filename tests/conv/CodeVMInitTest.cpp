/*
 * Checks how a conversation run starts and ends. Start or Init copies the conversation's global
 * slot to the bottom of the stack, resets the registers and reads imported globals through
 * GetGlobal. Done copies the slot's words back into the globals. Bad slots, reserved counts and
 * imported global positions throw RuntimeException carrying the failed assertion's text. Init and
 * Done take the same globals object, so a later run sees what an earlier one stored.
 */
#include "conv/CodeVMTestMachine.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using ConvTest::TestMachine;

TEST(CodeVMInitTest, StartsAboveTheReservedGlobals)
{
   TestMachine vm;
   // Set before Start to show that a new run clears the result register to 0.
   vm.SetResultRegister(0x1234);
   vm.Start({ op_PUSHI, 0x00AA, op_EXIT_OP }, 2, { 7, 8, 9 });

   EXPECT_EQ(0, vm.GetInstructionPointer());
   EXPECT_EQ(0xFFFF, vm.GetBasePointer());
   EXPECT_EQ(1u, vm.GetCallLevel());
   EXPECT_EQ(0, vm.GetResultRegister());
   EXPECT_FALSE(vm.IsFinished());
   EXPECT_EQ(Conv::CodeVM::c_stackSize, vm.GetStack().Size());
   // The stack pointer starts at the reserved count, 2, so the first push lands at position 3 and
   // leaves the slot's third word in place.
   EXPECT_EQ(2, vm.GetStack().GetStackPointer());

   // every word of the slot is copied, the reserved count notwithstanding
   EXPECT_EQ(7, vm.GetStack().At(0));
   EXPECT_EQ(8, vm.GetStack().At(1));
   EXPECT_EQ(9, vm.GetStack().At(2));
   EXPECT_EQ(0, vm.GetStack().At(3));

   vm.Step();
   EXPECT_EQ(0x00AA, vm.GetStack().At(3));
   EXPECT_EQ(9, vm.GetStack().At(2));
}

TEST(CodeVMInitTest, ReadsImportedGlobalsInIdOrder)
{
   TestMachine vm;
   vm.m_mapImportedGlobals[5] = { Conv::dataTypeInt, "play_hp" };
   vm.m_mapImportedGlobals[3] = { Conv::dataTypeString, "npc_name" };
   vm.m_globalValues["play_hp"] = 0x0021;
   vm.m_globalValues["npc_name"] = 0x0004;
   vm.Start({ op_EXIT_OP }, 8);

   // Ids were inserted as 5, then 3, yet the queries come in ascending id order, and each value
   // lands at the stack position equal to its id.
   EXPECT_EQ(std::vector<std::string>({ "npc_name", "play_hp" }), vm.m_globalQueries);
   EXPECT_EQ(0x0004, vm.GetStack().At(3));
   EXPECT_EQ(0x0021, vm.GetStack().At(5));
}

TEST(CodeVMInitTest, BaseMachineReportsImportedGlobals)
{
   // the base GetGlobal reports every global it is asked for
   class BaseGlobals : public TestMachine
   {
   public:
      // Forwards to the base implementation instead of the test machine's own, so the trace the
      // base class writes is what the test sees.
      Uint16 GetGlobal(const char* globalName) override { return CodeVM::GetGlobal(globalName); }
   } base;
   base.m_mapImportedGlobals[1] = { Conv::dataTypeInt, "play_level" };

   base.Start({ op_EXIT_OP }, 2);
   EXPECT_EQ("CodeVM: get global: unknown global play_level\n", base.m_traced);
   // The unknown global still yields a word: the 0 the base returns lands at position 1.
   EXPECT_EQ(0, base.GetStack().At(1));
}

TEST(CodeVMInitTest, RejectsSlotsAndStacksOutOfRange)
{
   struct
   {
      const char* name;
      Uint16 slot;
      Uint16 reserved;
      Uint16 importedGlobal;
      const char* assertion;
   } cases[] =
   {
      { "slot beyond the globals", 1, 0, 0, "conversationSlot < GetSlotCount()" },
      { "no conversation", 0xFFFF, 0, 0, "conversationSlot < GetSlotCount()" },
      { "reserved beyond the stack", 0, 4097, 0, "value <= m_stack.size()" },
      { "imported global beyond the stack", 0, 0, 4096, "pos < m_stack.size()" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      TestMachine vm;
      vm.m_code = { op_EXIT_OP };
      vm.m_conversationSlot = c.slot;
      vm.m_globalsReserved = c.reserved;
      if (c.importedGlobal != 0)
         vm.m_mapImportedGlobals[c.importedGlobal] = { Conv::dataTypeInt, "far" };
      // Gives exactly one slot, 0, with no words, so slot 1 and the slot value 0xFFFF both lie
      // beyond GetSlotCount().
      vm.m_globals.InsertGlobals(0, {});

      std::string text = "no exception";
      try
      {
         vm.Init(&vm, vm.m_globals);
      }
      catch (const Base::RuntimeException& ex)
      {
         text = ex.what();
      }
      EXPECT_NE(std::string::npos, text.find(std::string("assertion failed (") + c.assertion + ")")) << text;
   }
}

TEST(CodeVMDoneTest, WritesThePrivateGlobalsBack)
{
   TestMachine vm;
   // Stores 0x55 at position 1, inside the three-word slot, and 0x66 at position 4, above it; STO
   // takes the address pushed first and the value on top.
   vm.Start({ op_PUSHI, 1, op_PUSHI, 0x0055, op_STO, op_PUSHI, 4, op_PUSHI, 0x0066, op_STO, op_EXIT_OP },
      3, { 1, 2, 3 });
   while (vm.Step())
      ;

   vm.Done(vm.m_globals);
   // only as many words as the slot holds; position 4 is no global
   EXPECT_EQ(std::vector<Uint16>({ 1, 0x0055, 3 }), vm.m_globals.GetGlobals(0));

   // a new run starts with the globals the last one left
   vm.Init(&vm, vm.m_globals);
   EXPECT_EQ(0x0055, vm.GetStack().At(1));
   // The word the last run stored at 4 is gone, since only the slot was written back.
   EXPECT_EQ(0, vm.GetStack().At(4));
}

TEST(CodeVMDoneTest, WithoutConversationDoesNothing)
{
   TestMachine vm;
   ConvGlobals globals;
   // A machine never started has no slot to write, so Done does not even create one.
   vm.Done(globals);
   EXPECT_EQ(0u, globals.GetSlotCount());
}

TEST(CodeVMDoneTest, RejectsASlotBeyondTheGlobals)
{
   TestMachine vm;
   vm.Start({ op_EXIT_OP });
   // Holds no slots, so the slot the run used lies beyond GetSlotCount().
   ConvGlobals empty;
   std::string text = "no exception";
   try
   {
      vm.Done(empty);
   }
   catch (const Base::RuntimeException& ex)
   {
      text = ex.what();
   }
   EXPECT_NE(std::string::npos, text.find("conversationSlot < GetSlotCount()")) << text;
}
