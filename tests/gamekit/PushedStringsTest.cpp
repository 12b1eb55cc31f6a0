/*
 * Tests two analyses of assembled conversation code: PushedStrings, the set of numbers pushed by
 * PUSHI that the code uses as texts, and TextUses, which maps each such number to how it is used
 * (said, a menu answer, a call argument with the called id, or a stored variable). Each case
 * assembles its text with AssembleConvCode, runs the analysis and compares the result with the
 * expected set or map. The cases pin two things: operand words are skipped, so an operand equal to
 * an opcode is never read as an instruction; and code that ends or is cut short after a push is
 * handled.
 */
#include "gamekit/Assembler.hpp"
#include "gamekit/PushedStrings.hpp"

#include <gtest/gtest.h>

TEST(PushedStrings, TextsSaidOrStoredCount)
{
   // Each case pairs assembler text with the numbers expected to count as texts; the set is
   // ordered and keeps no duplicates, so pushing 1 twice yields it once.
   struct Case { const char* name; const char* code; std::set<Uint16> pushed; };
   const Case cases[] =
   {
      { "said", "PUSHI 3\nSAY_OP\n", { 3 } },
      { "stored as a menu entry", "PUSHI 1\nPUSHI_EFF 2\nOFFSET\nPUSHI 5\nSTO\n", { 5 } },
      { "the 0 that ends a menu", "PUSHI_EFF 2\nPUSHI 0\nSTO\n", {} },
      { "a number for a call", "PUSHI 4\nCALLI 2\nPOP\n", {} },
      { "each once", "PUSHI 1\nSAY_OP\nPUSHI 1\nSAY_OP\nPUSHI 0\nSAY_OP\n", { 0, 1 } },
      // an operand that reads as PUSHI is no instruction of its own
      { "operands are no opcodes", "PUSHI 0x16\nSAY_OP\nSAY_OP\n", { 0x16 } },
      { "the code ends after the push", "PUSHI 2\n", {} },
   };
   // The case name is streamed into the failure message, so a failing case is named and the loop
   // goes on to the rest.
   for (const Case& c : cases)
      EXPECT_EQ(c.pushed, GameKit::PushedStrings(GameKit::AssembleConvCode(c.code))) << c.name;
}

TEST(PushedStrings, HowEachTextIsUsed)
{
   using GameKit::textAnswer;
   using GameKit::textArgument;
   using GameKit::textSaid;
   using GameKit::textStored;
   using Uses = std::map<Uint16, GameKit::TextUse>;
   // TextUse holds a set of use flags and a list of call ids, which only the argument case fills
   // (CALLI 9 gives { 9 }).
   struct Case { const char* name; const char* code; Uses uses; };
   // In the argument case the temporary at local 2 holds 7 and its address is pushed again right
   // before the call, so 7 becomes an argument of call 9; passing local 3 instead, or reading
   // local 2 with FETCHM first, leaves 7 a plain stored text.
   const Case cases[] =
   {
      { "said", "PUSHI 3\nSAY_OP\n", { { 3, { textSaid, {} } } } },
      { "a menu's answer", "PUSHI 1\nPUSHI_EFF 2\nOFFSET\nPUSHI 5\nSTO\n", { { 5, { textAnswer, {} } } } },
      // a constant argument: stored into a temporary local, whose address the call takes
      { "compared with typed words",
         "PUSHI_EFF 2\nPUSHI 7\nSTO\nPUSHI_EFF 2\nPUSHI_EFF 1\nPUSHI 2\nCALLI 9\n",
         { { 7, { textArgument, { 9 } } } } },
      { "a variable the call is not given", "PUSHI_EFF 2\nPUSHI 7\nSTO\nPUSHI_EFF 3\nPUSHI 1\nCALLI 9\n",
         { { 7, { textStored, {} } } } },
      { "a variable other code reads first", "PUSHI_EFF 2\nPUSHI 7\nSTO\nPUSHI_EFF 2\nFETCHM\nSAY_OP\n"
         "PUSHI_EFF 2\nPUSHI 1\nCALLI 9\n", { { 7, { textStored, {} } } } },
      { "said and offered", "PUSHI 4\nSAY_OP\nPUSHI 0\nPUSHI_EFF 2\nOFFSET\nPUSHI 4\nSTO\n",
         { { 4, { textSaid | textAnswer, {} } } } },
      // OFFSET as the operand of a push is no instruction before the text's push
      { "an operand that reads as OFFSET", "PUSHI 0x21\nPUSHI 6\nSTO\n", { { 6, { textStored, {} } } } },
      { "a call at the code's end without its operand", "PUSHI_EFF 2\nPUSHI 7\nSTO\nPUSHI_EFF 2\n",
         { { 7, { textStored, {} } } } },
   };
   for (const Case& c : cases)
   {
      std::vector<Uint16> code = GameKit::AssembleConvCode(c.code);
      EXPECT_EQ(c.uses, GameKit::TextUses(code)) << c.name;
   }
   // a call whose id word the code lacks
   std::vector<Uint16> cut = GameKit::AssembleConvCode("PUSHI_EFF 2\nPUSHI 7\nSTO\nPUSHI_EFF 2\nCALLI 9\n");
   // Dropping the last word removes CALLI's operand 9, so no call id is known and 7 stays
   // textStored instead of becoming an argument.
   cut.pop_back();
   EXPECT_EQ((Uses{ { 7, { textStored, {} } } }), GameKit::TextUses(cut));
}
