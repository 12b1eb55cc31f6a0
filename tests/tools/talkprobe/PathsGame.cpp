/*
 * Builds a small game folder with conversations in slots 1 to 5, each assembled from code here and
 * packed by ConvWriter with the same three imported built-ins, together with the string blocks,
 * partner names and reserved globals read alongside them. Each conversation drives a different
 * kind of path: menus that loop back, code that spins forever, a menu leading to a typed answer, a
 * division by zero and an uncalled function, a greeting that depends on a global, and a read far
 * past the reserved globals.
 */
#include "tools/talkprobe/PathsGame.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvWriter.hpp"

using GameKit::ConvWriter;

namespace TalkprobeTest
{
   namespace
   {
      /// a conversation of the code with the menu, question and comparison
      /// built-ins imported as functions 0, 1 and 2 and the given globals
      /// reserved (the bottom of the stack, where the menus keep their lists)
      std::vector<Uint8> Conversation(Uint16 slot, Uint16 globalsReserved, const char* code)
      {
         ConvWriter conv;
         // The string block number is 0x0e00 plus the slot, so slot 3 reads block 0x0e03 of the
         // texts MakePathsGame adds.
         conv.m_stringBlock = static_cast<Uint16>(0x0e00 + slot);
         conv.m_globalsReserved = globalsReserved;
         // The numbers are those CALLI takes in the code below, and babl_ask is the one typed as
         // giving a string.
         conv.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
         conv.AddFunction("babl_ask", 1, ConvWriter::c_typeString);
         conv.AddFunction("compare", 2, ConvWriter::c_typeInt);
         // npc_talkedto is global 0, the position the Greeter's FETCHM reads.
         conv.AddGlobal("npc_talkedto", 0, ConvWriter::c_typeInt);
         conv.m_code = GameKit::AssembleConvCode(code);
         return conv.Build();
      }

      std::vector<Uint8> PendulumConversation()
      {
         // Five reserved globals hold each menu list at positions 2 to 4, the two answers and then
         // 0, matching the five zeros slot 1 gets.
         return Conversation(1, 5, R"(
               PUSHI 1
               SAY_OP            ; "Tick."
            menu_a:
               PUSHI 2           ; the answers 2, 3 at positions 2 and 3
               PUSHI 2
               STO
               PUSHI 3
               PUSHI 3
               STO
               PUSHI 4
               PUSHI 0
               STO
               PUSHI 2
               PUSHI 1
               CALLI 0           ; babl_menu
               POP
               POP
               PUSH_REG
               PUSHI 2
               TSTEQ
               BNE menu_a        ; "Stay here." asks again
               PUSHI 2           ; the answers 4, 5
               PUSHI 4
               STO
               PUSHI 3
               PUSHI 5
               STO
               PUSHI 2
               PUSHI 1
               CALLI 0
               POP
               POP
               PUSH_REG
               PUSHI 1
               TSTEQ
               BNE menu_a        ; "Swing back." to the first menu
               PUSHI 6
               SAY_OP            ; "Tock."
               EXIT_OP
            )");
      }

      std::vector<Uint8> SpinnerConversation()
      {
         // One reserved global and nothing stored; the jump to itself never ends, so only an
         // instruction limit stops it.
         return Conversation(2, 1, R"(
               PUSHI 1
               SAY_OP            ; "Round and round."
            spin:
               JMP spin
            )");
      }

