/*
 * Checks the conversation source translator on sources held in memory. The tests cover name
 * replacement, texts and imports, .org padding, in-place includes and error messages that carry
 * the file and line. The cast list parser of the sample game is checked as well. Includes are
 * served from a map through a loader that throws for unknown names, and each error is matched as a
 * substring of the exception text.
 */
#include "base/Exception.hpp"
#include "conv/Opcodes.hpp"
#include "tools/gamekit/Assembler.hpp"
#include "tools/makegame/ConvSource.hpp"
#include "tools/makegame/SampleGame.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
   // The map is captured by value, so the returned translator owns its files. A name not in the
   // map throws, which is where the message of the missing include case comes from.
   MakeGame::ConvSourceTranslator Translator(std::map<std::string, std::string> files = {})
   {
      return MakeGame::ConvSourceTranslator([files](const std::string& name) -> std::string
      {
         auto iter = files.find(name);
         if (iter == files.end())
            throw Base::Exception("no file " + name);
         return iter->second;
      });
   }

   // Returns the exception text, or "no error" when translation succeeds, and that text then fails
   // the caller's substring check.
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
   MakeGame::ConversationSource source = Translator().Translate(text, "test.asm", 5);

   ASSERT_EQ(2u, source.m_strings.size());
   EXPECT_EQ("Hello; said Mira.\nTwo lines", source.m_strings[0]); // ";" in a text is no comment
   EXPECT_EQ("Bye", source.m_strings[1]);
   // Names become numbers: s_bye is the second text, so it is 1, visits is 2 and babl_ask is
   // import id 6. start lands on word 3, because PUSHI s_bye takes words 0 and 1 and SAY_OP takes
   // word 2.
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 1\nSAY_OP\nPUSHI 2\nCALLI 6\nJMP 3\n"), source.m_conv.m_code);
   EXPECT_EQ(0x0E05, source.m_conv.m_stringBlock);
   EXPECT_EQ(2 + 2, source.m_conv.m_globalsReserved); // imported 0..1, then 2 private
   ASSERT_EQ(4u, source.m_conv.m_imports.size());
   EXPECT_EQ("babl_ask", source.m_conv.m_imports[3].name);
   EXPECT_EQ(Uint16(GameKit::ConvWriter::c_typeString), source.m_conv.m_imports[3].dataType);
   EXPECT_EQ(Uint16(GameKit::ConvWriter::c_kindGlobal), source.m_conv.m_imports[0].kind);
   EXPECT_EQ(3, source.m_labels.at("start"));
}

TEST(ConvSourceTranslator, OrgFillsGapsWithAFunctionNothingCalls)
{
   for (unsigned int gap : { 0u, 8u, 9u, 30u })
   {
      // The code before .org is two words, PUSHI and its operand, so .org 2 + gap leaves exactly
      // gap words to fill. A gap of 0 needs no filler.
      std::string text = "   PUSHI 1\n.org " + std::to_string(2 + gap) + "\nhere: RET\n";
      MakeGame::ConversationSource source = Translator().Translate(text, "test.asm", 1);
      ASSERT_EQ(2 + gap + 1, source.m_conv.m_code.size()) << gap;
      EXPECT_EQ(2 + gap, source.m_labels.at("here"));
      if (gap == 0)
         continue;
      const std::vector<Uint16>& code = source.m_conv.m_code;
      EXPECT_EQ(op_PUSHBP, code[2]);
      EXPECT_EQ(op_SPTOBP, code[3]);
      EXPECT_EQ(op_PUSHI, code[4]);
      EXPECT_EQ(op_ADDSP, code[6]);
      // With gap 8 the filler is exactly PUSHBP, SPTOBP, PUSHI n, ADDSP, BPTOSP, POPBP, RET on
      // words 2 to 9. Larger gaps keep the same head and the same three closing words right before
      // the label.
      EXPECT_EQ(op_BPTOSP, code[2 + gap - 3]);
      EXPECT_EQ(op_POPBP, code[2 + gap - 2]);
      EXPECT_EQ(op_RET, code[2 + gap - 1]);
   }
}

