#include "gamekit/PushedStrings.hpp"
#include "conv/Opcodes.hpp"

namespace GameKit
{
   bool PushesText(const std::vector<Uint16>& code, size_t position)
   {
      size_t next = position + 2;
      if (next >= code.size() || code[position] != op_PUSHI)
         return false;
      return code[next] == op_SAY_OP || (code[next] == op_STO && code[position + 1] != 0);
   }

   std::set<Uint16> PushedStrings(const std::vector<Uint16>& code)
   {
      std::set<Uint16> numbers;
      size_t position = 0;
      while (position < code.size())
      {
         if (PushesText(code, position))
            numbers.insert(code[position + 1]);
         unsigned int length = InstructionLength(code[position]);
         position += length > 0 ? length : 1;
      }
      return numbers;
   }

} // namespace GameKit
