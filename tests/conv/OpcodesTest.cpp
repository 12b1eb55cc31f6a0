#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
   struct OpcodeRow
   {
      Opcode opcode;
      const char* mnemonic;
      int operandCount;
      const char* operandFormat;
      const char* operatorText;
      int level;
   };

   // every row, so that enumerator values, mnemonics and all columns agree
   const OpcodeRow c_rows[] =
   {
      { op_NOP, "NOP", 0, "", "", -1 },
      { op_OPADD, "OPADD", 0, "", "+", 121 },
      { op_OPMUL, "OPMUL", 0, "", "*", 123 },
      { op_OPSUB, "OPSUB", 0, "", "-", 121 },
      { op_OPDIV, "OPDIV", 0, "", "/", 123 },
      { op_OPMOD, "OPMOD", 0, "", "%", 122 },
      { op_OPOR, "OPOR", 0, "", "||", 70 },
      { op_OPAND, "OPAND", 0, "", "&&", 80 },
      { op_OPNOT, "OPNOT", 0, "", "!", 90 },
      { op_TSTGT, "TSTGT", 0, "", ">", 100 },
      { op_TSTGE, "TSTGE", 0, "", ">=", 100 },
      { op_TSTLT, "TSTLT", 0, "", "<", 100 },
      { op_TSTLE, "TSTLE", 0, "", "<=", 100 },
      { op_TSTEQ, "TSTEQ", 0, "", "==", 100 },
      { op_TSTNE, "TSTNE", 0, "", "!=", 100 },
      { op_JMP, "JMP", 1, " $%04x", "", -1 },
      { op_BEQ, "BEQ", 1, " +%04x", "", -1 },
      { op_BNE, "BNE", 1, " +%04x", "", -1 },
      { op_BRA, "BRA", 1, " +%04x", "", -1 },
      { op_CALL, "CALL", 1, " $%04x", "", 144 },
      { op_CALLI, "CALLI", 1, " $%04x", "", 144 },
      { op_RET, "RET", 0, "", "", -1 },
      { op_PUSHI, "PUSHI", 1, " #%04x", "", -1 },
      { op_PUSHI_EFF, "PUSHI_EFF", 1, " #%04x", "", -1 },
      { op_POP, "POP", 0, "", "", -1 },
      { op_SWAP, "SWAP", 0, "", "", -1 },
      { op_PUSHBP, "PUSHBP", 0, "", "", -1 },
      { op_POPBP, "POPBP", 0, "", "", -1 },
      { op_SPTOBP, "SPTOBP", 0, "", "", -1 },
      { op_BPTOSP, "BPTOSP", 0, "", "", -1 },
      { op_ADDSP, "ADDSP", 0, "", "", -1 },
      { op_FETCHM, "FETCHM", 0, "", "", 133 },
      { op_STO, "STO", 0, "", "", 32 },
      { op_OFFSET, "OFFSET", 0, "", "", 160 },
      { op_START, "START", 0, "", "", -1 },
      { op_SAVE_REG, "SAVE_REG", 0, "", "", -1 },
      { op_PUSH_REG, "PUSH_REG", 0, "", "", -1 },
      { op_STRCMP, "STRCMP", 0, "", "", -1 },
      { op_EXIT_OP, "EXIT_OP", 0, "", "", -1 },
      { op_SAY_OP, "SAY_OP", 0, "", "", 144 },
      { op_RESPOND_OP, "RESPOND_OP", 0, "", "", -1 },
      { op_OPNEG, "OPNEG", 0, "", "", 125 },
   };
} // unnamed namespace

TEST(OpcodesTest, TableHoldsEveryRowInValueOrder)
{
   ASSERT_EQ(42u, sizeof(c_rows) / sizeof(c_rows[0]));
   ASSERT_EQ(42u, sizeof(g_opcodeTable) / sizeof(g_opcodeTable[0]));
   EXPECT_EQ(0x29, op_last);

   for (size_t index = 0; index < 42; ++index)
   {
      const OpcodeRow& row = c_rows[index];
      SCOPED_TRACE(row.mnemonic);
      EXPECT_EQ(index, static_cast<size_t>(row.opcode));

      const OpcodeInfo& info = g_opcodeTable[row.opcode];
      EXPECT_STREQ(row.mnemonic, info.mnemonic);
      EXPECT_EQ(row.operandCount, info.operandCount);
      EXPECT_STREQ(row.operandFormat, info.operandFormat);
      EXPECT_STREQ(row.operatorText, info.operatorText);
      EXPECT_EQ(row.level, info.level);
   }
}

TEST(OpcodesTest, ModuloBindsOneBelowMultiplicationAndDivision)
{
   // the folding places parentheses by these levels: "%" is not equal to "*"
   EXPECT_EQ(g_opcodeTable[op_OPMUL].level - 1, g_opcodeTable[op_OPMOD].level);
   EXPECT_EQ(g_opcodeTable[op_OPDIV].level, g_opcodeTable[op_OPMUL].level);
   EXPECT_LT(g_opcodeTable[op_OPADD].level, g_opcodeTable[op_OPMOD].level);
   EXPECT_LT(g_opcodeTable[op_OPOR].level, g_opcodeTable[op_OPAND].level);
   EXPECT_LT(g_opcodeTable[op_STO].level, g_opcodeTable[op_OPOR].level);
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
