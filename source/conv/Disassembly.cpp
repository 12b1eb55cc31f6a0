#include "conv/Disassembly.hpp"
#include "conv/Opcodes.hpp"
#include "base/StringFunctions.hpp"

ListingLine FormatListingLine(const std::vector<Uint16>& code, Uint16 position)
{
   // A position at or past the end yields an error text with length 0, so a caller that steps by
   // length stops there.
   if (position >= code.size())
      return { Base::String::Format("error listing code at %04x!\n", position), 0 };

   Uint16 opcode = code[position];
   // A word that is no opcode gives empty text and length 0.
   if (!IsValidOpcode(opcode))
      return {};

   const OpcodeInfo& info = g_opcodeTable[opcode];

   // a code end that cuts the operand word shows the operand as 0
   Uint16 operand = 0;
   // The bound check keeps the operand read inside the vector.
   if (info.operandCount == 1 && size_t(position) + 1 < code.size())
      operand = code[position + 1];

   std::string text = Base::String::Format("%04x %04x ", position, opcode);

   // Operandless instructions get four spaces in place of the operand, so mnemonics line up in one
   // column.
   if (info.operandCount == 1)
      text += Base::String::Format("%04x", operand);
   else
      text += "    ";

   text += "    ";
   text += info.mnemonic;

   if (info.operandCount == 1)
      text += Base::String::Format(info.operandFormat, operand);

   text += '\n';

   return { text, InstructionLength(opcode) };
}

namespace
{
   bool IsBranchOrCall(Uint16 opcode)
   {
      return opcode == op_JMP || opcode == op_BEQ || opcode == op_BNE ||
         opcode == op_BRA || opcode == op_CALL;
   }
} // unnamed namespace

std::string FormatInstructionLine(Uint16 position, Uint16 opcode, Uint16 operand,
   bool processed, const std::string& targetName)
{
   std::string line;
   line.reserve(32 + targetName.size());
   line += processed ? "   // " : "   ";

   line += Base::String::Hex4(position);
   line += ' ';

   if (!IsValidOpcode(opcode))
   {
      line += "??? (0x";
      line += Base::String::Hex4(opcode);
      line += ')';
      return line;
   }

   const OpcodeInfo& info = g_opcodeTable[opcode];
   line += info.mnemonic;

   // CALLI always prints its name, even an empty one; a branch or CALL without a name falls back
   // to the hex operand.
   if ((IsBranchOrCall(opcode) && !targetName.empty()) || opcode == op_CALLI)
   {
      line += ' ';
      line += targetName;
   }
   else if (info.operandCount == 1)
   {
      line += " 0x";
      line += Base::String::Hex4(operand);
   }

   return line;
}
