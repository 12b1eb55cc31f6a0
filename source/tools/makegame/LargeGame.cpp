/*
 * Generates the large benchmark game. For each slot a seeded Generator writes conversation source
 * text in the sample's format, the translator turns it into a conversation, and BuildGameContent
 * assembles all slots into one game folder content. TargetWords picks each slot's code size from
 * its own Random stream, and the Generator counts the code words of every line it emits so it can
 * stop close to that size. Code is laid out as a main function followed by a chain of functions
 * f0, f1 and so on, each calling the next, filled with statement blocks drawn at random from ten
 * cases.
 */
#include "tools/makegame/LargeGame.hpp"
#include "tools/makegame/SampleGame.hpp"
#include "base/Exception.hpp"

#include <algorithm>
#include <map>

namespace MakeGame
{
   namespace
   {
      /// a small generator of our own: the standard distributions differ
      /// between libraries, the game must not
      class Random
      {
      public:
         // The seed is multiplied and offset before use; the same seed always yields the same
         // sequence.
         explicit Random(Uint32 seed) :m_state(seed * 2654435761u + 0x9E3779B9u) {}

         Uint32 Next()
         {
            // xorshift32; a zero state would stay zero
            if (m_state == 0)
               m_state = 0x6D2B79F5u;
            m_state ^= m_state << 13;
            m_state ^= m_state >> 17;
            m_state ^= m_state << 5;
            return m_state;
         }

         // Modulo of the next value, so limit must be nonzero; results lie in 0 to limit - 1, e.g.
         // Below(8) gives 0 to 7.
         unsigned int Below(unsigned int limit) { return Next() % limit; }

      private:
         Uint32 m_state;
      };

      const char* const c_words[] =
      {
         "lamp", "tunnel", "moss", "stone", "river", "ember", "lantern", "well", "rope", "bread",
         "cave", "spore", "echo", "gate", "ladder", "silver", "candle", "path", "salt", "shadow",
      };

      // Strings s0 to s29 are declared; each holds "The", three to ten words from c_words and a
      // final period.
      const unsigned int c_stringCount = 30;

      /// words kept free at the end: the largest block (a menu with its
      /// switch, 83 words) and the call of the next function with the frame's
      /// end stay below the target
      const unsigned int c_reserve = 100;

      /// the code words a slot may hold at most: the conversation loader
      /// changes word 1902 of slot 6, 1412 of slot 15 and 1277 of slot 23
      unsigned int SlotLimit(Uint16 slot)
      {
         switch (slot)
         {
         case 6: return 1900;
         case 15: return 1410;
         case 23: return 1270;
         default: return LargeGame::c_maxWords;
         }
      }

      class Generator
      {
      public:
         // The slot is mixed into the seed so that each slot of one game gets its own sequence of
         // statements.
         Generator(Uint16 slot, Uint32 seed) :m_random(seed ^ (static_cast<Uint32>(slot) * 0x01000193u)) {}

         // Every Line call passes the code words of that instruction (0 for labels and
         // directives), so m_words follows the assembled size. Main takes 14 words: a 5-word
         // frame, the call of f0 with its pop and EXIT_OP, and the 3-word end.
         std::string Generate(unsigned int targetWords)
         {
            Header();
            // main: START, frame, the call of the first function, exit
            Line("   START");
            Frame(0);
            Line("   PUSHI 2", 2);
            Line("   CALL f0", 2);
            Line("   POP", 1);
            Line("   EXIT_OP", 1);
            End();

            unsigned int function = 0;
            while (true)
            {
               Line("f" + std::to_string(function) + ":");
               Frame(11);
               // Blocks are added while the target minus the reserve is not reached and the
               // function holds under 600 words; the cap splits a long conversation into several
               // chained functions. Example: a target of 2500 gives about four functions.
               unsigned int functionStart = m_words;
               // room for the call of the next function and the frame's end
               while (m_words + c_reserve < targetWords && m_words - functionStart < 600)
                  Block();
               // The function that stops because of the target is the last one: it gets no call of
               // a next function, so the chain ends there.
               bool last = m_words + c_reserve >= targetWords;
               if (!last)
               {
                  Line("   PUSHI_EFF 1", 2);
                  Line("   CALL f" + std::to_string(function + 1), 2);
                  Line("   POP", 1);
               }
               End();
               if (last)
                  break;
               ++function;
            }
            return m_text;
         }

      private:
         void Header()
         {
            m_text += "; generated conversation of the large game\n"
               ".import function babl_menu 0 int\n"
               ".import function set_quest 1 void\n"
               ".import function random 2 int\n"
               ".import global npc_talkedto 0 int\n"
               ".import global npc_attitude 1 int\n"
               ".private 4\n";
            for (unsigned int i = 0; i < c_stringCount; ++i)
            {
               std::string text = "The";
               unsigned int count = 3 + m_random.Below(8);
               for (unsigned int w = 0; w < count; ++w)
                  text += std::string(" ") + c_words[m_random.Below(sizeof(c_words) / sizeof(c_words[0]))];
               m_text += ".string s" + std::to_string(i) + " " + text + ".\n";
            }
         }

