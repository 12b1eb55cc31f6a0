#include "conv/Disassembly.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
   /// sixteen NOPs, then PUSHI 5 at 0x10, OPADD at 0x12, BRA 0xfff0 at 0x13,
   /// JMP 0x0003 at 0x15, STRCMP at 0x17, the word 0x2a at 0x18, and a PUSHI
   /// at 0x19 whose operand word is cut off by the code end
   std::vector<Uint16> SampleCode()
   {
      std::vector<Uint16> code(16, op_NOP);
      const Uint16 tail[] = { op_PUSHI, 5, op_OPADD, op_BRA, 0xFFF0, op_JMP, 3,
         op_STRCMP, 0x002A, op_PUSHI };
      code.insert(code.end(), std::begin(tail), std::end(tail));
      return code;
   }
} // unnamed namespace

TEST(DisassemblyTest, DebuggerListingLines)
{
   struct Case
   {
      Uint16 position;
      unsigned int consumed;
      const char* output;
   };

   const Case cases[] =
   {
      { 0x0000, 1, "0000 0000         NOP\n" },
      { 0x0010, 2, "0010 0016 0005    PUSHI #0005\n" },
      { 0x0012, 1, "0012 0001         OPADD\n" },
      { 0x0013, 2, "0013 0012 fff0    BRA +fff0\n" },
      { 0x0015, 2, "0015 000f 0003    JMP $0003\n" },
      { 0x0017, 1, "0017 0025         STRCMP\n" },
      // no instruction: no text, the listing stops
      { 0x0018, 0, "" },
      // the operand word lies beyond the code end: shown as 0
      { 0x0019, 2, "0019 0016 0000    PUSHI #0000\n" },
      // at and beyond the code end
      { 0x001a, 0, "error listing code at 001a!\n" },
      { 0xffff, 0, "error listing code at ffff!\n" },
   };

   std::vector<Uint16> code = SampleCode();
   for (const Case& testCase : cases)
   {
      SCOPED_TRACE(testCase.position);
      ListingLine line = FormatListingLine(code, testCase.position);
      EXPECT_EQ(testCase.consumed, line.length);
      EXPECT_EQ(testCase.output, line.text);
   }
}

TEST(DisassemblyTest, DebuggerListingOfEmptyCode)
{
   ListingLine line = FormatListingLine({}, 0);
   EXPECT_EQ(0u, line.length);
   EXPECT_EQ("error listing code at 0000!\n", line.text);
}

TEST(DisassemblyTest, DecompilerListingLines)
{
   struct Case
   {
      Uint16 position;
      Uint16 opcode;
      Uint16 operand;
      bool processed;
      const char* targetName;
      const char* line;
   };

   const Case cases[] =
   {
      { 0x001a, op_BEQ, 0x0002, false, "label_001d", "   001a BEQ label_001d" },
      { 0x001c, op_PUSHI, 0x0003, true, "", "   // 001c PUSHI 0x0003" },
      // a branch or call whose target has no name shows the operand
      { 0x001a, op_BEQ, 0x0002, false, "", "   001a BEQ 0x0002" },
      { 0x0020, op_CALL, 0x0100, false, "func_0100", "   0020 CALL func_0100" },
      { 0x0020, op_JMP, 0xbeef, true, "", "   // 0020 JMP 0xbeef" },
      // CALLI names the imported function; an unnamed one leaves a space
      { 0x0005, op_CALLI, 0x0003, false, "babl_menu", "   0005 CALLI babl_menu" },
      { 0x0005, op_CALLI, 0x0003, false, "", "   0005 CALLI " },
      // a name is only used for branches, calls and CALLI
      { 0x0006, op_PUSHI_EFF, 0xfffe, false, "ignored", "   0006 PUSHI_EFF 0xfffe" },
      { 0x0003, op_OPADD, 0, false, "", "   0003 OPADD" },
      { 0x0003, op_STRCMP, 0, true, "", "   // 0003 STRCMP" },
      { 0x0007, 0x002a, 0, false, "", "   0007 ??? (0x002a)" },
      { 0xabcd, 0xffff, 0x1234, true, "x", "   // abcd ??? (0xffff)" },
   };

   for (const Case& testCase : cases)
   {
      SCOPED_TRACE(testCase.line);
      EXPECT_EQ(testCase.line, FormatInstructionLine(testCase.position, testCase.opcode,
         testCase.operand, testCase.processed, testCase.targetName));
   }
}
