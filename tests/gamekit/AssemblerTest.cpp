/*
 * Tests the conversation-code assembler. Mnemonics become opcode words from conv/Opcodes.hpp, each
 * operand adds one 16-bit word, and labels resolve to word addresses. Branch operands are stored
 * relative to their own operand word, while other operands are stored as absolute values. Each
 * test either compares the assembled words with a hand-written vector or compares a
 * Base::Exception's text, which names the line and column. Both the Assembler object, which keeps
 * labels and symbols after Assemble, and the free AssembleConvCode are exercised.
 */
#include "gamekit/Assembler.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
   // Turns the outcome of assembling into one string: the exception's text, or "no error" when
   // assembly succeeds, so error cases compare as plain strings.
   std::string ErrorOf(const std::string& text)
   {
      try
      {
         GameKit::AssembleConvCode(text);
      }
      catch (const Base::Exception& ex)
      {
         return ex.what();
      }
      return "no error";
   }
} // unnamed namespace

TEST(AssemblerTest, InstructionsLabelsAndComments)
{
   GameKit::Assembler assembler;
   // Each opcode takes one word and each operand one more, so SAY_OP at 0x000a is followed by
   // EXIT_OP at 0x000b. A label gets the address of the next word, whether it stands alone or
   // before an instruction on its line.
   std::vector<Uint16> code = assembler.Assemble(
      "; a function that says one of two strings\n"
      "main:\n"
      "   PUSHI 5          ; 0000\n"
      "   BEQ else_1       ; 0002\n"
      "   CALL func        ; 0004\n"
      "   JMP end          ; 0006\n"
      "else_1:\n"
      "   pushi 0x1F       ; 0008, mnemonics in any case\n"
      "   SAY_OP           ; 000a\n"
      "end: EXIT_OP        ; 000b\n"
      "func:\n"
      "   PUSHI_EFF -2     ; 000c\n"
      "   RET              ; 000e\n");

   // JMP and CALL hold absolute addresses, and PUSHI_EFF -2 is stored in two's complement as
   // 0xfffe.
   const std::vector<Uint16> expected =
   {
      op_PUSHI, 5,
      op_BEQ, 0x0005,   // 0x0008 - (0x0002 + 1)
      op_CALL, 0x000c,
      op_JMP, 0x000b,
      op_PUSHI, 0x001f,
      op_SAY_OP,
      op_EXIT_OP,
      op_PUSHI_EFF, 0xfffe,
      op_RET,
   };
   EXPECT_EQ(expected, code);

   // GetLabels still holds the label table after Assemble returns.
   EXPECT_EQ(0x0000, assembler.GetLabels().at("main"));
   EXPECT_EQ(0x0008, assembler.GetLabels().at("else_1"));
   EXPECT_EQ(0x000b, assembler.GetLabels().at("end"));
   EXPECT_EQ(0x000c, assembler.GetLabels().at("func"));
}

TEST(AssemblerTest, BranchOffsetsCountFromTheOperandWord)
{
   struct Case
   {
      const char* text;
      std::vector<Uint16> code;
   };

   // A branch stores the target minus the address of its operand word. In the first case BRA's
   // operand sits at word 3 and the target is 0, so the result is 0 - 3, stored as 0xfffd.
   const Case cases[] =
   {
      // backward branch wraps modulo 65536: target 0 from operand word 3
      { "top: NOP\nNOP\nBRA top", { op_NOP, op_NOP, op_BRA, 0xfffd } },
      // a branch to the next instruction skips the operand word: offset 1
      { "BNE next\nnext: .word 7", { op_BNE, 0x0001, 7 } },
      { "BNE end\nend:\n", { op_BNE, 0x0001 } },
      // numbers are stored as written, also for branches
      { "BEQ 0\nBRA 0xfff0", { op_BEQ, 0, op_BRA, 0xfff0 } },
      // absolute operands for every non-branch opcode
      { "NOP\nNOP\nhere: PUSHI here\nCALLI 3", { op_NOP, op_NOP, op_PUSHI, 2, op_CALLI, 3 } },
      { ".word 0x2a 65535 -1 -32768\n", { 0x002a, 0xffff, 0xffff, 0x8000 } },
      { "", {} },
      { "\n; only a comment\n   \n", {} },
   };

   for (const Case& testCase : cases)
   {
      SCOPED_TRACE(testCase.text);
      EXPECT_EQ(testCase.code, GameKit::AssembleConvCode(testCase.text));
   }
}