         void Line(const std::string& text, unsigned int words = 0)
         {
            m_text += text;
            m_text += '\n';
            m_words += words;
         }

         // Labels l0, l1 and so on are numbered across the whole conversation, so they stay unique
         // over all functions.
         std::string NewLabel() { return "l" + std::to_string(m_nextLabel++); }

         /// a text, never string 0 (menus end at a 0 entry)
         std::string Text() { return "s" + std::to_string(1 + m_random.Below(c_stringCount - 1)); }

         std::string Number(unsigned int limit) { return std::to_string(m_random.Below(limit)); }

         // This is the 5-word frame matching End's 3 words; locals is the operand pushed before
         // ADDSP: 0 for main and 11 for each function.
         void Frame(unsigned int locals)
         {
            Line("   PUSHBP", 1);
            Line("   SPTOBP", 1);
            Line("   PUSHI " + std::to_string(locals), 2);
            Line("   ADDSP", 1);
         }

         void End()
         {
            Line("   BPTOSP", 1);
            Line("   POPBP", 1);
            Line("   RET", 1);
         }

         void Say()
         {
            Line("   PUSHI " + Text(), 2);
            Line("   SAY_OP", 1);
         }

         void FetchLocal(unsigned int local)
         {
            Line("   PUSHI_EFF " + std::to_string(local), 2);
            Line("   FETCHM", 1);
         }

         void AssignConstant(unsigned int local, const std::string& value)
         {
            Line("   PUSHI_EFF " + std::to_string(local), 2);
            Line("   PUSHI " + value, 2);
            Line("   STO", 1);
         }

         // Compares one of locals 1 to 4 against a constant 0 to 19 with one of five tests; 6
         // words in all.
         void Condition()
         {
            static const char* const tests[] = { "TSTGT", "TSTLT", "TSTGE", "TSTLE", "TSTNE" };
            FetchLocal(1 + m_random.Below(4));
            Line("   PUSHI " + Number(20), 2);
            Line(std::string("   ") + tests[m_random.Below(5)], 1);
         }

