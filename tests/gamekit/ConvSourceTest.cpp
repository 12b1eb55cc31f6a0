/*
 * Tests ConvSourceTranslator, which turns conversation source with directives into a
 * ConversationSource. That result holds a ConvWriter member, the newly added strings, the labels,
 * one source place per code word, and warnings. Names from .string, .const and .import replace
 * operands. Included files are fetched through the callback given to the constructor, which these
 * tests serve from a map. Translate takes the text, a file name and a number from which the string
 * block is set unless .block gives one. A fourth argument, either a count of strings already in
 * the block or the block's strings, decides how new texts are numbered.
 */
#include "base/Exception.hpp"
#include "conv/Opcodes.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvSource.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
   // A name missing from the map throws "no file ...", which one error case expects.
   GameKit::ConvSourceTranslator Translator(std::map<std::string, std::string> files = {})
   {
      return GameKit::ConvSourceTranslator([files](const std::string& name) -> std::string
      {
         auto iter = files.find(name);
         if (iter == files.end())
            throw Base::Exception("no file " + name);
         return iter->second;
      });
   }

   // Returns the exception's text, or "no error" when translation succeeds.
   std::string ErrorOf(const std::string& text, std::map<std::string, std::string> files = {})
   {
      try
      {
         Translator(files).Translate(text, "test.asm", 1);
      }
      catch (const Base::Exception& error)
      {
         return error.what();
      }
      return "no error";
   }
}

TEST(ConvSourceTranslator, ReplacesNamesAndKeepsTextsAndImports)
{
   const std::string text =
      ".import global npc_talkedto 0 int\n"
      ".import global npc_attitude 1 int\n"
      ".import function babl_menu 0 int\n"
      ".import function babl_ask 6 string\n"
      ".private 2\n"
      ".const visits 2\n"
      ".string s_hello Hello; said Mira.\\nTwo lines\n"
      ".string s_bye Bye\n"
      "   PUSHI s_bye        ; a name as operand\n"
      "   SAY_OP\n"
      "start: PUSHI visits\n"
      "   CALLI babl_ask\n"
      "   JMP start\n";
   // Strings are numbered in .string order, so s_bye is 1. The constant visits gives 2 and
   // babl_ask's import id gives CALLI 6. The label start lands at word 3, after PUSHI 1 (2 words)
   // and SAY_OP.
   GameKit::ConversationSource source = Translator().Translate(text, "test.asm", 5);

   ASSERT_EQ(2u, source.m_strings.size());
   EXPECT_EQ("Hello; said Mira.\nTwo lines", source.m_strings[0]); // ";" in a text is no comment
   EXPECT_EQ("Bye", source.m_strings[1]);
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 1\nSAY_OP\nPUSHI 2\nCALLI 6\nJMP 3\n"), source.m_conv.m_code);
   EXPECT_EQ(0x0E05, source.m_conv.m_stringBlock);
   // The imported globals use ids 0 and 1, so private globals start at 2, and two of them make 4.
   EXPECT_EQ(2 + 2, source.m_conv.m_globalsReserved); // imported 0..1, then 2 private
   ASSERT_EQ(4u, source.m_conv.m_imports.size());
   EXPECT_EQ("babl_ask", source.m_conv.m_imports[3].name);
   EXPECT_EQ(Uint16(GameKit::ConvWriter::c_typeString), source.m_conv.m_imports[3].dataType);
   EXPECT_EQ(Uint16(GameKit::ConvWriter::c_kindGlobal), source.m_conv.m_imports[0].kind);
   EXPECT_EQ(3, source.m_labels.at("start"));
}

TEST(ConvSourceTranslator, OrgFillsGapsWithAFunctionNothingCalls)
{
   // A gap of 8 holds exactly the frame: PUSHBP, SPTOBP, PUSHI with its operand and ADDSP, then
   // BPTOSP, POPBP and RET. A gap of 3 is refused in the error test. For 9 and 30 only the frame's
   // first and last words are checked.
   for (unsigned int gap : { 0u, 8u, 9u, 30u })
   {
      // PUSHI 1 fills words 0 and 1, so .org 2 + gap leaves exactly gap words to fill and puts
      // "here" at 2 + gap.
      std::string text = "   PUSHI 1\n.org " + std::to_string(2 + gap) + "\nhere: RET\n";
      GameKit::ConversationSource source = Translator().Translate(text, "test.asm", 1);
      ASSERT_EQ(2 + gap + 1, source.m_conv.m_code.size()) << gap;
      EXPECT_EQ(2 + gap, source.m_labels.at("here"));
      if (gap == 0)
         continue;
      const std::vector<Uint16>& code = source.m_conv.m_code;
      EXPECT_EQ(op_PUSHBP, code[2]);
      EXPECT_EQ(op_SPTOBP, code[3]);
      EXPECT_EQ(op_PUSHI, code[4]);
      EXPECT_EQ(op_ADDSP, code[6]);
      EXPECT_EQ(op_BPTOSP, code[2 + gap - 3]);
      EXPECT_EQ(op_POPBP, code[2 + gap - 2]);
      EXPECT_EQ(op_RET, code[2 + gap - 1]);
   }
}

