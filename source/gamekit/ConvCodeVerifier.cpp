/*
 * Checks conversation code in two ways: a scan over every instruction, and a walk of every path
 * from position 0 and from every CALL target that tracks the stack as a StackState.
 * SplitInstructions must run first, because both the scan and the walk use m_isStart to tell
 * instruction starts from operand words. The walk keeps one state per instruction start in
 * m_states. A position goes onto the m_work stack only the first time a path reaches it, and later
 * arrivals are compared against that state. All problems gather in m_problems, keyed by position,
 * and come out in position order.
 */
#include "gamekit/ConvCodeVerifier.hpp"
#include "conv/Opcodes.hpp"
#include "base/StringFunctions.hpp"

#include <cstdlib>
#include <map>

namespace GameKit
{
   namespace
   {
      // Formats code positions and opcode words for messages as 0x followed by Hex4's digits; the
      // size_t is cast to unsigned int for Hex4.
      std::string Hex(size_t value)
      {
         return "0x" + Base::String::Hex4(static_cast<unsigned int>(value));
      }

      // Gives a count with the noun in the right number: 1 gives "1 word", while 0 and 2 give "0
      // words" and "2 words".
      std::string Words(int count)
      {
         return std::to_string(count) + (count == 1 ? " word" : " words");
      }

      /// the stack as a path through one function sees it
      struct StackState
      {
         int depth = 0;   ///< words above where the function started (its return address)
         int base = 0;    ///< the depth its statements start and end at
         int frame = -1;  ///< the depth SPTOBP set the base pointer to; -1: none
         std::optional<Uint16> top; ///< the value a PUSHI just put on top

         // Only depth, base and frame decide whether two paths agree. top is compared separately
         // in Reach, where a disagreement only forgets it.
         bool SameStack(const StackState& other) const
         {
            return depth == other.depth && base == other.base && frame == other.frame;
         }
      };

      // Holds references into the ConvWriter, so the writer must outlive the Verifier;
      // VerifyConvCode builds one per call.
      class Verifier
      {
      public:
         Verifier(const ConvWriter& conv, std::optional<size_t> stringCount)
            : m_conv(conv), m_code(conv.m_code), m_stringCount(stringCount),
            m_isStart(conv.m_code.size(), false), m_states(conv.m_code.size())
         {
         }

         // The work list is used as a LIFO, so paths are followed depth-first. Each instruction
         // start is stepped at most once, with the first state that reached it. Step receives a
         // copy of *m_states[position], so nothing along the path changes the stored state.
         std::vector<CodeProblem> Run()
         {
            SplitInstructions();
            CheckInstructions();
            // Empty code has no position 0 to enter, so it yields no problems.
            if (!m_code.empty())
               Enter(0);
            while (!m_work.empty())
            {
               size_t position = m_work.back();
               m_work.pop_back();
               Step(position, *m_states[position]);
            }

            std::vector<CodeProblem> problems;
            // m_problems is a map keyed by position, so the result is sorted and holds one message
            // per position.
            for (auto& [position, message] : m_problems)
               problems.push_back(CodeProblem{ position, std::move(message) });
            return problems;
         }

      private:
         /// where the instructions start, read one after the other from the
         /// code's start; a word that is no opcode stands alone
         void SplitInstructions()
         {
            size_t position = 0;
            while (position < m_code.size())
            {
               m_isStart[position] = true;
               unsigned int length = InstructionLength(m_code[position]);
               // A word whose length is 0 still advances one word, so the scan never stalls. An
               // instruction whose operand reaches past the end leaves no start after it.
               position += length > 0 ? length : 1;
            }
         }

         static bool IsBranch(Uint16 opcode)
         {
            return opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA;
         }

         // Branches add the operand to the operand word's position and keep the low 16 bits; JMP
         // and CALL use the operand as it is. Example: a BEQ at 10 with operand 0xFFFB gives 11 +
         // 65531 = 65542, which as a Uint16 is 6. Needs position + 1 inside the code.
         size_t TargetOf(size_t position) const
         {
            Uint16 operand = m_code[position + 1];
            return IsBranch(m_code[position]) ? static_cast<Uint16>(position + 1 + operand) : operand;
         }

         /// what every instruction needs, on a path or not: a target on an
         /// instruction, an imported function, a string of the block
         void CheckInstructions()
         {
            for (size_t position = 0; position < m_code.size(); ++position)
            {
               Uint16 opcode = m_code[position];
               // Only two-word instructions carry an operand to check, so operand words and
               // one-word instructions are skipped.
               if (!m_isStart[position] || InstructionLength(opcode) != 2)
                  continue;
               // Step meets the same case and returns without a message, so it is reported only
               // once, here.
               if (position + 1 >= m_code.size())
               {
                  Report(position, std::string(g_opcodeTable[opcode].mnemonic) + ": its operand lies past the code's end");
                  continue;
               }
               Uint16 operand = m_code[position + 1];
               const std::string mnemonic = g_opcodeTable[opcode].mnemonic;
               if (IsBranch(opcode) || opcode == op_JMP || opcode == op_CALL)
               {
                  size_t target = TargetOf(position);
                  // A target inside the code but on another instruction's operand is reported too,
                  // because Reach silently drops paths that land there.
                  if (target >= m_code.size())
                     Report(position, mnemonic + " to " + Hex(target) + ", past the code's end (" +
                        std::to_string(m_code.size()) + " words)");
                  else if (!m_isStart[target])
                     Report(position, mnemonic + " to " + Hex(target) + ", which is no instruction's start");
               }
               else if (opcode == op_CALLI && !IsImportedFunction(operand))
                  Report(position, "CALLI " + std::to_string(operand) + ": no function is imported with id " +
                     std::to_string(operand));
               else if (m_stringCount.has_value() && Says(position) && operand >= *m_stringCount)
                  Report(position, "PUSHI " + std::to_string(operand) + " for SAY_OP, but the string block holds " +
                     std::to_string(*m_stringCount) + " strings");
            }
         }

