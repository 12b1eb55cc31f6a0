#include "tools/talkforge/ConvText.hpp"
#include "base/StringFunctions.hpp"
#include "base/TextEscapes.hpp"
#include "gamekit/PushedStrings.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>

#include <map>

namespace Talkforge
{
   namespace
   {
      /// a word as the text writes it: 0x and at least four hexadecimal digits
      std::string Hex(unsigned int value)
      {
         return "0x" + Base::String::Hex4(value);
      }

      std::string TypeName(Uint16 dataType)
      {
         switch (dataType)
         {
         case GameKit::ConvWriter::c_typeVoid: return "void";
         case GameKit::ConvWriter::c_typeInt: return "int";
         case GameKit::ConvWriter::c_typeString: return "string";
         default: return Hex(dataType);
         }
      }

      std::string KindName(Uint16 kind)
      {
         if (kind == GameKit::ConvWriter::c_kindGlobal)
            return "global";
         if (kind == GameKit::ConvWriter::c_kindFunction)
            return "function";
         return Hex(kind); // the game's loader rejects it; kept so that the member stays as it is
      }

      /// an import name must read back as one name
      void CheckName(const std::string& name)
      {
         bool valid = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
         for (char ch : name)
            valid = valid && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
         if (!valid)
            throw Base::Exception("the import name \"" + Base::EscapeText(name) +
               "\" cannot be written as a name (letters, digits and _)");
      }

      /// an operand as the assembler reads it back: words from 0x8000 up negative
      std::string Number(Uint16 value)
      {
         if (value >= 0x8000)
            return "-" + std::to_string(0x10000 - value);
         return std::to_string(value);
      }

      bool IsBranch(Uint16 opcode)
      {
         return opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA;
      }

      /// one line of code: an instruction, or a word that is none
      struct CodeItem
      {
         size_t position = 0;
         bool isInstruction = false;
      };

      std::vector<CodeItem> SplitCode(const std::vector<Uint16>& code)
      {
         std::vector<CodeItem> items;
         size_t position = 0;
         while (position < code.size())
         {
            unsigned int length = InstructionLength(code[position]);
            bool fits = length > 0 && position + length <= code.size();
            items.push_back(CodeItem{ position, fits });
            position += fits ? length : 1;
         }
         return items;
      }

      /// where a branch, jump or call continues
      size_t TargetOf(const std::vector<Uint16>& code, size_t position)
      {
         Uint16 operand = code[position + 1];
         if (IsBranch(code[position]))
            return static_cast<Uint16>(position + 1 + operand);
         return operand;
      }

      bool HasTarget(Uint16 opcode)
      {
         return IsBranch(opcode) || opcode == op_JMP || opcode == op_CALL;
      }

      /// The end of a function that nothing calls and that does nothing, as
      /// .org writes one to fill a gap: PUSHBP, SPTOBP, PUSHI 0, ADDSP, NOP
      /// words, BPTOSP, POPBP, RET; 0 when none starts at the position, or a
      /// label lies on it or in it.
      size_t FillerEnd(const std::vector<Uint16>& code, size_t position, const std::map<size_t, std::string>& labels)
      {
         const Uint16 head[] = { op_PUSHBP, op_SPTOBP, op_PUSHI, 0, op_ADDSP };
         const Uint16 tail[] = { op_BPTOSP, op_POPBP, op_RET };
         if (position + std::size(head) + std::size(tail) > code.size() ||
            !std::equal(std::begin(head), std::end(head), code.begin() + static_cast<long>(position)))
            return 0;
         size_t end = position + std::size(head);
         while (end < code.size() && code[end] == op_NOP)
            ++end;
         if (end + std::size(tail) > code.size() ||
            !std::equal(std::begin(tail), std::end(tail), code.begin() + static_cast<long>(end)))
            return 0;
         end += std::size(tail);
         auto label = labels.lower_bound(position);
         return label != labels.end() && label->first < end ? 0 : end;
      }

      /// the name of the imported function a CALLI calls; empty when none is imported with the id
      std::string FunctionName(const GameKit::ConvWriter& conv, Uint16 id)
      {
         for (const GameKit::ConvWriter::Import& import : conv.m_imports)
         {
            if (import.kind == GameKit::ConvWriter::c_kindFunction && import.id == id)
               return import.name;
         }
         return std::string();
      }
   } // unnamed namespace