TEST(ConvSourceTranslator, TextsTakeTheEscapesOfTheStringsTextAndWarnOfUtf8)
{
   GameKit::ConversationSource source = Translator().Translate(
      ".string s_a tab\\there\\r\\x01 caf\xe9 \\\\\n.string s_b caf\xc3\xa9\n", "test.asm", 1);
   EXPECT_EQ((std::vector<std::string>{ "tab\there\r\x01 caf\xe9 \\", "caf\xc3\xa9" }), source.m_strings);
   // the game's own byte is meant; the two bytes of UTF-8 likely are not
   ASSERT_EQ(1u, source.m_warnings.size());
   EXPECT_EQ("test.asm:2:16: warning: \"\xc3\xa9\" is written in UTF-8 (\\xc3\\xa9), which the game shows as 2 "
      "characters of its own; give the game's character as one \\xHH", source.m_warnings[0]);
}

TEST(ConvSourceTranslator, IncludesFilesInPlace)
{
   std::map<std::string, std::string> files = { { "common.asm", ".string s_a A\n   PUSHI s_a\n" } };
   // The included text goes in place, so its string becomes 0 and test.asm's becomes 1. In "
   // PUSHI s_a" the mnemonic starts at column 4 and the operand at column 10.
   GameKit::ConversationSource source = Translator(files).Translate(
      ".include common.asm\n.string s_b B\n   PUSHI s_b\n", "test.asm", 1);
   EXPECT_EQ((std::vector<std::string>{ "A", "B" }), source.m_strings);
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 0\nPUSHI 1\n"), source.m_conv.m_code);
   // every code word knows its file, line and column: mnemonic and operand
   EXPECT_EQ((std::vector<std::string>{ "common.asm:2:4", "common.asm:2:10", "test.asm:3:4", "test.asm:3:10" }),
      source.m_places);
}

TEST(ConvSourceTranslator, ReportsErrorsWithFileLineColumnAndWhatIsMissing)
{
   struct Case { std::string text; std::string expected; };
   const Case cases[] =
   {
      { "   NOP\n.string s_a A\n.string s_a B\n", "test.asm:3:9: \"s_a\" defined twice" },
      { ".const x\n", "test.asm:1:9: .const needs a name and a number" },
      { ".import thing x 1 int\n", "test.asm:1:9: unknown import kind" },
      { ".import function f 1 long\n", "test.asm:1:22: unknown type \"long\"" },
      { ".private 1\n.private 2\n", "test.asm:2:1: .private given twice" },
      { ".frob\n", "test.asm:1:1: unknown directive \".frob\"" },
      { "   PUSHI 1\n   PUSHI 2\n.org 2\n", "test.asm:3:6: code already reaches past 2" },
      { "   PUSHI 1\n.org 5\n", "test.asm:2:6: a gap of 3 words" },
      { "\n\n   JMP nowhere\n", "test.asm:3:8: undefined label \"nowhere\"" },
      { ".string s_a a|b\n", "test.asm:1:14: a text cannot hold \"|\"" },
      { ".string s_a a\\qb\n", "test.asm:1:14: unknown escape \\q" },
      { ".string s_a ok\\x4g\n", "test.asm:1:15: \\x needs two hex digits" },
      { ".string s_a \\x7c\n", "test.asm:1:13: a text cannot hold \"|\"" },
      { ".include missing.asm\n", "no file missing.asm" },
      { ".include self.asm\n", "includes nested too deeply" },
      { ".const start 3\nstart: NOP\n", "test.asm:2:1: label \"start\" has the name" },
      // the header of a member
     { ".block\n", "test.asm:1:7: missing value: .block needs a string block number" },
      { ".unknown 1\n", "test.asm:1:11: missing value: .unknown needs two 16-bit words" },
      { ".format 0x100000000\n", "test.asm:1:9: invalid value \"0x100000000\"" },
      { ".reserved 3 4\n", "test.asm:1:13: unexpected \"4\" after .reserved" },
      { ".block 1\n.block 2\n", "test.asm:2:1: .block given twice" },
      { ".tail 256\n", "test.asm:1:7: invalid value \"256\": .tail needs bytes" },
      { ".private 1\n.reserved 2\n", "test.asm: .private and .reserved both given" },
      { ".import global g 1 int x\n", "test.asm:1:24: invalid value \"x\"" },
   };
   // self.asm includes itself, so translation must stop at the nesting limit.
   std::map<std::string, std::string> files = { { "self.asm", ".include self.asm\n" } };
   for (const Case& c : cases)
   {
      std::string error = ErrorOf(c.text, files);
      // Only part of the message has to match; the full text may add context.
      EXPECT_NE(std::string::npos, error.find(c.expected)) << c.text << " -> " << error;
   }
}