         /// a PUSHI whose value SAY_OP prints at once is a string's number;
         /// one that STO stores may be a number of another kind
         bool Says(size_t position) const
         {
            // position + 2 is the word after PUSHI's operand. The bound check keeps a PUSHI near
            // the code's end from reading past it.
            return m_code[position] == op_PUSHI && position + 2 < m_code.size() && m_code[position + 2] == op_SAY_OP;
         }

         // Searches every import for the function kind with this id; a global import with the same
         // id does not count.
         bool IsImportedFunction(Uint16 id) const
         {
            for (const ConvWriter::Import& import : m_conv.m_imports)
            {
               if (import.kind == ConvWriter::c_kindFunction && import.id == id)
                  return true;
            }
            return false;
         }

         void Report(size_t position, const std::string& message)
         {
            m_problems.emplace(position, message); // the first at a place stays
         }

         /// a function starts here: its own stack, nothing on it yet
         void Enter(size_t position)
         {
            // Every function start begins at depth 0 with base 0 and no frame. Its own position
            // serves as "from", which only matters when the start lies past the end, and Step's
            // CALL case checks that first.
            Reach(position, StackState(), position);
         }

         /// a path arrives at the position, coming from the instruction at "from"
         void Reach(size_t position, const StackState& state, size_t from)
         {
            // Falling through or jumping past the end is reported at the instruction that did it,
            // not at the missing target.
            if (position >= m_code.size())
            {
               Report(from, "the code runs past its end after this instruction");
               return;
            }
            if (!m_isStart[position])
               return; // told where the jump is
            std::optional<StackState>& known = m_states[position];
            // The first arrival fixes the state this position is stepped with, and only this
            // arrival queues it.
            if (!known.has_value())
            {
               known = state;
               m_work.push_back(position);
               return;
            }
            // Example: one path arrives with depth 3 and another with depth 1, giving "one leaves
            // 2 words more". Equal depths with a different base or frame give the other message.
            // The stored state stays as it was.
            if (!known->SameStack(state))
            {
               int difference = std::abs(known->depth - state.depth);
               Report(position, difference == 0 ?
                  "paths meet here from different functions or frames" :
                  "paths meet here with different stacks: one leaves " + Words(difference) +
                  " more on it (a push or a pop too many on the way)");
               return;
            }
            // Same stack but a different pushed value: an ADDSP at this position can no longer
            // rely on a known count.
            if (known->top != state.top)
               known->top.reset();
         }

