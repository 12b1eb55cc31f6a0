/*
 * Finds which function starts the code reaches through calls from position 0. The code is decoded
 * once into instructions; function starts come from CALL targets and from frame set-up sequences,
 * each CALL is assigned to the nearest start at or before it, and a depth-first walk from position
 * 0 collects every target reached. The result is the set of reached targets, sorted by the
 * std::set.
 */
#include "tools/talkprobe/CalledFunctions.hpp"
#include "conv/Opcodes.hpp"

#include <iterator>
#include <map>
#include <set>

namespace Talkprobe
{
   namespace
   {
      struct Instruction
      {
         size_t position;
         Uint16 opcode;
         Uint16 operand;
      };

      std::vector<Instruction> Decode(const std::vector<Uint16>& code)
      {
         std::vector<Instruction> instructions;
         size_t position = 0;
         while (position < code.size())
         {
            const Uint16 opcode = code[position];
            // The instruction's length comes from its operand count in the opcode table; a word
            // beyond the table counts as a one-word instruction, so decoding always moves forward.
            size_t length = opcode < c_numOpcodes ? 1 + size_t(g_opcodeTable[opcode].operandCount) : 1;
            // A two-word instruction cut off by the end of the code gets operand 0.
            Uint16 operand = length == 2 && position + 1 < code.size() ? code[position + 1] : 0;
            instructions.push_back({ position, opcode, operand });
            position += length;
         }
         return instructions;
      }

      bool IsFrameSetUp(const std::vector<Instruction>& instructions, size_t i)
      {
         return i + 3 < instructions.size() && instructions[i].opcode == op_PUSHBP &&
            instructions[i + 1].opcode == op_SPTOBP && instructions[i + 2].opcode == op_PUSHI &&
            instructions[i + 3].opcode == op_ADDSP;
      }
   } // unnamed namespace

   std::vector<Uint16> FindCalledFunctions(const std::vector<Uint16>& code)
   {
      std::vector<Instruction> instructions = Decode(code);

      std::set<size_t> starts = { 0 };
      for (size_t i = 0; i < instructions.size(); ++i)
      {
         if (instructions[i].opcode == op_CALL)
            starts.insert(instructions[i].operand);
         else if (IsFrameSetUp(instructions, i))
            starts.insert(i > 0 && instructions[i - 1].opcode == op_START ? instructions[i - 1].position
               : instructions[i].position);
      }

      // the calls each function makes, by the function's start
      std::map<size_t, std::vector<Uint16>> calls;
      for (const Instruction& instruction : instructions)
      {
         if (instruction.opcode != op_CALL)
            continue;
         // starts always holds 0, so upper_bound never returns begin and prev is valid; the owner
         // is the greatest start not after the CALL.
         size_t owner = *std::prev(starts.upper_bound(instruction.position));
         calls[owner].push_back(instruction.operand);
      }

      std::set<Uint16> reached;
      std::vector<size_t> pending = { 0 };
      while (!pending.empty())
      {
         size_t function = pending.back();
         pending.pop_back();
         for (Uint16 target : calls[function])
         {
            // Calls to 0 are skipped because position 0 is the root; the set lets each target be
            // pushed once, so recursive or mutual calls cannot loop the walk.
            if (target != 0 && reached.insert(target).second)
               pending.push_back(target);
         }
      }
      return std::vector<Uint16>(reached.begin(), reached.end());
   }

} // namespace Talkprobe