         void Block()
         {
            static const char* const operators[] = { "OPADD", "OPSUB", "OPMUL", "OPDIV", "OPMOD" };
            // Ten equally likely cases: texts take two of them (0 and 1), the calls take the
            // default (9), and every other form takes one.
            switch (m_random.Below(10))
            {
            case 0:
            case 1:
               Say();
               break;

            case 2: // local_a = local_b op c (no division by zero: c is at least 1)
               Line("   PUSHI_EFF " + std::to_string(1 + m_random.Below(4)), 2);
               FetchLocal(1 + m_random.Below(4));
               Line("   PUSHI " + std::to_string(1 + m_random.Below(9)), 2);
               Line(std::string("   ") + operators[m_random.Below(5)], 1);
               Line("   STO", 1);
               break;

            case 3: // a private global from a local
               // Addresses 2 to 5 are the four private globals: the two imported globals take ids
               // 0 and 1, and the .private 4 of the header follows them.
               Line("   PUSHI " + std::to_string(2 + m_random.Below(4)), 2);
               FetchLocal(1 + m_random.Below(4));
               Line("   STO", 1);
               break;

            case 4: // if
            {
               std::string skip = NewLabel();
               Condition();
               Line("   BEQ " + skip, 2);
               Say();
               Line(skip + ":");
               break;
            }

            case 5: // if/else
            {
               std::string elsePart = NewLabel();
               std::string end = NewLabel();
               Condition();
               Line("   BEQ " + elsePart, 2);
               Say();
               Line("   BRA " + end, 2);
               Line(elsePart + ":");
               Say();
               Line(end + ":");
               break;
            }

            case 6: // while counting a local up
            {
               std::string test = NewLabel();
               std::string end = NewLabel();
               // Local 4 counts from 0 while it is below a limit of 1 to 4, so the text is said
               // that many times.
               AssignConstant(4, "0");
               Line(test + ":");
               FetchLocal(4);
               Line("   PUSHI " + std::to_string(1 + m_random.Below(4)), 2);
               Line("   TSTLT", 1);
               Line("   BEQ " + end, 2);
               Say();
               Line("   PUSHI_EFF 4", 2);
               FetchLocal(4);
               Line("   PUSHI 1", 2);
               Line("   OPADD", 1);
               Line("   STO", 1);
               Line("   BRA " + test, 2);
               Line(end + ":");
               break;
            }

            case 7: // do-while
            {
               std::string body = NewLabel();
               std::string end = NewLabel();
               // Local 3 starts at 0 and the body runs twice: after the first pass local 3 is 1
               // and 1 < 2 jumps back; after the second it is 2, the test fails and the branch to
               // the end is taken.
               AssignConstant(3, "0");
               Line(body + ":");
               Say();
               Line("   PUSHI_EFF 3", 2);
               FetchLocal(3);
               Line("   PUSHI 1", 2);
               Line("   OPADD", 1);
               Line("   STO", 1);
               FetchLocal(3);
               Line("   PUSHI 2", 2);
               Line("   TSTLT", 1);
               Line("   BEQ " + end, 2);
               Line("   JMP " + body, 2);
               Line(end + ":");
               break;
            }

            case 8: // a menu and a switch over the answer
            {
               // Fills elements 1 to 4 of the menu array at local 8 with three texts and the
               // terminating 0.
               for (unsigned int element = 1; element <= 4; ++element)
               {
                  Line("   PUSHI " + std::to_string(element), 2);
                  Line("   PUSHI_EFF 8", 2);
                  Line("   OFFSET", 1);
                  Line("   PUSHI " + (element < 4 ? Text() : std::string("0")), 2);
                  Line("   STO", 1);
               }
               // Calls imported function 0 (babl_menu) with the array's address as its one
               // argument, pops the argument and the count, and stores the result register into
               // local 2, whose address was pushed first.
               Line("   PUSHI_EFF 2", 2);
               Line("   PUSHI_EFF 8", 2);
               Line("   PUSHI 1", 2);
               Line("   CALLI 0", 2);
               Line("   POP", 1);
               Line("   POP", 1);
               Line("   PUSH_REG", 1);
               Line("   STO", 1);
               std::string end = NewLabel();
               // Answers 1 to 3 each say a text and jump to the end; an answer matching none
               // reaches the end label. The 44 words up to the call and the 39 words of the three
               // tests make up the block's size.
               for (unsigned int answer = 1; answer <= 3; ++answer)
               {
                  std::string next = answer < 3 ? NewLabel() : end;
                  FetchLocal(2);
                  Line("   PUSHI " + std::to_string(answer), 2);
                  Line("   TSTEQ", 1);
                  Line("   BEQ " + next, 2);
                  Say();
                  Line("   JMP " + end, 2);
                  if (answer < 3)
                     Line(next + ":");
               }
               Line(end + ":");
               break;
            }

            default: // calls with constants: set_quest(q, v) and random(n)
               // set_quest (imported function 1) gets quest 0 to 31 in local 5 and value 1 to 3 in
               // local 6, with the value's address pushed first. random (function 2) gets 2 to 6
               // from local 7, and its result goes to local 1.
               AssignConstant(5, Number(32));
               AssignConstant(6, std::to_string(1 + m_random.Below(3)));
               Line("   PUSHI_EFF 6", 2);
               Line("   PUSHI_EFF 5", 2);
               Line("   PUSHI 2", 2);
               Line("   CALLI 1", 2);
               Line("   POP", 1);
               Line("   POP", 1);
               Line("   POP", 1);
               AssignConstant(7, std::to_string(2 + m_random.Below(5)));
               Line("   PUSHI_EFF 1", 2);
               Line("   PUSHI_EFF 7", 2);
               Line("   PUSHI 1", 2);
               Line("   CALLI 2", 2);
               Line("   POP", 1);
               Line("   POP", 1);
               Line("   PUSH_REG", 1);
               Line("   STO", 1);
               break;
            }
         }

         Random m_random;
         std::string m_text;
         unsigned int m_words = 0;
         unsigned int m_nextLabel = 0;
      };
   } // unnamed namespace

   unsigned int LargeGame::TargetWords(Uint16 slot, Uint32 seed)
   {
      // This stream is separate from the Generator's and is seeded with seed + slot. Below(2901)
      // gives 0 to 2900, so words ranges from 1100 to 4000 before SlotLimit caps it; slot 6, for
      // example, never goes above 1900.
      Random random(seed + slot);
      // the conversation ends between target - c_reserve and the target
      unsigned int words = c_minWords + c_reserve + random.Below(c_maxWords - c_minWords - c_reserve + 1);
      return std::min(words, SlotLimit(slot));
   }

   std::string LargeGame::GenerateSource(Uint16 slot, Uint32 seed)
   {
      Generator generator(slot, seed);
      // the last block may run past the target by less than the reserve
      return generator.Generate(TargetWords(slot, seed));
   }

   GameKit::GameFolderContent LargeGame::BuildContent(GameKit::GameVariant variant, Uint32 seed)
   {
      // Generated sources never use .include, so any include request ends the build with an
      // exception.
      GameKit::ConvSourceTranslator translator([](const std::string& fileName) -> std::string
      {
         throw Base::Exception("the large game includes no files: " + fileName);
      });

      std::map<Uint16, GameKit::ConversationSource> conversations;
      std::map<Uint16, std::string> names;
      // Each of the 511 slots gets its source, its translation and a partner name "Dweller N";
      // translation errors name the source "large-N".
      for (Uint16 slot = 0; slot < c_slotCount; ++slot)
      {
         std::string name = "large-" + std::to_string(slot);
         conversations[slot] = translator.Translate(GenerateSource(slot, seed), name, slot);
         names[slot] = "Dweller " + std::to_string(slot);
      }
      return BuildGameContent(variant, conversations, names);
   }

} // namespace MakeGame
