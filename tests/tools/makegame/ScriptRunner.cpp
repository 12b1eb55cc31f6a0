/*
 * Runs conversation code word by word for the tests, on a stack of 4096 words whose lowest words
 * hold the globals. It records what was said, which imported functions were called, how many menus
 * were answered and the final globals. Menu answers, the typed word and the random result are set
 * through members before Run, and answers are consumed from the front as menus appear. Any fault
 * in the code ends the run with a message in the result rather than an exception to the caller.
 */
#include "ScriptRunner.hpp"
#include "conv/Opcodes.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace MakeGameTest
{
   namespace
   {
      // Thrown only inside Run and caught there, so every fault ends up as the result's error
      // text.
      struct Stop : std::runtime_error
      {
         using std::runtime_error::runtime_error;
      };

      std::string Lower(std::string text)
      {
         // tolower needs a value representable as unsigned char, so the cast keeps bytes above 127
         // from becoming negative arguments.
         for (char& ch : text)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
         return text;
      }

      std::string Hex(unsigned int value)
      {
         char text[8];
         // Pads to at least four hex digits. The 8-byte buffer holds up to seven digits plus the
         // terminator.
         snprintf(text, sizeof(text), "%04x", value);
         return text;
      }
   }

   // m_blockSize keeps the number of texts given here, before babl_ask adds typed words, so menus
   // and SAY_OP reject those added words.
   ScriptRunner::ScriptRunner(std::vector<Uint16> code, std::vector<std::string> strings,
      std::map<Uint16, std::string> functions, Uint16 globalsReserved)
      :m_code(std::move(code)), m_localStrings(std::move(strings)), m_blockSize(m_localStrings.size()),
      m_functions(std::move(functions)), m_globalsReserved(globalsReserved)
   {
   }

   RunResult ScriptRunner::Run(unsigned int maxSteps)
   {
      RunResult result;
      std::vector<Uint16> stack(4096, 0);
      // sp points at the top word and push increments first. The first pushed value therefore
      // lands at m_globalsReserved + 1, above the globals.
      Uint16 sp = m_globalsReserved; // as the machine starts a run
      Uint16 bp = 0xFFFF;
      Uint16 ip = 0;
      Uint16 resultRegister = 0;
      // The main code counts as level 1, so the RET that brings the level to 0 ends the run just
      // as EXIT_OP does.
      unsigned int callLevel = 1;
      for (size_t i = 0; i < m_initialGlobals.size() && i < stack.size(); ++i)
         stack[i] = m_initialGlobals[i];

      auto at = [&](unsigned int pos) -> Uint16&
      {
         if (pos >= stack.size())
            throw Stop("stack position " + Hex(pos) + " out of bounds at " + Hex(ip));
         return stack[pos];
      };
      auto push = [&](Uint16 value)
      {
         sp = static_cast<Uint16>(sp + 1);
         at(sp) = value;
      };
      auto pop = [&]() -> Uint16
      {
         Uint16 value = at(sp);
         sp = static_cast<Uint16>(sp - 1);
         return value;
      };
      // An argument word holds a stack address, not a value. Argument k reads the address k words
      // below the top and returns the word it points to.
      auto argument = [&](unsigned int k) -> Uint16 { return at(at(static_cast<Uint16>(sp - k))); };
      auto localString = [&](Uint16 index) -> const std::string&
      {
         if (index >= m_localStrings.size())
            throw Stop("local string " + std::to_string(index) + " does not exist");
         return m_localStrings[index];
      };
      auto menu = [&](Uint16 listPos) -> Uint16
      {
         unsigned int count = 0;
         // A menu list is a run of text indices ending in 0, and each index must be a text of the
         // original block.
         while (at(listPos + count) != 0)
         {
            if (at(listPos + count) >= m_blockSize)
               throw Stop("menu text " + std::to_string(at(listPos + count)) + " does not exist");
            ++count;
         }
         if (count == 0)
            throw Stop("empty menu at " + Hex(ip));
         if (m_answers.empty())
            throw Stop("no answer left for the menu at " + Hex(ip));
         Uint16 answer = m_answers.front();
         m_answers.pop_front();
         // Answers count from 1: with three texts, 1 to 3 are valid, while 0 or 4 stop the run.
         if (answer == 0 || answer > count)
            throw Stop("answer " + std::to_string(answer) + " out of the menu's range");
         ++result.m_menus;
         return answer;
      };

      try
      {
         for (unsigned int step = 0; step < maxSteps; ++step)
         {
            if (ip >= m_code.size())
               throw Stop("instruction pointer " + Hex(ip) + " beyond the code");
            Uint16 op = m_code[ip];
            // op_STRCMP counts as unknown here even though IsValidOpcode accepts it.
            if (!IsValidOpcode(op) || op == op_STRCMP)
               throw Stop("unknown opcode at " + Hex(ip));
            Uint16 operand = 0;
            if (InstructionLength(op) == 2)
            {
               if (ip + 1u >= m_code.size())
                  throw Stop("operand beyond the code at " + Hex(ip));
               operand = m_code[ip + 1];
            }
            // Set before the switch to the following instruction; only jumps, branches, calls and
            // returns replace it.
            Uint16 next = static_cast<Uint16>(ip + InstructionLength(op));
            Uint16 a = 0;
            Uint16 b = 0;

            switch (op)
            {
            case op_NOP: case op_START: case op_RESPOND_OP: break;
            case op_OPADD: b = pop(); a = pop(); push(static_cast<Uint16>(a + b)); break;
            case op_OPMUL: b = pop(); a = pop(); push(static_cast<Uint16>(a * b)); break;
            // Arithmetic wraps at 16 bits: 2 - 3 gives 0xFFFF.
            case op_OPSUB: b = pop(); a = pop(); push(static_cast<Uint16>(a - b)); break;
            case op_OPDIV:
            case op_OPMOD:
               b = pop(); a = pop();
               if (b == 0)
                  throw Stop("division by zero at " + Hex(ip));
               push(static_cast<Uint16>(op == op_OPDIV ? a / b : a % b));
               break;
            case op_OPOR: b = pop(); a = pop(); push(a != 0 || b != 0); break;
            case op_OPAND: b = pop(); a = pop(); push(a != 0 && b != 0); break;
            case op_OPNOT: push(pop() == 0); break;
            case op_TSTGT: b = pop(); a = pop(); push(a > b); break;
            case op_TSTGE: b = pop(); a = pop(); push(a >= b); break;
            case op_TSTLT: b = pop(); a = pop(); push(a < b); break;
            case op_TSTLE: b = pop(); a = pop(); push(a <= b); break;
            case op_TSTEQ: b = pop(); a = pop(); push(a == b); break;
            case op_TSTNE: b = pop(); a = pop(); push(a != b); break;
            case op_JMP: next = operand; break;
            // Branch offsets count from the operand word: BEQ at 20 with operand 5 goes to 26. A
            // wrapped operand such as 0xFFF0 jumps backward.
            case op_BEQ: if (pop() == 0) next = static_cast<Uint16>(ip + 1 + operand); break;
            case op_BNE: if (pop() != 0) next = static_cast<Uint16>(ip + 1 + operand); break;
            case op_BRA: next = static_cast<Uint16>(ip + 1 + operand); break;
            // The pushed return address is the operand's position, and RET adds 1 to it, so a CALL
            // at 10 returns to 12.
            case op_CALL: push(static_cast<Uint16>(ip + 1)); ++callLevel; next = operand; break;
            case op_CALLI:
            {
               auto iter = m_functions.find(operand);
               if (iter == m_functions.end())
                  throw Stop("unknown imported function " + Hex(operand));
               const std::string& name = iter->second;
               // The top word is the argument count, with the arguments' addresses below it, the
               // first at sp - 1.
               Uint16 count = at(sp);
               result.m_calls.push_back(name);
               // babl_menu and babl_fmenu are handled alike: the word just below the count is the
               // stack position of the menu list.
               if (name == "babl_menu")
                  resultRegister = menu(at(static_cast<Uint16>(sp - 1)));
               else if (name == "babl_fmenu")
                  resultRegister = menu(at(static_cast<Uint16>(sp - 1)));
               else if (name == "compare" || name == "contains")
               {
                  if (count != 2)
                     throw Stop(name + " needs 2 arguments");
                  std::string first = Lower(localString(argument(1)));
                  std::string second = Lower(localString(argument(2)));
                  // Both texts are lowered first, so compare ignores case, and contains asks
                  // whether the first text holds the second.
                  resultRegister = name == "compare" ? first == second : first.find(second) != std::string::npos;
               }
               else if (name == "length")
                  resultRegister = static_cast<Uint16>(localString(argument(1)).size());
               else if (name == "random")
                  resultRegister = m_random;
               else if (name == "babl_ask")
               {
                  m_localStrings.push_back(m_typedWord);
                  // The typed word's index is at or beyond m_blockSize, so compare, contains and
                  // length can read it, but SAY_OP and menus cannot.
                  resultRegister = static_cast<Uint16>(m_localStrings.size() - 1);
               }
               else
               {
                  // a game function: its arguments must name stack words
                  for (Uint16 k = 1; k <= count; ++k)
                     argument(k);
                  // Any other game function gives 0, after each of its argument addresses has been
                  // checked just above.
                  resultRegister = 0;
               }
               break;
            }
            case op_RET:
               if (--callLevel == 0)
               {
                  result.m_ended = true;
                  // The globals are the words below m_globalsReserved, copied into the result as
                  // the run ends.
                  result.m_globals.assign(stack.begin(), stack.begin() + m_globalsReserved);
                  return result;
               }
               next = static_cast<Uint16>(pop() + 1);
               break;
            case op_PUSHI: push(operand); break;
            // Locals are addressed from the frame base: PUSHI_EFF pushes the address bp + operand.
            case op_PUSHI_EFF: push(static_cast<Uint16>(bp + operand)); break;
            case op_POP: pop(); break;
            case op_SWAP: b = pop(); a = pop(); push(b); push(a); break;
            case op_PUSHBP: push(bp); break;
            case op_POPBP: bp = pop(); break;
            case op_SPTOBP: bp = sp; break;
            case op_BPTOSP: sp = bp; break;
            // Reserves n words for locals by pushing n fill words, which STO can later overwrite.
            case op_ADDSP: for (Uint16 n = pop(); n > 0; --n) push(0xDDDD); break;
            case op_FETCHM: push(at(pop())); break;
            case op_STO:
               b = pop(); a = pop();
               // the reserved words below the frames hold the globals; a
               // store must land in them or in the stack's used part
               if (a > sp && a >= m_globalsReserved)
                  throw Stop("store above the stack top at " + Hex(ip));
               at(a) = b;
               break;
            // Array indices count from 1: base address 40 with index 1 gives 40, and index 2 gives
            // 41.
            case op_OFFSET: b = pop(); a = pop(); push(static_cast<Uint16>(a + b - 1)); break;
            case op_SAVE_REG: resultRegister = pop(); break;
            case op_PUSH_REG: push(resultRegister); break;
            case op_EXIT_OP:
               result.m_ended = true;
               result.m_globals.assign(stack.begin(), stack.begin() + m_globalsReserved);
               return result;
            case op_SAY_OP:
               a = pop();
               if (a >= m_blockSize)
                  throw Stop("SAY_OP of text " + std::to_string(a) + " beyond the block");
               result.m_said.push_back(m_localStrings[a]);
               break;
            case op_OPNEG: push(static_cast<Uint16>(-pop())); break;
            default: throw Stop("unhandled opcode at " + Hex(ip));
            }

            // nothing may reach into the reserved globals from above
            if (sp < m_globalsReserved)
               throw Stop("stack pointer fell into the globals at " + Hex(ip));
            ip = next;
         }
         // Reaching the step limit counts as a fault, which stops endless loops.
         throw Stop("no end after " + std::to_string(maxSteps) + " steps");
      }
      catch (const Stop& stop)
      {
         result.m_error = stop.what();
      }
      return result;
   }

} // namespace MakeGameTest