         // Applies one instruction's stack effect to the copied state and passes the result on
         // through Reach: to the next instruction, to a branch target, or to both. RET, EXIT_OP,
         // JMP, BRA and every reported error end the path here.
         void Step(size_t position, StackState state)
         {
            Uint16 opcode = m_code[position];
            if (!IsValidOpcode(opcode))
            {
               Report(position, "a path reaches the word " + Hex(opcode) + ", which is no instruction");
               return;
            }
            const std::string mnemonic = g_opcodeTable[opcode].mnemonic;
            unsigned int length = InstructionLength(opcode);
            if (position + length > m_code.size())
               return; // told by CheckInstructions
            const size_t next = position + length;
            // Stays empty except after PUSHI, so every other instruction clears top at the end.
            std::optional<Uint16> pushed;

            // false when the instruction would take more than the statement put there
            auto pop = [&](int count)
            {
               // Depth is lowered before the check, and the message adds count back to show what
               // was there. Example: base 0, depth 1, pop(2) makes depth -1, which is below base,
               // so the message says the stack "holds 1 word".
               state.depth -= count;
               if (state.depth >= state.base)
                  return true;
               Report(position, mnemonic + " takes " + Words(count) + " from the stack, which holds " +
                  Words(state.depth + count - state.base) + " here");
               return false;
            };

            switch (opcode)
            {
            case op_NOP:
            case op_START:
            case op_RESPOND_OP:
               break;

            // Binary operations take two words and leave one.
            case op_OPADD: case op_OPMUL: case op_OPSUB: case op_OPDIV: case op_OPMOD:
            case op_OPOR: case op_OPAND: case op_TSTGT: case op_TSTGE: case op_TSTLT:
            case op_TSTLE: case op_TSTEQ: case op_TSTNE: case op_OFFSET: case op_STRCMP:
               if (!pop(2))
                  return;
               state.depth += 1;
               break;

            // Unary operations and FETCHM take one word and leave one.
            case op_OPNOT:
            case op_OPNEG:
            case op_FETCHM:
               if (!pop(1))
                  return;
               state.depth += 1;
               break;

            // No fall-through: the path continues only at the target.
            case op_JMP:
            case op_BRA:
               state.top.reset();
               Reach(TargetOf(position), state, position);
               return;

            // The condition word is popped first, then the target and the next instruction receive
            // the same state.
            case op_BEQ:
            case op_BNE:
               if (!pop(1))
                  return;
               state.top.reset();
               Reach(TargetOf(position), state, position);
               break;

            // The callee is walked as its own function from a fresh state, while the caller
            // continues with its stack unchanged. For a target past the end, CheckInstructions has
            // already reported it.
            case op_CALL:
               if (TargetOf(position) < m_code.size())
                  Enter(TargetOf(position));
               break;

            // CALLI leaves the stack as it was; SAVE_REG takes the value to be returned.
            case op_CALLI:
            case op_SAVE_REG:
               if (opcode == op_SAVE_REG && !pop(1))
                  return;
               break;

            // Depth 0 is the return address itself, so any count above it is left over; the path
            // ends either way.
            case op_RET:
               if (state.depth != 0)
                  Report(position, "RET with " + Words(state.depth) + " on the stack above the return address");
               return;

            case op_PUSHI:
               pushed = m_code[position + 1];
               state.depth += 1;
               break;

            case op_PUSHI_EFF:
            case op_PUSHBP:
            case op_PUSH_REG:
               state.depth += 1;
               break;

            case op_POP:
               // "return value" is SAVE_REG, POP: the pair takes the one value
               if (position > 0 && m_isStart[position - 1] && m_code[position - 1] == op_SAVE_REG)
                  break;
               if (!pop(1))
                  return;
               break;

            case op_SAY_OP:
               if (!pop(1))
                  return;
               break;

            // Popping two words first checks that both are there; the swap itself keeps the depth.
            case op_SWAP:
               if (!pop(2))
                  return;
               state.depth += 2;
               break;

            case op_STO:
               if (!pop(2))
                  return;
               break;

            case op_POPBP:
               if (!pop(1))
                  return;
               // After POPBP the path has no frame, so a later BPTOSP is refused.
               state.frame = -1;
               break;

            case op_SPTOBP:
               // Records the depth where the frame starts; BPTOSP returns the stack to this depth.
               state.frame = state.depth;
               break;

            case op_BPTOSP:
               if (state.frame < 0)
               {
                  Report(position, "BPTOSP without SPTOBP before it in the function");
                  return;
               }
               if (state.depth != state.base)
               {
                  Report(position, "BPTOSP with " + Words(state.depth - state.base) +
                     " left on the stack by the statements before it (a POP missing?)");
                  return;
               }
               // Example: PUSHBP (depth 1), SPTOBP (frame 1), PUSHI 3 and ADDSP (depth 4, base 4),
               // statements, BPTOSP (depth 1, base 0), POPBP (depth 0), RET passes cleanly.
               state.depth = state.frame;
               state.base = 0;
               break;

            case op_ADDSP:
            {
               // The count is known only when a PUSHI came just before, with the same value on
               // every path that met here.
               if (!state.top.has_value())
               {
                  Report(position, "ADDSP needs its count from a PUSHI just before it");
                  return;
               }
               int count = *state.top;
               if (!pop(1))
                  return;
               // the locals of the function's frame: its statements start above them
               bool locals = state.depth == state.frame;
               state.depth += count;
               // Only an ADDSP right at the frame start lifts the base above the locals, so
               // statements may not pop them; anywhere else ADDSP only moves the depth.
               if (locals)
                  state.base = state.depth;
               break;
            }

            case op_EXIT_OP:
               // EXIT_OP ends the path and only needs the statements to have removed what they
               // pushed.
               if (state.depth != state.base)
                  Report(position, "EXIT_OP with " + Words(state.depth - state.base) +
                     " left on the stack by the statements before it (a POP missing?)");
               return;

            // Opcodes not named here leave the stack as it is.
            default:
               break;
            }

            // Only a PUSHI's value reaches the next instruction as top.
            state.top = pushed;
            Reach(next, state, position);
         }

         const ConvWriter& m_conv;
         const std::vector<Uint16>& m_code;
         std::optional<size_t> m_stringCount;
         std::vector<bool> m_isStart;
         // One entry per code word, set only at instruction starts that a path has reached.
         std::vector<std::optional<StackState>> m_states;
         std::vector<size_t> m_work;
         std::map<size_t, std::string> m_problems;
      };
   } // unnamed namespace

   // A fresh Verifier per call, so no state carries over from one conversation to the next.
   std::vector<CodeProblem> VerifyConvCode(const ConvWriter& conv, std::optional<size_t> stringCount)
   {
      return Verifier(conv, stringCount).Run();
   }

} // namespace GameKit