TEST(AssemblerTest, EveryMnemonicOfTheTableAssembles)
{
   // The table is indexed by opcode, so the expected first word is the loop index itself, and
   // 0x1234 follows only for entries with one operand.
   for (Uint16 op = 0; op < c_numOpcodes; ++op)
   {
      const OpcodeInfo& info = g_opcodeTable[op];
      std::string line = info.mnemonic;
      if (info.operandCount == 1)
         line += " 0x1234";

      std::vector<Uint16> expected = { op };
      if (info.operandCount == 1)
         expected.push_back(0x1234);

      EXPECT_EQ(expected, GameKit::AssembleConvCode(line)) << line;
   }
}

TEST(AssemblerTest, ErrorsNameTheLineAndColumn)
{
   struct Case
   {
      const char* text;
      const char* error;
   };

   // Columns count from 1, and a tab counts as one column: in the last case two spaces and a tab
   // put PUSHI at column 4 and "two" at column 11. A missing operand is reported at the column
   // just after the mnemonic. The accepted range runs from -32768 to 65535.
   const Case cases[] =
   {
      { "NOP\nFOO 3", "assembler: line 2, column 1: unknown mnemonic \"FOO\"" },
      { "NOP\n\nPUSHI   ; value forgotten", "assembler: line 3, column 6: missing operand for PUSHI" },
      { "JMP nowhere", "assembler: line 1, column 5: undefined label \"nowhere\"" },
      { "NOP 3", "assembler: line 1, column 5: unexpected operand \"3\" for NOP" },
      { "PUSHI 1 2", "assembler: line 1, column 9: unexpected operand \"2\" for PUSHI" },
      { "a:\na: NOP", "assembler: line 2, column 1: label \"a\" defined twice" },
      { "PUSHI 65536", "assembler: line 1, column 7: number out of 16-bit range \"65536\"" },
      { "PUSHI -32769", "assembler: line 1, column 7: number out of 16-bit range \"-32769\"" },
      { "PUSHI 12ab", "assembler: line 1, column 7: invalid number \"12ab\"" },
      { "PUSHI 0xfg", "assembler: line 1, column 7: invalid number \"0xfg\"" },
      { "PUSHI $3", "assembler: line 1, column 7: invalid operand \"$3\"" },
      { ".word", "assembler: line 1, column 6: missing value for .word" },
      { ".word x", "assembler: line 1, column 7: invalid number \"x\"" },
      { "3x: NOP", "assembler: line 1, column 1: invalid label name \"3x\"" },
      { "  \tPUSHI  two", "assembler: line 1, column 11: undefined label \"two\"" },
   };

   for (const Case& testCase : cases)
   {
      SCOPED_TRACE(testCase.text);
      EXPECT_EQ(testCase.error, ErrorOf(testCase.text));
   }
}

TEST(AssemblerTest, SymbolsStandForNumbersAndNoLabelTakesTheirName)
{
   GameKit::Assembler assembler;
   // SetSymbols gives names that operands may use as numbers, just as they use labels.
   assembler.SetSymbols({ { "answer", 42 }, { "babl_menu", 0 } });
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 42\nCALLI 0\n"), assembler.Assemble("PUSHI answer\nCALLI babl_menu\n"));

   try
   {
      // A label may not reuse a symbol's name, so this call must throw.
      assembler.Assemble("answer: NOP\n");
      ADD_FAILURE() << "a label took a symbol's name";
   }
   catch (const Base::Exception& error)
   {
      EXPECT_STREQ("assembler: line 1, column 1: label \"answer\" has the name of a string, constant or import",
         error.what());
   }
}
