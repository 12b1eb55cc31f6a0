// The functions a conversation's main calls, found in its code.

#include "tools/talkprobe/CalledFunctions.hpp"
#include "gamekit/Assembler.hpp"

#include <gtest/gtest.h>

// The expected values are start positions of called functions, ascending and each listed once.
// With CALL taking two words, the second case puts the calls at 0, 2 and 4, EXIT_OP at 6, a at 7
// and b at 8. Calls after EXIT_OP still count, the CALL b inside a function that nothing calls is
// not followed, operands are not read as opcodes, and an unknown word does not stop the scan.
TEST(CalledFunctionsTest, FollowsTheCallsFromMain)
{
   struct
   {
      const char* name;
      const char* code;
      std::vector<Uint16> functions;
   } cases[] =
   {
      { "no calls", "EXIT_OP", {} },
      { "main calls two, one of them twice",
         "CALL a\nCALL b\nCALL a\nEXIT_OP\na:\nRET\nb:\nRET", { 7, 8 } },
      { "a call through another function", "CALL a\nEXIT_OP\nb:\nRET\na:\nCALL b\nRET", { 3, 4 } },
      { "a function that only uncalled code calls",
         "START\nPUSHBP\nSPTOBP\nPUSHI 0\nADDSP\nCALL a\nEXIT_OP\n"
         "a:\nRET\n"
         "PUSHBP\nSPTOBP\nPUSHI 0\nADDSP\nCALL b\nRET\n"
         "b:\nRET", { 9 } },
      { "a call in dead code of main", "EXIT_OP\nCALL a\na:\nRET", { 3 } },
      { "an operand that looks like CALL", "PUSHI 0x13\nPUSHI 5\nEXIT_OP", {} },
      { "a word that is no opcode", "PUSHI 1\nEXIT_OP\n.word 0x0050\nCALL a\na:\nRET", { 6 } },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.functions, Talkprobe::FindCalledFunctions(GameKit::AssembleConvCode(c.code)));
   }
}
