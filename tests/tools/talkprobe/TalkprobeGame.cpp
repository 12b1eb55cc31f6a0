/*
 * Builds the content of the debugger tests' game folder: four hand-assembled conversations in
 * slots 1, 2, 4 and 5, a names block, a text block and one globals entry per slot. Each
 * conversation function fills a ConvWriter with a string block, the reserved globals, its imports
 * and assembled code, then returns the built bytes. MakeDebuggerGame places those bytes by slot
 * and adds the strings that the conversations say and the names that the slots show.
 */
#include "tools/talkprobe/TalkprobeGame.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvWriter.hpp"

using GameKit::ConvWriter;

namespace TalkprobeTest
{
   namespace
   {
      std::vector<Uint8> GreetingConversation()
      {
         ConvWriter conv;
         // Block 0x0e01 holds this code's texts: PUSHI 5 then SAY_OP says string 5, "Hello,
         // traveller.", and strings 1 to 3 are the menu answers.
         conv.m_stringBlock = 0x0e01;
         conv.m_globalsReserved = 8;
         conv.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
         conv.AddFunction("set_quest", 1, ConvWriter::c_typeVoid);
         conv.AddFunction("take_from_npc", 2, ConvWriter::c_typeInt);
         conv.AddFunction("x_obj_stack", 3, ConvWriter::c_typeInt);
         conv.AddGlobal("play_name", 7, ConvWriter::c_typeString);
         // The answer list holds string numbers 1, 2 and 3 at positions 3 to 5, closed by 0 at
         // position 6. Each call pushes its arguments and then their count, and as many POPs
         // follow as values were pushed. For example, set_quest gets two arguments plus the count
         // 2, so three POPs follow it.
         conv.m_code = GameKit::AssembleConvCode(R"(
               PUSHI 5
               SAY_OP            ; "Hello, traveller."
               PUSHI 3           ; the answers 1, 2, 3 at positions 3 to 5
               PUSHI 1
               STO
               PUSHI 4
               PUSHI 2
               STO
               PUSHI 5
               PUSHI 3
               STO
               PUSHI 6
               PUSHI 0
               STO
               PUSHI 3           ; argument 1: where the answers start
               PUSHI 1
               CALLI 0           ; babl_menu
               POP
               POP
               PUSHI 0           ; global 0 = the answer
               PUSH_REG
               STO
               PUSH_REG
               PUSHI 2
               TSTEQ
               BEQ done
               PUSHI 4
               SAY_OP            ; "You chose two."
            done:
               PUSHI 2           ; argument 2: global 2
               PUSHI 0           ; argument 1: global 0
               PUSHI 2
               CALLI 1           ; set_quest
               POP
               POP
               POP
               PUSHI 0
               PUSHI 1
               CALLI 2           ; take_from_npc
               POP
               POP
               PUSHI 0
               CALLI 3           ; x_obj_stack
               POP
               PUSHI 7
               FETCHM            ; play_name
               POP
               EXIT_OP
            )");
         return conv.Build();
      }

      std::vector<Uint8> FailingConversation()
      {
         ConvWriter conv;
         // Block 0x0e02 has no entry in m_strings, and this code says nothing.
         conv.m_stringBlock = 0x0e02;
         conv.m_globalsReserved = 2;
         // The fetch at 0x1000 reads far past the two reserved globals; the header lists it as the
         // exception while running.
         conv.m_code = GameKit::AssembleConvCode(R"(
               PUSHI 7
               PUSHI 0x1000
               FETCHM            ; beyond the stack
               EXIT_OP
            )");
         return conv.Build();
      }

      std::vector<Uint8> VerboseConversation()
      {
         ConvWriter conv;
         conv.m_stringBlock = 0x0e01;
         conv.m_globalsReserved = 8;
         conv.AddFunction("babl_fmenu", 0, ConvWriter::c_typeInt);
         // Each call pushes the flags at position 6, the answer position 3 and the count 2, so
         // three POPs follow it. The second call runs only after strings 1 and 2 are stored at
         // positions 3 and 4. The code ends with the division by zero that the header lists.
         conv.m_code = GameKit::AssembleConvCode(R"(
               PUSHI 6           ; argument 2: the flags
               PUSHI 3           ; argument 1: the answers, none yet
               PUSHI 2
               CALLI 0           ; babl_fmenu
               POP
               POP
               POP
               PUSHI 3
               PUSHI 1
               STO
               PUSHI 4
               PUSHI 2
               STO
               PUSHI 6
               PUSHI 3
               PUSHI 2
               CALLI 0           ; babl_fmenu with two answers
               POP
               POP
               POP
               PUSH_REG
               SAY_OP            ; the chosen answer's text
               PUSHI 1
               PUSHI 0
               OPDIV
               EXIT_OP
            )");
         return conv.Build();
      }

      std::vector<Uint8> LoopConversation()
      {
         ConvWriter conv;
         conv.m_stringBlock = 0x0e01;
         conv.m_globalsReserved = 1;
         // count adds 1 to global 0, and the loop repeats while global 0 is below 3. Starting from
         // the single 0 that m_globals gives slot 5, count runs three times (0→1, 1→2, 2→3) before
         // EXIT_OP.
         conv.m_code = GameKit::AssembleConvCode(R"(
            loop:
               CALL count
               PUSHI 0
               FETCHM
               PUSHI 3
               TSTLT
               BNE loop
               EXIT_OP
            count:
               PUSHI 0
               PUSHI 0
               FETCHM
               PUSHI 1
               OPADD
               STO
               RET
            )");
         return conv.Build();
      }
   } // unnamed namespace

   GameKit::GameFolderContent MakeDebuggerGame()
   {
      GameKit::GameFolderContent content;
      content.m_variant = GameKit::variantUw1;
      content.m_conversations[1] = GreetingConversation();
      content.m_conversations[2] = FailingConversation();
      content.m_conversations[4] = VerboseConversation();
      content.m_conversations[5] = LoopConversation();
      // Slot 3 is never filled, which leaves the empty slot that the header lists.
      content.m_conversationSlots = 6;

      // Each filled slot's name sits at index slot + 16 of block 0x0007. For example, slot 4 has
      // its name at index 20, and slot 1 at index 17.
      std::vector<std::string> names(22, "");
      names[17] = "Greeter";
      names[18] = "Faulty";
      names[20] = "Chatter";
      names[21] = "Counter";
      content.m_strings =
      {
         { 0x0007, names },
         { 0x0e01, { "", "Yes.", "No.", "Maybe.", "You chose two.", "Hello, traveller." } },
      };

      // Keys 0 to 5 give every slot a globals entry, empty where no conversation lives. Slots 2, 4
      // and 5 get exactly as many values as their conversations reserve.
      content.m_globals =
      {
         { 0, {} },
         { 1, { 0, 0, 0, 0, 0, 0, 0 } },
         { 2, { 0, 0 } },
         { 3, {} },
         { 4, { 0, 0, 0, 0, 0, 0, 0, 0 } },
         { 5, { 0 } },
      };
      return content;
   }

} // namespace TalkprobeTest
