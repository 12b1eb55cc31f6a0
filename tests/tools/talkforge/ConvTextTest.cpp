#include "tools/talkforge/ConvText.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvSource.hpp"
#include "base/Exception.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <string>

using GameKit::ConvWriter;

namespace
{
   GameKit::ConversationSource Reassemble(const std::string& text, Uint16 slot)
   {
      GameKit::ConvSourceTranslator translator([](const std::string& name) -> std::string
      {
         throw Base::Exception("no file " + name);
      });
      return translator.Translate(text, "export.asm", slot);
   }
}

TEST(ConvText, OddMembersComeBackByteForByte)
{
   // every field the tools do not interpret, set to something unusual
   ConvWriter conv;
   conv.m_formatWord = 0x12340828;
   conv.m_unknown1 = 0xbeef;
   conv.m_unknown2 = 1;
   conv.m_stringBlock = 0x0e44; // not 0x0e00 + slot
   conv.m_globalsReserved = 3;  // fewer than the imported globals need
   conv.m_imports.push_back({ "npc_xhome", 9, ConvWriter::c_kindGlobal, ConvWriter::c_typeInt, 0x0042 });
   conv.m_imports.push_back({ "odd_type", 1, ConvWriter::c_kindFunction, 0x0150, 0 });
   conv.m_imports.push_back({ "odd_kind", 2, 0x0222, ConvWriter::c_typeVoid, 0 });
   conv.m_imports.push_back({ "npc_xhome", 10, ConvWriter::c_kindGlobal, ConvWriter::c_typeInt, 0 });
   conv.m_tail = { 0x00, 0xff, 0x7c };

   // branches into an operand and out of the code, numbers from 0x8000 up,
   // a word that is no opcode, an instruction cut off by the end
   conv.m_code = GameKit::AssembleConvCode(
      "start: PUSHI_EFF -2\n"
      "   BEQ 0xfff0\n"
      "   JMP 3\n"
      "   CALL start\n"
      "   .word 0x7777\n"
      "   BRA end\n"
      "end: .word 0x0016");
   ASSERT_EQ(op_PUSHI, conv.m_code.back());

   // two imports of one name cannot be written: the translator defines names once
   conv.m_imports.pop_back();
   std::string text = Talkforge::WriteConvText(conv, Talkforge::ConvTextContext{ 1, "Who", {} });
   EXPECT_EQ(conv.Build(), Reassemble(text, 1).m_conv.Build()) << text;
}

TEST(ConvText, LabelsTargetsAndCommentsPushedTexts)
{
   ConvWriter conv;
   conv.m_stringBlock = 0x0e02;
   conv.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
   conv.m_code = GameKit::AssembleConvCode(
      "   PUSHI 1\n"      // 0: printed: a text
      "   SAY_OP\n"       // 2
      "   PUSHI 1\n"      // 3: added, not printed: no text
      "   PUSHI 1\n"      // 5
      "   OPADD\n"        // 7
      "loop: PUSHI 0\n"   // 8
      "   BEQ loop\n"     // 10
      "   CALL func\n"    // 12
      "func: RET\n");     // 14

   Talkforge::ConvTextContext context{ 2, "Tobb", { "zero", "Hello\nthere" } };
   std::string text = Talkforge::WriteConvText(conv, context);

   EXPECT_NE(std::string::npos, text.find("; conversation 0x0002: Tobb\n"));
   EXPECT_NE(std::string::npos, text.find(".block 0x0e02\n"));
   EXPECT_NE(std::string::npos, text.find(".import function babl_menu 0 int\n"));
   EXPECT_NE(std::string::npos, text.find("   PUSHI 1              ; \"Hello\\nthere\"\n   SAY_OP\n   PUSHI 1\n"));
   EXPECT_NE(std::string::npos, text.find("label_0008:\n   PUSHI 0\n   BEQ label_0008\n   CALL func_000e\nfunc_000e:\n   RET\n"))
      << text;
   EXPECT_EQ(conv.Build(), Reassemble(text, 2).m_conv.Build());
}

TEST(ConvText, AnImportNameThatReadsBackAsNoNameIsRefused)
{
   ConvWriter conv;
   conv.AddFunction("two words", 0, ConvWriter::c_typeInt);
   EXPECT_THROW(Talkforge::WriteConvText(conv, Talkforge::ConvTextContext{}), Base::Exception);
}

TEST(ConvText, ImportedFunctionsByNameAndGapsAsOrg)
{
   ConvWriter conv;
   conv.AddGlobal("npc_talkedto", 0, ConvWriter::c_typeInt);
   conv.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
   // gaps as .org fills them (a function nothing calls that does nothing),
   // the smallest of them, one that is called, one with a label inside; a
   // CALLI of no import
   const std::string filler = "   PUSHBP\n   SPTOBP\n   PUSHI 0\n   ADDSP\n";
   const std::string end = "   BPTOSP\n   POPBP\n   RET\n";
   conv.m_code = GameKit::AssembleConvCode(
      "   PUSHI 0\n   CALLI 0\n   CALLI 5\n   CALL called\n   RET\n" // 0..8
      + filler + "   NOP\n   NOP\n" + end +                          // 9..18: a gap
      filler + end +                                                 // 19..26: the smallest gap
      "called:\n" + filler + end +                                   // 27..34
      filler + "inside: NOP\n   JMP inside\n" + end);                // 35..
   std::string text = Talkforge::WriteConvText(conv, Talkforge::ConvTextContext{});

   EXPECT_NE(std::string::npos, text.find("   PUSHI 0\n   CALLI babl_menu\n   CALLI 5\n   CALL func_001b\n   RET\n"
      ".org 0x0013\n.org 0x001b\nfunc_001b:\n   PUSHBP\n")) << text;
   EXPECT_NE(std::string::npos, text.find("label_0028:\n   NOP\n")) << text;
   // the called function and the one with a label inside stay as they are
   EXPECT_EQ(std::string::npos, text.find(".org", text.find(".org 0x001b") + 1)) << text;
   EXPECT_EQ(conv.Build(), Reassemble(text, 1).m_conv.Build()) << text;
}
