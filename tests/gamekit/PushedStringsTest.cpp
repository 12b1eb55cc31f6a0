#include "gamekit/Assembler.hpp"
#include "gamekit/PushedStrings.hpp"

#include <gtest/gtest.h>

TEST(PushedStrings, TextsSaidOrStoredCount)
{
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
   for (const Case& c : cases)
      EXPECT_EQ(c.pushed, GameKit::PushedStrings(GameKit::AssembleConvCode(c.code))) << c.name;
}