TEST(ConvSourceTranslator, IncludesFilesInPlace)
{
   std::map<std::string, std::string> files = { { "common.asm", ".string s_a A\n   PUSHI s_a\n" } };
   MakeGame::ConversationSource source = Translator(files).Translate(
      ".include common.asm\n.string s_b B\n   PUSHI s_b\n", "test.asm", 1);
   // The included text is numbered first, so s_a is 0 and s_b is 1, as if the file had been
   // written in place of the .include line.
   EXPECT_EQ((std::vector<std::string>{ "A", "B" }), source.m_strings);
   EXPECT_EQ(GameKit::AssembleConvCode("PUSHI 0\nPUSHI 1\n"), source.m_conv.m_code);
}

TEST(ConvSourceTranslator, ReportsErrorsWithFileAndLine)
{
   struct Case { std::string text; std::string expected; };
   // The JMP case checks only the file and line prefix of its message. The .org 5 case leaves 3
   // words after the two of PUSHI 1, less than the 8 the previous test fills.
   const Case cases[] =
   {
      { "   NOP\n.string s_a A\n.string s_a B\n", "test.asm:3: \"s_a\" defined twice" },
      { ".const x\n", "test.asm:1: .const needs a name and a number" },
      { ".import thing x 1 int\n", "test.asm:1: unknown import kind" },
      { ".import function f 1 long\n", "test.asm:1: unknown type \"long\"" },
      { ".private 1\n.private 2\n", "test.asm:2: .private given twice" },
      { ".frob\n", "test.asm:1: unknown directive \".frob\"" },
      { "   PUSHI 1\n   PUSHI 2\n.org 2\n", "test.asm:3: code already reaches past 2" },
      { "   PUSHI 1\n.org 5\n", "test.asm:2: a gap of 3 words" },
      { "\n\n   JMP nowhere\n", "test.asm:3: " },
      { ".string s_a a|b\n", "test.asm:1: a text cannot hold \"|\"" },
      { ".string s_a a\\qb\n", "test.asm:1: unknown escape" },
      { ".include missing.asm\n", "no file missing.asm" },
      { ".include self.asm\n", "includes nested too deeply" },
      { ".const start 3\nstart: NOP\n", "label \"start\" has the name" },
   };
   // self.asm includes itself, so only the nesting limit can end the recursion.
   std::map<std::string, std::string> files = { { "self.asm", ".include self.asm\n" } };
   for (const Case& c : cases)
   {
      std::string error = ErrorOf(c.text, files);
      EXPECT_NE(std::string::npos, error.find(c.expected)) << c.text << " -> " << error;
   }
}

TEST(SampleGameCast, ParsesSlotsFilesAndNames)
{
   // Comment and blank lines are skipped, and the partner name runs to the line's end with its
   // outer spaces trimmed. Slots may be written in hex: 0x1fe is 510, which is accepted, while 511
   // is refused below.
   auto cast = MakeGame::SampleGame::ParseCast("# comment\n\n1 a.asm  Mira Vell, the lamp keeper  \n0x1fe b.asm Pip\n", "cast.txt");
   ASSERT_EQ(2u, cast.size());
   EXPECT_EQ("a.asm", cast.at(1).m_sourceFile);
   EXPECT_EQ("Mira Vell, the lamp keeper", cast.at(1).m_partnerName);
   EXPECT_EQ("Pip", cast.at(0x1fe).m_partnerName);

   struct Case { const char* text; const char* expected; };
   const Case cases[] =
   {
      { "1 a.asm\n", "cast.txt:1: a cast line needs" },
      { "x a.asm Pip\n", "invalid slot \"x\"" },
      { "511 a.asm Pip\n", "invalid slot \"511\"" },
      { "1 a.asm Pip\n1 b.asm Tobb\n", "cast.txt:2: slot 1 given twice" },
   };
   for (const Case& c : cases)
   {
      try
      {
         MakeGame::SampleGame::ParseCast(c.text, "cast.txt");
         ADD_FAILURE() << "no error for " << c.text;
      }
      catch (const Base::Exception& error)
      {
         EXPECT_NE(std::string::npos, std::string(error.what()).find(c.expected)) << error.what();
      }
   }
}
