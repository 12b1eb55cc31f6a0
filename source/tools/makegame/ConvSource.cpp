/*
 * Translates a conversation source file into a ConversationSource, which holds the assembled code,
 * the string texts, the imported functions and globals, and the label positions. ExpandIncludes
 * first flattens .include directives into one list of raw lines, each tagged with a file:line
 * origin. Translate then makes two passes. The first handles the directives that define names
 * (.string, .const, .import, .private) and blanks their lines. The second builds assembler text:
 * it pads each .org gap with a never-called filler function and replaces a named operand with its
 * number. The text is assembled by GameKit::Assembler, and errors naming an assembler line are
 * mapped back to the source origin of that line.
 */
#include "tools/makegame/ConvSource.hpp"
#include "base/Exception.hpp"
#include "conv/Opcodes.hpp"
#include "tools/gamekit/Assembler.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace MakeGame
{
   namespace
   {
      // The top-level file is depth 0, so included files can nest eight levels below it. A file
      // that includes itself stops at this limit.
      const unsigned int c_maxIncludeDepth = 8;

      [[noreturn]] void ThrowAt(const std::string& origin, const std::string& message)
      {
         throw Base::Exception(origin + ": " + message);
      }

      std::string StripComment(const std::string& line)
      {
         // Everything from the first semicolon on is dropped. .string reads its text from the
         // unstripped line instead.
         return line.substr(0, line.find(';'));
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

      std::string ToUpper(std::string text)
      {
         for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         return text;
      }

      std::string ToLower(std::string text)
      {
         for (char& ch : text)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
         return text;
      }

      bool IsName(const std::string& text)
      {
         // A name starts with a letter or underscore and holds only letters, digits and
         // underscores, so unlike assembler labels it cannot contain dots.
         if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
            return false;
         return std::all_of(text.begin(), text.end(),
            [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
      }

      /// a decimal or 0x-hexadecimal number of 16 bits
      bool ParseNumber(const std::string& text, Uint16& value)
      {
         // Unlike the assembler's parser, this one accepts no sign and returns false on any bad
         // character instead of throwing, so each caller reports its own message. Examples: "0x1F"
         // gives 31, while "65536" and "0x" give false.
         if (text.empty())
            return false;
         int base = 10;
         std::string digits = text;
         if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
         {
            base = 16;
            digits = digits.substr(2);
         }
         unsigned long number = 0;
         for (char ch : digits)
         {
            int lower = std::tolower(static_cast<unsigned char>(ch));
            int digit = -1;
            if (lower >= '0' && lower <= '9')
               digit = lower - '0';
            else if (base == 16 && lower >= 'a' && lower <= 'f')
               digit = lower - 'a' + 10;
            if (digit < 0)
               return false;
            number = number * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
            if (number > 0xFFFF)
               return false;
         }
         value = static_cast<Uint16>(number);
         return true;
      }

      /// the rest of the line after the first n words, as written
      std::string RestAfterWords(const std::string& line, size_t n)
      {
         size_t pos = 0;
         for (size_t i = 0; i < n; ++i)
         {
            // Each iteration skips blanks and then one word. For example, ".string hi  Hello there
            // ; no  " with n = 2 gives "Hello there ; no".
            pos = line.find_first_not_of(" \t", pos);
            if (pos == std::string::npos)
               return std::string();
            pos = line.find_first_of(" \t", pos);
            if (pos == std::string::npos)
               return std::string();
         }
         pos = line.find_first_not_of(" \t", pos);
         if (pos == std::string::npos)
            return std::string();
         std::string rest = line.substr(pos);
         // A trailing carriage return is trimmed too. rest starts with a non-blank, so
         // find_last_not_of never returns npos here.
         rest.erase(rest.find_last_not_of(" \t\r") + 1);
         return rest;
      }

      /// "\n" in a .string text stands for a line feed, "\\" for a backslash
      std::string Unescape(const std::string& text, const std::string& origin)
      {
         std::string result;
         for (size_t i = 0; i < text.size(); ++i)
         {
            if (text[i] != '\\')
            {
               result += text[i];
               continue;
            }
            if (i + 1 >= text.size())
               ThrowAt(origin, "a backslash ends the text");
            // For example, a backslash followed by n in the source becomes a line feed. A
            // backslash before any other character, or at the very end, throws.
            char next = text[++i];
            if (next == 'n')
               result += '\n';
            else if (next == '\\')
               result += '\\';
            else
               ThrowAt(origin, std::string("unknown escape \\") + next);
         }
         return result;
      }

      Uint16 TypeWord(const std::string& name, const std::string& origin)
      {
         // Type names are matched without regard to case, and each maps to a ConvWriter type
         // constant.
         std::string lower = ToLower(name);
         if (lower == "void")
            return GameKit::ConvWriter::c_typeVoid;
         if (lower == "int")
            return GameKit::ConvWriter::c_typeInt;
         if (lower == "string")
            return GameKit::ConvWriter::c_typeString;
         ThrowAt(origin, "unknown type \"" + name + "\" (void, int or string)");
      }

      /// the text of a never-called function that fills gapWords code words
      std::vector<std::string> FillerLines(unsigned int gapWords)
      {
         std::vector<std::string> lines = { "   PUSHBP", "   SPTOBP", "   PUSHI 0", "   ADDSP" };
         // The caller must pass at least c_minFillerWords, or this unsigned subtraction wraps.
         // Translate checks the gap before calling.
         unsigned int padding = gapWords - ConvSourceTranslator::c_minFillerWords;
         if (padding > 0)
         {
            // The padding goes in as .word zeros between the entry and exit instructions, one word
            // for each word of gap above the minimum.
            std::string words = "   .word";
            for (unsigned int i = 0; i < padding; ++i)
               words += " 0";
            lines.push_back(words);
         }
         lines.insert(lines.end(), { "   BPTOSP", "   POPBP", "   RET" });
         return lines;
      }
   } // unnamed namespace

   unsigned int CountCodeWords(const std::string& line)
   {
      std::vector<std::string> words = SplitWords(StripComment(line));
      size_t index = 0;
      if (!words.empty() && words[0].size() > 1 && words[0].back() == ':')
         index = 1;
      if (index >= words.size())
         return 0;
      std::string mnemonic = ToUpper(words[index]);
      // A .word line counts one word per value.
      if (mnemonic == ".WORD")
         return static_cast<unsigned int>(words.size() - index - 1);
      for (Uint16 op = 0; op < c_numOpcodes; ++op)
      {
         if (mnemonic == g_opcodeTable[op].mnemonic)
            return InstructionLength(op);
      }
      // An unknown mnemonic counts as one word, and the assembler rejects it later. Empty lines
      // and lines with only a label count 0.
      return 1;
   }

   ConvSourceTranslator::ConvSourceTranslator(IncludeLoader includeLoader)
      :m_includeLoader(std::move(includeLoader))
   {
   }

   void ConvSourceTranslator::ExpandIncludes(const std::string& text, const std::string& fileName,
      std::vector<SourceLine>& lines, unsigned int depth)
   {
      std::istringstream stream(text);
      std::string line;
      unsigned int lineNumber = 0;
      while (std::getline(stream, line))
      {
         ++lineNumber;
         // Dropping the carriage return lets files with CRLF line ends read the same.
         if (!line.empty() && line.back() == '\r')
            line.pop_back();
         std::string origin = fileName + ":" + std::to_string(lineNumber);
         std::vector<std::string> words = SplitWords(StripComment(line));
         // .include is recognized only as the first word, without regard to case. The name goes to
         // the loader as written and becomes the file part of the included lines' origins.
         if (!words.empty() && ToLower(words[0]) == ".include")
         {
            if (words.size() != 2)
               ThrowAt(origin, ".include takes one file name");
            if (depth >= c_maxIncludeDepth)
               ThrowAt(origin, "includes nested too deeply");
            ExpandIncludes(m_includeLoader(words[1]), words[1], lines, depth + 1);
            continue;
         }
         // Lines are kept raw, comments included, because .string needs the text after a
         // semicolon.
         lines.push_back(SourceLine{ line, origin });
      }
   }

   ConversationSource ConvSourceTranslator::Translate(const std::string& text, const std::string& fileName, Uint16 slot)
   {
      std::vector<SourceLine> lines;
      ExpandIncludes(text, fileName, lines, 0);

      ConversationSource result;
      std::map<std::string, Uint16> symbols;
      // The value -1 means that when no global is imported, globalsReserved comes out as just the
      // private count.
      int highestGlobal = -1;
      bool privateSeen = false;

      auto defineSymbol = [&](const std::string& name, Uint16 value, const std::string& origin)
      {
         if (!IsName(name))
            ThrowAt(origin, "invalid name \"" + name + "\"");
         // emplace fails on an existing name, so strings, constants and imports share one name
         // space and no name may be defined twice.
         if (!symbols.emplace(name, value).second)
            ThrowAt(origin, "\"" + name + "\" defined twice");
      };

      // first pass: the directives that define names, texts and imports
      for (SourceLine& line : lines)
      {
         std::vector<std::string> words = SplitWords(StripComment(line.text));
         // Only lines whose first word starts with a dot are handled here. .word and .org lines
         // are left for the second pass, and labels and instructions pass through unchanged.
         if (words.empty() || words[0][0] != '.' || ToLower(words[0]) == ".word" || ToLower(words[0]) == ".org")
            continue;

         std::string directive = ToLower(words[0]);
         if (directive == ".string")
         {
            // the text runs to the end of the line, semicolons included
            if (words.size() < 2)
               ThrowAt(line.origin, ".string needs a name and a text");
            // A string's symbol value is its index in m_strings, counted in order of appearance
            // across all included files.
            defineSymbol(words[1], static_cast<Uint16>(result.m_strings.size()), line.origin);
            std::string textPart = RestAfterWords(line.text, 2);
            if (textPart.find('|') != std::string::npos)
               ThrowAt(line.origin, "a text cannot hold \"|\"");
            result.m_strings.push_back(Unescape(textPart, line.origin));
         }
         else if (directive == ".const")
         {
            Uint16 value = 0;
            if (words.size() != 3 || !ParseNumber(words[2], value))
               ThrowAt(line.origin, ".const needs a name and a number");
            defineSymbol(words[1], value, line.origin);
         }
         else if (directive == ".import")
         {
            Uint16 id = 0;
            // For example, ".import global score 4 int" has the kind in word 1, the name in word
            // 2, the id in word 3 and the type in word 4.
            if (words.size() != 5 || !ParseNumber(words[3], id))
               ThrowAt(line.origin, ".import needs: function|global name id type");
            std::string kind = ToLower(words[1]);
            Uint16 type = TypeWord(words[4], line.origin);
            if (kind == "function")
            {
               result.m_conv.AddFunction(words[2], id, type);
               defineSymbol(words[2], id, line.origin);
            }
            else if (kind == "global")
            {
               result.m_conv.AddGlobal(words[2], id, type);
               defineSymbol(words[2], id, line.origin);
               // The highest imported global id determines where the private globals begin in the
               // reserved count.
               highestGlobal = std::max(highestGlobal, static_cast<int>(id));
            }
            else
               ThrowAt(line.origin, "unknown import kind \"" + words[1] + "\" (function or global)");
         }
         else if (directive == ".private")
         {
            if (privateSeen)
               ThrowAt(line.origin, ".private given twice");
            // The number is parsed straight into result.m_privateGlobals.
            if (words.size() != 2 || !ParseNumber(words[1], result.m_privateGlobals))
               ThrowAt(line.origin, ".private needs a number");
            privateSeen = true;
         }
         else
            ThrowAt(line.origin, "unknown directive \"" + words[0] + "\"");

         // The line is cleared rather than removed. The second pass then emits an empty assembler
         // line for it, keeping one origin per emitted line.
         line.text.clear(); // nothing of it reaches the assembler
      }

      // second pass: assembler text, with .org padding and names replaced
      std::string assemblerText;
      std::vector<std::string> origins;
      // position counts the code words emitted so far. It mirrors the assembler's code length so
      // that .org targets can be checked.
      unsigned int position = 0;
      auto emit = [&](const std::string& lineText, const std::string& origin)
      {
         assemblerText += lineText;
         assemblerText += '\n';
         origins.push_back(origin);
         position += CountCodeWords(lineText);
      };

      for (const SourceLine& line : lines)
      {
         std::string code = StripComment(line.text);
         std::vector<std::string> words = SplitWords(code);
         if (!words.empty() && ToLower(words[0]) == ".org")
         {
            Uint16 target = 0;
            if (words.size() != 2 || !ParseNumber(words[1], target))
               ThrowAt(line.origin, ".org needs a code position");
            if (target < position)
               ThrowAt(line.origin, "code already reaches past " + words[1] + " (at " + std::to_string(position) + ")");
            // For example, at position 20, ".org 0x20" leaves a gap of 12, which a 12-word filler
            // function fills. A gap of 0 emits nothing.
            unsigned int gap = target - position;
            if (gap > 0 && gap < c_minFillerWords)
               ThrowAt(line.origin, "a gap of " + std::to_string(gap) + " words before " + words[1]
                  + " is too small for a filler function (8 words at least)");
            if (gap > 0)
            {
               for (const std::string& fillerLine : FillerLines(gap))
                  emit(fillerLine, line.origin);
            }
            continue;
         }

         // replace a named operand: the word after the mnemonic
         size_t index = (!words.empty() && words[0].size() > 1 && words[0].back() == ':') ? 1 : 0;
         // Only a line with exactly one operand is considered. The lookup is case-sensitive, and
         // an operand not found among the symbols is left for the assembler as a label or number.
         if (words.size() == index + 2 && ToLower(words[index]) != ".word")
         {
            auto iter = symbols.find(words[index + 1]);
            if (iter != symbols.end())
            {
               // A leading label is kept; otherwise the line is indented. The value is written in
               // decimal, so "PUSHI greet" with greet as string 2 becomes "   PUSHI 2". Comments
               // are already gone from the rebuilt line.
               std::string rebuilt = index == 1 ? words[0] + " " : std::string("   ");
               rebuilt += words[index] + " " + std::to_string(iter->second);
               emit(rebuilt, line.origin);
               continue;
            }
         }
         emit(code, line.origin);
      }

      GameKit::Assembler assembler;
      try
      {
         result.m_conv.m_code = assembler.Assemble(assemblerText);
      }
      catch (const Base::Exception& error)
      {
         // "assembler: line N: ..." names a line of the generated text
         std::string message = error.what();
         const std::string prefix = "assembler: line ";
         if (message.compare(0, prefix.size(), prefix) == 0)
         {
            size_t end = message.find(':', prefix.size());
            unsigned long number = std::stoul(message.substr(prefix.size(), end - prefix.size()));
            if (number >= 1 && number <= origins.size() && end != std::string::npos)
               ThrowAt(origins[number - 1], message.substr(end + 2));
         }
         // Any other assembler error propagates unchanged.
         throw;
      }
      result.m_labels = assembler.GetLabels();
      // a name would silently win over a label of the same name
      for (const auto& [label, labelPosition] : result.m_labels)
      {
         // Symbol replacement happened before assembly, so a label that shares a name with a
         // symbol would never be referenced; such a clash is rejected.
         if (symbols.count(label) != 0)
            throw Base::Exception(fileName + ": label \"" + label + "\" has the name of a string, constant or import");
      }

      // For example, slot 3 gives 0x0E03.
      result.m_conv.m_stringBlock = static_cast<Uint16>(0x0E00 + slot);
      // For example, global imports up to id 4 with ".private 3" reserve 4 + 1 + 3 = 8 globals.
      result.m_conv.m_globalsReserved = static_cast<Uint16>(highestGlobal + 1 + result.m_privateGlobals);
      return result;
   }

} // namespace MakeGame
