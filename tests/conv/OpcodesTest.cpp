#include "conv/Opcodes.hpp"
#include "conv/Disassembly.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(OpcodesTest, OneInstructionPerOperandFormat)
{
   // the table's mnemonic, operand count and operand format, as the
   // debugger's listing and the decompiler's disassembly show them
   struct Case
   {
      Uint16 opcode;
      const char* listing;
      const char* disassembly;
   };

   const Case cases[] =
   {
      // no operand
      { op_OPNEG, "0000 0029         OPNEG\n", "   0000 OPNEG" },
      // "$": an absolute code position
      { op_JMP, "0000 000f 0123    JMP $0123\n", "   0000 JMP 0x0123" },
      // "+": a branch offset
      { op_BNE, "0000 0011 0123    BNE +0123\n", "   0000 BNE 0x0123" },
      // "#": an immediate value
      { op_PUSHI_EFF, "0000 0017 0123    PUSHI_EFF #0123\n", "   0000 PUSHI_EFF 0x0123" },
   };

   for (const Case& testCase : cases)
   {
      SCOPED_TRACE(testCase.listing);
      ListingLine line = FormatListingLine({ testCase.opcode, 0x0123 }, 0);
      EXPECT_EQ(testCase.listing, line.text);
      EXPECT_EQ(InstructionLength(testCase.opcode), line.length);
      EXPECT_EQ(testCase.disassembly, FormatInstructionLine(0, testCase.opcode, 0x0123, false, ""));
   }
}

TEST(OpcodesTest, InstructionLengthFollowsTheOperandCount)
{
   EXPECT_EQ(1u, InstructionLength(op_NOP));
   EXPECT_EQ(2u, InstructionLength(op_PUSHI));
   EXPECT_EQ(2u, InstructionLength(op_CALLI));
   EXPECT_EQ(1u, InstructionLength(op_OPNEG));
   EXPECT_EQ(0u, InstructionLength(0x002A));
   EXPECT_EQ(0u, InstructionLength(0xFFFF));
   EXPECT_TRUE(IsValidOpcode(0x0029));
   EXPECT_FALSE(IsValidOpcode(0x002A));
}
