/*
 * Translates conversation assembly text into code words in two passes. Assemble feeds each line to
 * ParseLine, which records label positions, emits opcode words and .word values and leaves a zero
 * in place of every operand, noting it in m_operands; only after all lines are read does
 * ResolveOperand fill the operands, so a label may be used before its line. m_places holds one
 * source place for each code word, parallel to m_code. Errors throw Base::Exception naming line
 * and column.
 */
#include "gamekit/Assembler.hpp"
#include "gamekit/SourceWords.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <cctype>

namespace GameKit
{
   namespace
   {
      [[noreturn]] void ThrowError(unsigned int lineNumber, size_t column, const std::string& message)
      {
         throw Base::Exception("assembler: line " + std::to_string(lineNumber) + ", column " +
            std::to_string(column) + ": " + message);
      }

      bool IsLabelStart(char ch)
      {
         return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
      }

      bool IsLabelName(const std::string& text)
      {
         // A name starts with a letter or '_' (not the '.' that IsLabelStart accepts) and goes on
         // with letters, digits, '_' and '.'.
         if (text.empty() || !IsLabelStart(text[0]) || text[0] == '.')
            return false;

         for (char ch : text)
         {
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '.')
               return false;
         }
         return true;
      }

      std::string ToUpper(std::string text)
      {
         for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         return text;
      }

      /// reads a decimal or 0x-hexadecimal number; a leading minus gives the
      /// 16-bit two's complement. False when the text is no number at all.
      bool ParseNumber(const std::string& text, unsigned int lineNumber, size_t column, Uint16& value)
      {
         size_t pos = 0;
         bool negative = false;
         if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
         {
            negative = text[pos] == '-';
            ++pos;
         }

         // Only here is false returned, so a caller may try the text as a name; once a digit is
         // seen, any bad character throws.
         if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
            return false;

         unsigned int base = 10;
         // The prefix counts only with a digit after it: "0x" alone stays decimal and then throws
         // on its 'x'.
         if (text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
         {
            base = 16;
            pos += 2;
         }

         unsigned long number = 0;
         for (; pos < text.size(); ++pos)
         {
            int ch = std::tolower(static_cast<unsigned char>(text[pos]));
            unsigned int digit = 0;
            if (ch >= '0' && ch <= '9')
               digit = static_cast<unsigned int>(ch - '0');
            else if (base == 16 && ch >= 'a' && ch <= 'f')
               digit = static_cast<unsigned int>(ch - 'a' + 10);
            else
               ThrowError(lineNumber, column, "invalid number \"" + text + "\"");

            number = number * base + digit;
            // Checked after every digit, so long inputs cannot overflow the accumulator.
            if (number > 0xFFFF)
               ThrowError(lineNumber, column, "number out of 16-bit range \"" + text + "\"");
         }

         if (negative && number > 0x8000)
            ThrowError(lineNumber, column, "number out of 16-bit range \"" + text + "\"");

         // E.g. "-1" gives 0xFFFF, "-32768" gives 0x8000 and "-0" gives 0.
         value = static_cast<Uint16>(negative ? (0x10000 - number) & 0xFFFF : number);
         return true;
      }

      int FindOpcode(const std::string& mnemonic)
      {
         std::string upper = ToUpper(mnemonic);
         // Returns the opcode value, which is its table index, or -1 when no entry matches.
         for (Uint16 op = 0; op < c_numOpcodes; ++op)
         {
            if (upper == g_opcodeTable[op].mnemonic)
               return op;
         }
         return -1;
      }
   } // unnamed namespace

   std::vector<Uint16> Assembler::Assemble(const std::string& text)
   {
      // The per-run containers are reset so an Assembler can run again; m_symbols is left as it
      // is.
      m_code.clear();
      m_places.clear();
      m_labels.clear();
      m_operands.clear();

      // first pass: words and label positions; operands wait for all labels
      unsigned int lineNumber = 0;
      size_t start = 0;
      // Using <= runs the last line even when it has no newline; text ending in a newline yields
      // one more, empty, line, which ParseLine ignores.
      while (start <= text.size())
      {
         size_t end = text.find('\n', start);
         if (end == std::string::npos)
            end = text.size();

         ++lineNumber;
         ParseLine(text.substr(start, end - start), lineNumber);
         start = end + 1;
      }

      // second pass: operands
      for (const Operand& operand : m_operands)
         m_code[operand.position] = ResolveOperand(operand);

      return m_code;
   }