   std::string WriteConvText(const GameKit::ConvWriter& conv, const ConvTextContext& context)
   {
      const std::vector<Uint16>& code = conv.m_code;
      std::vector<CodeItem> items = SplitCode(code);

      // labels go where a line starts (or at the end of the code)
      std::vector<bool> lineStarts(code.size() + 1, false);
      for (const CodeItem& item : items)
         lineStarts[item.position] = true;
      lineStarts[code.size()] = true;

      std::map<size_t, std::string> labels;
      for (const CodeItem& item : items)
      {
         if (!item.isInstruction || !HasTarget(code[item.position]))
            continue;
         size_t target = TargetOf(code, item.position);
         if (target >= lineStarts.size() || !lineStarts[target])
            continue;
         bool isCall = code[item.position] == op_CALL;
         std::string& name = labels[target];
         if (isCall || name.empty())
            name = (isCall ? "func_" : "label_") + Base::String::Hex4(static_cast<unsigned int>(target));
      }

      std::string text;
      text.reserve(1024 + 16 * code.size());
      text += "; conversation " + Hex(context.m_slot);
      if (!context.m_partnerName.empty())
         text += ": " + Base::EscapeText(context.m_partnerName);
      text += "\n; talkforge conv import assembles this text back into the same member\n\n";

      text += "; the member's header\n";
      text += ".format " + Hex(conv.m_formatWord) + "\n";
      text += ".unknown " + Hex(conv.m_unknown1) + " " + Hex(conv.m_unknown2) + "\n";
      text += ".block " + Hex(conv.m_stringBlock) + "\n";
      text += ".reserved " + std::to_string(conv.m_globalsReserved) + "\n";
      if (!conv.m_tail.empty())
      {
         text += ".tail";
         for (Uint8 byte : conv.m_tail)
            text += " " + Base::String::Format("0x%02x", static_cast<unsigned int>(byte));
         text += "\n";
      }

      text += "\n; imports: kind, name, id, type (and the record's unknown word when it is not 0)\n";
      for (const GameKit::ConvWriter::Import& import : conv.m_imports)
      {
         CheckName(import.name);
         text += ".import " + KindName(import.kind) + " " + import.name + " " + std::to_string(import.id) +
            " " + TypeName(import.dataType);
         if (import.unknown != 0)
            text += " " + Hex(import.unknown);
         text += "\n";
      }

      text += "\n; " + std::to_string(code.size()) + " code words\n";
      for (size_t index = 0; index < items.size(); ++index)
      {
         const CodeItem& item = items[index];
         auto label = labels.find(item.position);
         if (label != labels.end())
            text += label->second + ":\n";

         // a gap filled with a function nothing calls: .org makes the same words
         if (size_t fillerEnd = item.isInstruction ? FillerEnd(code, item.position, labels) : 0; fillerEnd != 0)
         {
            text += ".org " + Hex(static_cast<unsigned int>(fillerEnd)) + "\n";
            while (index + 1 < items.size() && items[index + 1].position < fillerEnd)
               ++index;
            continue;
         }

         Uint16 word = code[item.position];
         if (!item.isInstruction)
         {
            text += "   .word " + Hex(word) + "\n";
            continue;
         }

         const size_t lineStart = text.size();
         text += "   ";
         text += g_opcodeTable[word].mnemonic;
         if (g_opcodeTable[word].operandCount == 1)
         {
            Uint16 operand = code[item.position + 1];
            auto targetLabel = HasTarget(word) ? labels.find(TargetOf(code, item.position)) : labels.end();
            std::string function = word == op_CALLI ? FunctionName(conv, operand) : std::string();
            text += ' ';
            text += targetLabel != labels.end() ? targetLabel->second : !function.empty() ? function : Number(operand);
            if (operand < context.m_strings.size() && GameKit::PushesText(code, item.position))
            {
               // the comments stand in one column
               text.resize(lineStart + std::max<size_t>(text.size() - lineStart + 1, 24), ' ');
               text += "; \"" + Base::EscapeText(context.m_strings[operand]) + "\"";
            }
         }
         text += '\n';
      }

      // a label at the code's end (a branch out of the last instruction)
      auto endLabel = labels.find(code.size());
      if (endLabel != labels.end())
         text += endLabel->second + ":\n";
      return text;
   }

} // namespace Talkforge