TEST(ConvSourceTranslator, HeaderDirectivesSetEveryFieldOfTheMember)
{
   const std::string text =
      ".format 0x12345678\n"
      ".unknown 0x0102 7\n"
      ".block 0x0e30\n"
      ".reserved 9\n"
      ".import global flag 3 int 0x00aa\n"
      ".import function odd 1 0x0150\n"
      ".tail 0x01 2\n"
      ".string s_new New text\n"
      "   PUSHI s_new\n"
      "   CALLI odd\n";
   // The fourth argument says the block already holds 40 texts. .reserved and the extra import
   // word are stored as given, a number in place of a type name becomes dataType directly, and
   // .tail supplies the trailing bytes.
   GameKit::ConversationSource source = Translator().Translate(text, "test.asm", 5, 40);

   const GameKit::ConvWriter& conv = source.m_conv;
   EXPECT_EQ(0x12345678u, conv.m_formatWord);
   EXPECT_EQ(0x0102, conv.m_unknown1);
   EXPECT_EQ(7, conv.m_unknown2);
   EXPECT_EQ(0x0e30, conv.m_stringBlock);
   EXPECT_EQ(9, conv.m_globalsReserved); // as given, not counted from the imports
   ASSERT_EQ(2u, conv.m_imports.size());
   EXPECT_EQ(0x00aa, conv.m_imports[0].unknown);
   EXPECT_EQ(0x0150, conv.m_imports[1].dataType);
   EXPECT_EQ((std::vector<Uint8>{ 1, 2 }), conv.m_tail);
   // the new text is numbered after the 40 texts the block holds already
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 40\nCALLI 1\n"), conv.m_code);
   EXPECT_EQ(std::vector<std::string>{ "New text" }, source.m_strings);
}

TEST(ConvSourceTranslator, ATextTheBlockHoldsKeepsItsNumber)
{
   const std::string text =
      ".string s_known Farewell.\n"
      ".string s_new A new text\n"
      ".string s_same A new text\n"     // the same text twice: one number
      ".string s_first Hello\n"         // the block holds it twice: the first number
      ".string s_other Another\n"
      "   PUSHI s_known\n"
      "   PUSHI s_new\n"
      "   PUSHI s_same\n"
      "   PUSHI s_first\n"
      "   PUSHI s_other\n";
   const std::vector<std::string> block = { "Hello", "Farewell.", "Hello" };
   // Texts already in the block keep their index, and "Hello" takes its first, 0. New texts follow
   // the block's 3 entries, so "A new text" is 3 and "Another" is 4. A text given twice in the
   // source gets one number.
   GameKit::ConversationSource source = Translator().Translate(text, "test.asm", 5, block);
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 1\nPUSHI 3\nPUSHI 3\nPUSHI 0\nPUSHI 4\n"), source.m_conv.m_code);
   EXPECT_EQ((std::vector<std::string>{ "A new text", "Another" }), source.m_strings);

   // the texts added, in the block: translating again adds nothing and gives the same code
   std::vector<std::string> grown = block;
   // Appending the new texts to the block simulates a second run: they are now known, so nothing
   // new is added.
   grown.insert(grown.end(), source.m_strings.begin(), source.m_strings.end());
   GameKit::ConversationSource again = Translator().Translate(text, "test.asm", 5, grown);
   EXPECT_EQ(source.m_conv.m_code, again.m_conv.m_code);
   EXPECT_TRUE(again.m_strings.empty());
}
