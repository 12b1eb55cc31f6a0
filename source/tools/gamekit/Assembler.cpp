/*
 * Turns conversation assembly text into 16-bit code words in two passes. The first pass goes line
 * by line. It records each label at the current code length, emits opcode words and .word values,
 * and leaves a zero placeholder for each operand along with its text, line and position. After all
 * lines are read, each placeholder is resolved as a number or a label, and branch opcodes get an
 * offset measured from their operand word. Assemble resets the instance's code, labels and
 * operands, so one Assembler can be reused; errors are thrown naming the line, counted from 1.
 */
#include "tools/gamekit/Assembler.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <cctype>
#include <sstream>

namespace GameKit
{
   namespace
   {
      [[noreturn]] void ThrowError(unsigned int lineNumber, const std::string& message)
      {
         throw Base::Exception("assembler: line " + std::to_string(lineNumber) + ": " + message);
      }

      bool IsLabelStart(char ch)
      {
         return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
      }

      bool IsLabelName(const std::string& text)
      {
         // A leading dot is refused, so a word starting with a dot, as .word does, is never a
         // label, even though dots may appear later in a name.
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
      bool ParseNumber(const std::string& text, unsigned int lineNumber, Uint16& value)
      {
         // Examples: "-1" gives 0xFFFF, "-0x8000" gives 0x8000, "+7" gives 7, and "-0x8001"
         // throws.
         size_t pos = 0;
         bool negative = false;
         if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
         {
            negative = text[pos] == '-';
            ++pos;
         }

         // The result is false only when no digit follows the optional sign. Text that starts with
         // a digit but contains other characters, such as "1abc", throws instead.
         if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
            return false;

         unsigned int base = 10;
         // A digit must follow "0x", so "0x" alone is read as decimal and fails on the x.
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
               ThrowError(lineNumber, "invalid number \"" + text + "\"");

            number = number * base + digit;
            // Checking after each digit keeps number at most 0xFFFF * 16 + 15 before the test, so
            // the unsigned long cannot overflow.
            if (number > 0xFFFF)
               ThrowError(lineNumber, "number out of 16-bit range \"" + text + "\"");
         }

         // Negative values therefore reach down to -0x8000, which is stored as 0x8000.
         if (negative && number > 0x8000)
            ThrowError(lineNumber, "number out of 16-bit range \"" + text + "\"");

         value = static_cast<Uint16>(negative ? (0x10000 - number) & 0xFFFF : number);
         return true;
      }

      int FindOpcode(const std::string& mnemonic)
      {
         std::string upper = ToUpper(mnemonic);
         // The opcode value is the mnemonic's index in the table. The input is upper-cased and
         // compared against each entry in turn.
         for (Uint16 op = 0; op < c_numOpcodes; ++op)
         {
            if (upper == g_opcodeTable[op].mnemonic)
               return op;
         }
         return -1;
      }

      std::vector<std::string> SplitWords(const std::string& text)
      {
         std::vector<std::string> words;
         std::istringstream stream(text);
         std::string word;
         while (stream >> word)
            words.push_back(word);
         return words;
      }
   } // unnamed namespace

   std::vector<Uint16> Assembler::Assemble(const std::string& text)
   {
      m_code.clear();
      m_labels.clear();
      m_operands.clear();

      // first pass: words and label positions; operands wait for all labels
      unsigned int lineNumber = 0;
      size_t start = 0;
      // Using <= lets the text after the last newline be parsed even when it is empty. Text ending
      // in a newline, or empty text, thus adds one empty line, and an empty line produces nothing.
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
      // Everything from the first semicolon on is a comment.
      std::string line = rawLine.substr(0, rawLine.find(';'));
      std::vector<std::string> words = SplitWords(line);
      if (words.empty())
         return;

      // a label, alone or in front of an instruction
      size_t index = 0;
      // A word ending in a colon and longer than one character is a label. A lone ":" is treated
      // as a mnemonic and rejected as unknown.
      if (words[0].size() > 1 && words[0].back() == ':')
      {
         std::string name = words[0].substr(0, words[0].size() - 1);
         if (!IsLabelName(name))
            ThrowError(lineNumber, "invalid label name \"" + name + "\"");
         if (m_labels.count(name) != 0)
            ThrowError(lineNumber, "label \"" + name + "\" defined twice");
         // A label's position must fit in 16 bits, so the last position a label can take is
         // 0xFFFF.
         if (m_code.size() > 0xFFFF)
            ThrowError(lineNumber, "code longer than 65536 words");

         m_labels[name] = static_cast<Uint16>(m_code.size());
         index = 1;
      }

      if (index >= words.size())
         return;

      const std::string& mnemonic = words[index];

      // .word accepts numbers only, not labels, and each number becomes one code word.
      if (ToUpper(mnemonic) == ".WORD")
      {
         if (index + 1 >= words.size())
            ThrowError(lineNumber, "missing value for .word");

         for (size_t i = index + 1; i < words.size(); ++i)
         {
            Uint16 value = 0;
            if (!ParseNumber(words[i], lineNumber, value))
               ThrowError(lineNumber, "invalid number \"" + words[i] + "\"");
            m_code.push_back(value);
         }
         return;
      }

      int opcode = FindOpcode(mnemonic);
      if (opcode < 0)
         ThrowError(lineNumber, "unknown mnemonic \"" + mnemonic + "\"");

      const OpcodeInfo& info = g_opcodeTable[opcode];
      // For example, "loop: JMP start" has index 1 and one operand word.
      size_t operandWords = words.size() - index - 1;

      if (info.operandCount == 1 && operandWords == 0)
         ThrowError(lineNumber, "missing operand for " + std::string(info.mnemonic));

      // The error names the first word past the allowed count. For an opcode that takes no
      // operand, any extra word is an error.
      if (operandWords > static_cast<size_t>(info.operandCount))
         ThrowError(lineNumber, "unexpected operand \"" + words[index + 1 + info.operandCount] +
            "\" for " + info.mnemonic);

      m_code.push_back(static_cast<Uint16>(opcode));

      if (info.operandCount == 1)
      {
         Operand operand;
         operand.text = words[index + 1];
         operand.lineNumber = lineNumber;
         // The position is the placeholder's index. The second pass overwrites the word there, and
         // branch offsets are measured from it.
         operand.position = m_code.size();
         operand.isRelative = opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA;
         m_operands.push_back(operand);
         m_code.push_back(0);
      }
   }

   Uint16 Assembler::ResolveOperand(const Operand& operand) const
   {
      Uint16 value = 0;
      // A number is taken as written, even for a branch, where it then serves directly as the
      // offset.
      if (ParseNumber(operand.text, operand.lineNumber, value))
         return value;

      if (!IsLabelName(operand.text))
         ThrowError(operand.lineNumber, "invalid operand \"" + operand.text + "\"");

      auto label = m_labels.find(operand.text);
      if (label == m_labels.end())
         ThrowError(operand.lineNumber, "undefined label \"" + operand.text + "\"");

      if (!operand.isRelative)
         return label->second;

      // branches continue at the operand word's position plus the operand
      return static_cast<Uint16>(label->second - operand.position);
   }

   std::vector<Uint16> AssembleConvCode(const std::string& text)
   {
      // Each call uses a fresh assembler, so the labels are not kept.
      Assembler assembler;
      return assembler.Assemble(text);
   }

} // namespace GameKit
