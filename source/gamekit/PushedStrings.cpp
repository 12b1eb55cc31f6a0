#include "gamekit/PushedStrings.hpp"
#include "conv/Opcodes.hpp"

#include <optional>

namespace GameKit
{
   bool PushesText(const std::vector<Uint16>& code, size_t position)
   {
      size_t next = position + 2;
      if (next >= code.size() || code[position] != op_PUSHI)
         return false;
      return code[next] == op_SAY_OP || (code[next] == op_STO && code[position + 1] != 0);
   }

   namespace
   {
      /// the import id of the game function that the code from position on
      /// calls with the variable at address among its arguments; nothing
      /// when other code comes first. Arguments are set up by pushes and
      /// stores alone, each constant stored into a variable of its own.
      std::optional<Uint16> CalledWith(const std::vector<Uint16>& code, size_t position, Uint16 address)
      {
         bool given = false;
         while (position + 1 < code.size())
         {
            Uint16 opcode = code[position];
            if (opcode == op_CALLI)
               return given ? std::optional<Uint16>(code[position + 1]) : std::nullopt;
            if (opcode != op_PUSHI && opcode != op_PUSHI_EFF && opcode != op_STO && opcode != op_OFFSET)
               return std::nullopt;
            given = given || (opcode == op_PUSHI_EFF && code[position + 1] == address);
            position += InstructionLength(opcode);
         }
         return std::nullopt;
      }
   } // unnamed namespace

   std::map<Uint16, TextUse> TextUses(const std::vector<Uint16>& code)
   {
      std::map<Uint16, TextUse> uses;
      size_t position = 0;
      size_t previous = code.size();
      while (position < code.size())
      {
         if (PushesText(code, position))
         {
            TextUse& use = uses[code[position + 1]];
            Uint16 previousOpcode = previous < code.size() ? code[previous] : Uint16(op_NOP);
            std::optional<Uint16> function;
            if (code[position + 2] == op_SAY_OP)
               use.kinds |= textSaid;
            // an element's address is its array's plus the index, which OFFSET adds just before the push
            else if (previousOpcode == op_OFFSET)
               use.kinds |= textAnswer;
            else if (previousOpcode == op_PUSHI_EFF &&
               (function = CalledWith(code, position + 3, code[previous + 1])).has_value())
            {
               use.kinds |= textArgument;
               use.functions.insert(*function);
            }
            else
               use.kinds |= textStored;
         }
         previous = position;
         unsigned int length = InstructionLength(code[position]);
         position += length > 0 ? length : 1;
      }
      return uses;
   }

   std::set<Uint16> PushedStrings(const std::vector<Uint16>& code)
   {
      std::set<Uint16> numbers;
      for (const auto& [number, use] : TextUses(code))
         numbers.insert(number);
      return numbers;
   }

} // namespace GameKit