      std::vector<Uint8> RiddlerConversation()
      {
         // Eight reserved globals: the menu list at 2 to 5, the typed text at 6 and "ember" at 7;
         // the function after the last EXIT_OP is only reached from the CALL behind the EXIT_OP
         // before it.
         return Conversation(3, 8, R"(
               PUSHI 1
               SAY_OP            ; "Answer me."
               PUSHI 2           ; the answers 2, 3, 4 at positions 2 to 4
               PUSHI 2
               STO
               PUSHI 3
               PUSHI 3
               STO
               PUSHI 4
               PUSHI 4
               STO
               PUSHI 5
               PUSHI 0
               STO
               PUSHI 2
               PUSHI 1
               CALLI 0           ; babl_menu
               POP
               POP
               PUSH_REG
               PUSHI 1
               TSTEQ
               BEQ not_guess
               PUSHI 0
               CALLI 1           ; babl_ask
               POP
               PUSHI 6           ; position 6: the typed text
               PUSH_REG
               STO
               PUSHI 7           ; position 7: "ember"
               PUSHI 5
               STO
               PUSHI 7
               PUSHI 6
               PUSHI 2
               CALLI 2           ; compare
               POP
               POP
               POP
               PUSH_REG
               BEQ wrong
               PUSHI 6
               SAY_OP            ; "Right."
               EXIT_OP
            wrong:
               PUSHI 7
               SAY_OP            ; "Wrong."
               EXIT_OP
            not_guess:
               PUSH_REG
               PUSHI 2
               TSTEQ
               BEQ bye
               PUSHI 1
               PUSHI 0
               OPDIV             ; fails
               EXIT_OP
            bye:
               PUSHI 10
               SAY_OP            ; "Go away."
               EXIT_OP
               CALL unused       ; dead code
               EXIT_OP
            unused:
               PUSHI 9
               SAY_OP            ; "Said by a function nobody calls."
               RET
            )");
      }

      std::vector<Uint8> GreeterConversation()
      {
         // The branch taken depends on the value of npc_talkedto at position 0, so which text is
         // said depends on how the global is set.
         return Conversation(4, 1, R"(
               PUSHI 0
               FETCHM            ; npc_talkedto
               BEQ first
               PUSHI 2
               SAY_OP            ; "Back again?"
               EXIT_OP
            first:
               PUSHI 1
               SAY_OP            ; "Who are you?"
               EXIT_OP
            )");
      }

      std::vector<Uint8> FaultyConversation()
      {
         // Text 1 is said first, then position 0x1000 is read, far past the single reserved
         // global, the same read the explorer test reports as a failed check.
         return Conversation(5, 1, R"(
               PUSHI 1
               SAY_OP            ; "Look out."
               PUSHI 0x1000
               FETCHM            ; beyond the stack
               EXIT_OP
            )");
      }
   } // unnamed namespace

   GameKit::GameFolderContent MakePathsGame()
   {
      GameKit::GameFolderContent content;
      content.m_variant = GameKit::variantUw1;
      content.m_conversations[1] = PendulumConversation();
      content.m_conversations[2] = SpinnerConversation();
      content.m_conversations[3] = RiddlerConversation();
      content.m_conversations[4] = GreeterConversation();
      content.m_conversations[5] = FaultyConversation();
      // Seven slots, 0 to 6; slots 0 and 6 hold no conversation and get empty globals below.
      content.m_conversationSlots = 7;

      // Block 0x0007 holds the partner names, each at the slot plus 16: slot 1 at 17 through slot
      // 5 at 21.
      std::vector<std::string> names(23, "");
      names[17] = "Pendulum";
      names[18] = "Spinner";
      names[19] = "Riddler";
      names[20] = "Greeter";
      names[21] = "Faulty";
      content.m_strings =
      {
         { 0x0007, names },
         { 0x0e01, { "", "Tick.", "To the other side.", "Stay here.", "Swing back.", "Let go.", "Tock." } },
         { 0x0e02, { "", "Round and round." } },
         { 0x0e03, { "", "Answer me.", "Guess a word.", "Divide by nothing.", "Go away.", "ember", "Right.",
            "Wrong.", "Never said.", "Said by a function nobody calls.", "Be gone, then." } },
         { 0x0e04, { "", "Who are you?", "Back again?" } },
         { 0x0e05, { "", "Look out." } },
      };

      // Each slot's list has as many zeros as its conversation reserves globals: 5, 1, 8, 1 and 1
      // for slots 1 to 5.
      content.m_globals =
      {
         { 0, {} },
         { 1, { 0, 0, 0, 0, 0 } },
         { 2, { 0 } },
         { 3, { 0, 0, 0, 0, 0, 0, 0, 0 } },
         { 4, { 0 } },
         { 5, { 0 } },
         { 6, {} },
      };
      return content;
   }

} // namespace TalkprobeTest