   void Assembler::ParseLine(const std::string& rawLine, unsigned int lineNumber)
   {
      // Everything from the first ';' on is a comment.
      std::string line = rawLine.substr(0, rawLine.find(';'));
      std::vector<SourceWord> words = SplitSourceWords(line);
      if (words.empty())
         return;

      // a label, alone or in front of an instruction
      size_t index = 0;
      // A first word ending in ':' is a label; a lone ':' is not, and falls through to the
      // mnemonic check.
      if (words[0].text.size() > 1 && words[0].text.back() == ':')
      {
         std::string name = words[0].text.substr(0, words[0].text.size() - 1);
         size_t column = words[0].column;
         if (!IsLabelName(name))
            ThrowError(lineNumber, column, "invalid label name \"" + name + "\"");
         if (m_labels.count(name) != 0)
            ThrowError(lineNumber, column, "label \"" + name + "\" defined twice");
         if (m_symbols.count(name) != 0)
            ThrowError(lineNumber, column, "label \"" + name + "\" has the name of a string, constant or import");
         // A label holds its position as a 16-bit word, so it can only mark positions up to
         // 0xFFFF.
         if (m_code.size() > 0xFFFF)
            ThrowError(lineNumber, column, "code longer than 65536 words");

         m_labels[name] = static_cast<Uint16>(m_code.size());
         index = 1;
      }

      if (index >= words.size())
         return;

      const SourceWord& mnemonic = words[index];

      if (ToUpper(mnemonic.text) == ".WORD")
      {
         if (index + 1 >= words.size())
            ThrowError(lineNumber, mnemonic.column + mnemonic.text.size(), "missing value for .word");

         // .word values are numbers only, taken in this pass; labels are not accepted here.
         for (size_t i = index + 1; i < words.size(); ++i)
         {
            Uint16 value = 0;
            if (!ParseNumber(words[i].text, lineNumber, words[i].column, value))
               ThrowError(lineNumber, words[i].column, "invalid number \"" + words[i].text + "\"");
            m_code.push_back(value);
            m_places.push_back(Place{ lineNumber, words[i].column });
         }
         return;
      }

      int opcode = FindOpcode(mnemonic.text);
      if (opcode < 0)
         ThrowError(lineNumber, mnemonic.column, "unknown mnemonic \"" + mnemonic.text + "\"");

      const OpcodeInfo& info = g_opcodeTable[opcode];
      size_t operandWords = words.size() - index - 1;

      if (info.operandCount == 1 && operandWords == 0)
         ThrowError(lineNumber, mnemonic.column + mnemonic.text.size(),
            "missing operand for " + std::string(info.mnemonic));

      if (operandWords > static_cast<size_t>(info.operandCount))
      {
         // The first word beyond the opcode's operand count is the one reported.
         const SourceWord& extra = words[index + 1 + info.operandCount];
         ThrowError(lineNumber, extra.column, "unexpected operand \"" + extra.text + "\" for " + info.mnemonic);
      }

      m_code.push_back(static_cast<Uint16>(opcode));
      m_places.push_back(Place{ lineNumber, mnemonic.column });

      if (info.operandCount == 1)
      {
         Operand operand;
         operand.text = words[index + 1].text;
         operand.lineNumber = lineNumber;
         operand.column = words[index + 1].column;
         // Read before the placeholder is pushed, this is the operand word's own index.
         operand.position = m_code.size();
         // Only the three branch opcodes turn a label into an offset; other opcodes get the
         // label's absolute position.
         operand.isRelative = opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA;
         m_operands.push_back(operand);
         m_code.push_back(0);
         m_places.push_back(Place{ lineNumber, operand.column });
      }
   }

   Uint16 Assembler::ResolveOperand(const Operand& operand) const
   {
      Uint16 value = 0;
      // A numeric operand is used as written, even for a branch, where it is then the offset
      // itself.
      if (ParseNumber(operand.text, operand.lineNumber, operand.column, value))
         return value;

      if (!IsLabelName(operand.text))
         ThrowError(operand.lineNumber, operand.column, "invalid operand \"" + operand.text + "\"");

      // Names in m_symbols win over labels; ParseLine already refuses labels with those names.
      auto symbol = m_symbols.find(operand.text);
      if (symbol != m_symbols.end())
         return symbol->second;

      auto label = m_labels.find(operand.text);
      if (label == m_labels.end())
         ThrowError(operand.lineNumber, operand.column, "undefined label \"" + operand.text + "\"");

      // E.g. a BRA whose operand word is at 11, jumping to a label at 4, gets 4 - 11 = 0xFFF9, and
      // 11 + 0xFFF9 wraps to 4.
      if (!operand.isRelative)
         return label->second;

      // branches continue at the operand word's position plus the operand
      return static_cast<Uint16>(label->second - operand.position);
   }

   std::vector<Uint16> AssembleConvCode(const std::string& text)
   {
      // A new Assembler per call, so no labels or operands carry over between texts.
      Assembler assembler;
      return assembler.Assemble(text);
   }

} // namespace GameKit
