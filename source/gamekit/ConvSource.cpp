/*
 * Translates conversation source text into a ConversationSource: code, strings, imports and header
 * fields, with a source place for every code word. ExpandIncludes first flattens .include lines
 * into SourceLines, each carrying a file:line origin. A first pass reads the directives that
 * define names, texts, imports and header values, then blanks their lines. A second pass turns the
 * remaining lines into assembler text, padding .org gaps with filler functions and counting
 * positions with CountCodeWords. The Assembler resolves the names as symbols, and its line numbers
 * are mapped back to source places through the origins list.
 */
#include "gamekit/ConvSource.hpp"
#include "underworld/GameStrings.hpp"
#include "base/Exception.hpp"
#include "conv/Opcodes.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/SourceWords.hpp"
#include "base/TextEscapes.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace GameKit
{
   namespace
   {
      // The top file is read at depth 0 and each .include adds one, so an .include met at depth 8
      // throws.
      const unsigned int c_maxIncludeDepth = 8;

      // Marked noreturn so that callers such as TypeWord may end on it without a return value.
      [[noreturn]] void ThrowAt(const std::string& origin, const std::string& message)
      {
         throw Base::Exception(origin + ": " + message);
      }

      /// "file:line:column"
      std::string At(const std::string& origin, size_t column)
      {
         // origin already holds "file:line", so only the column is appended.
         return origin + ":" + std::to_string(column);
      }

      /// where a missing value would have to go: just after the last word
      size_t ColumnAfter(const std::vector<SourceWord>& words)
      {
         // words must hold at least one word; every caller has at least the directive. Example: a
         // last word "ADDSP" at column 4 gives column 9.
         return words.back().column + words.back().text.size();
      }

      /// the column of word index, or the column after the line's last word
      size_t ColumnOf(const std::vector<SourceWord>& words, size_t index)
      {
         // Example: for ".org" alone at column 1, index 1 gives column 5, where the missing
         // operand would stand.
         return index < words.size() ? words[index].column : ColumnAfter(words);
      }

      std::string StripComment(const std::string& line)
      {
         // Drops everything from the first semicolon on. .string reads its text from the
         // unstripped line, so its text may hold semicolons.
         return line.substr(0, line.find(';'));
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

      // Accepts a letter or _ first, then letters, digits and _.
      bool IsName(const std::string& text)
      {
         if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
            return false;
         return std::all_of(text.begin(), text.end(),
            [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
      }

      /// a decimal or 0x-hexadecimal number up to the limit
      bool ParseNumber(const std::string& text, Uint32 limit, Uint32& value)
      {
         // No sign is accepted. The value is checked against the limit after each digit, which
         // also keeps the 64-bit sum from overflowing. Example: "70000" with limit 0xFFFF fails at
         // its last digit, and "0x" alone is read as decimal and fails on the x.
         if (text.empty())
            return false;
         int base = 10;
         std::string digits = text;
         if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
         {
            base = 16;
            digits = digits.substr(2);
         }
         unsigned long long number = 0;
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
            number = number * static_cast<unsigned long long>(base) + static_cast<unsigned long long>(digit);
            if (number > limit)
               return false;
         }
         value = static_cast<Uint32>(number);
         return true;
      }

      bool ParseNumber(const std::string& text, Uint16& value)
      {
         Uint32 wide = 0;
         if (!ParseNumber(text, 0xFFFF, wide))
            return false;
         value = static_cast<Uint16>(wide);
         return true;
      }

      /// the rest of the line after the first n words, as written
      std::string RestAfterWords(const std::string& line, size_t n)
      {
         // Words are separated by spaces and tabs only. Example: ".string hi  Hello there " with n
         // 2 gives "Hello there". A line with n words or fewer gives an empty string.
         size_t pos = 0;
         for (size_t i = 0; i < n; ++i)
         {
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
         // Trailing blanks and a carriage return are cut from the text.
         rest.erase(rest.find_last_not_of(" \t\r") + 1);
         return rest;
      }

      // The three type names match in any case; anything else must be a 16-bit number.
      Uint16 TypeWord(const SourceWord& word, const std::string& origin)
      {
         std::string lower = ToLower(word.text);
         if (lower == "void")
            return ConvWriter::c_typeVoid;
         if (lower == "int")
            return ConvWriter::c_typeInt;
         if (lower == "string")
            return ConvWriter::c_typeString;
         Uint16 number = 0;
         if (ParseNumber(word.text, number))
            return number;
         ThrowAt(At(origin, word.column), "unknown type \"" + word.text + "\" (expected void, int, string or a number)");
      }

      /// the text of a never-called function that fills gapWords code words
      std::vector<std::string> FillerLines(unsigned int gapWords)
      {
         // Opens and closes the frame in the form VerifyConvCode expects, with no locals.
         std::vector<std::string> lines = { "   PUSHBP", "   SPTOBP", "   PUSHI 0", "   ADDSP" };
         // The caller passes only gaps of at least c_minFillerWords, so padding cannot wrap.
         // Example: with the 8-word minimum named in the .org message, a gap of 11 gets ".word 0 0
         // 0".
         unsigned int padding = gapWords - ConvSourceTranslator::c_minFillerWords;
         if (padding > 0)
         {
            std::string words = "   .word";
            for (unsigned int i = 0; i < padding; ++i)
               words += " 0";
            lines.push_back(words);
         }
         lines.insert(lines.end(), { "   BPTOSP", "   POPBP", "   RET" });
         return lines;
      }

      /// header values given in the text; missing ones take their defaults
      struct HeaderValues
      {
         // Each optional stays empty until its directive appears, so a second occurrence can be
         // refused and the defaults can be applied at the end.
         std::optional<Uint32> format;
         std::optional<std::pair<Uint16, Uint16>> unknown;
         std::optional<Uint16> block;
         std::optional<Uint16> reserved;
         std::optional<std::vector<Uint8>> tail;
      };

      /// reads the number of word index of a header directive; what names what the number is
      Uint32 HeaderNumber(const std::vector<SourceWord>& words, size_t index, Uint32 limit,
         const std::string& origin, const std::string& what)
      {
         // words[0] is the directive itself and names it in both messages.
         if (index >= words.size())
            ThrowAt(At(origin, ColumnAfter(words)), "missing value: " + words[0].text + " needs " + what);
         Uint32 value = 0;
         if (!ParseNumber(words[index].text, limit, value))
            ThrowAt(At(origin, words[index].column), "invalid value \"" + words[index].text + "\": " +
               words[0].text + " needs " + what);
         return value;
      }

      void CheckWordCount(const std::vector<SourceWord>& words, size_t count, const std::string& origin)
      {
         // Reports the first word past the expected count.
         if (words.size() > count)
            ThrowAt(At(origin, words[count].column), "unexpected \"" + words[count].text + "\" after " + words[0].text);
      }

      template <typename Value>
      void CheckNotGiven(const std::optional<Value>& value, const std::vector<SourceWord>& words,
         const std::string& origin)
      {
         if (value.has_value())
            ThrowAt(At(origin, words[0].column), words[0].text + " given twice");
      }
   } // unnamed namespace

   // Must give the same count the assembler emits for a line, because .org gaps are computed from
   // it. A first word longer than one character that ends in ':' is a label, and a line holding
   // only a label or nothing counts 0. Mnemonics are compared with the opcode table after
   // upper-casing, and anything unmatched counts one word.
   unsigned int CountCodeWords(const std::string& line)
   {
      std::vector<SourceWord> words = SplitSourceWords(StripComment(line));
      size_t index = 0;
      if (!words.empty() && words[0].text.size() > 1 && words[0].text.back() == ':')
         index = 1;
      if (index >= words.size())
         return 0;
      std::string mnemonic = ToUpper(words[index].text);
      if (mnemonic == ".WORD")
         return static_cast<unsigned int>(words.size() - index - 1);
      for (Uint16 op = 0; op < c_numOpcodes; ++op)
      {
         if (mnemonic == g_opcodeTable[op].mnemonic)
            return InstructionLength(op);
      }
      return 1;
   }

   ConvSourceTranslator::ConvSourceTranslator(IncludeLoader includeLoader)
      :m_includeLoader(std::move(includeLoader))
   {
   }

   // Appends lines in reading order, so an included file's lines stand where its .include was, and
   // the .include line itself is dropped. Origins name an included file by the name written in the
   // source.
   void ConvSourceTranslator::ExpandIncludes(const std::string& text, const std::string& fileName,
      std::vector<SourceLine>& lines, unsigned int depth)
   {
      std::istringstream stream(text);
      std::string line;
      unsigned int lineNumber = 0;
      while (std::getline(stream, line))
      {
         ++lineNumber;
         if (!line.empty() && line.back() == '\r')
            line.pop_back();
         std::string origin = fileName + ":" + std::to_string(lineNumber);
         std::vector<SourceWord> words = SplitSourceWords(StripComment(line));
         if (!words.empty() && ToLower(words[0].text) == ".include")
         {
            if (words.size() != 2)
               ThrowAt(At(origin, ColumnOf(words, 2)), ".include takes one file name");
            if (depth >= c_maxIncludeDepth)
               ThrowAt(At(origin, words[0].column), "includes nested too deeply");
            // The loader gets the name exactly as written; what it returns is expanded with depth
            // + 1.
            ExpandIncludes(m_includeLoader(words[1].text), words[1].text, lines, depth + 1);
            continue;
         }
         // The raw line is kept with its comment; both passes strip comments themselves, and
         // .string needs the full text.
         lines.push_back(SourceLine{ line, origin });
      }
   }

   ConversationSource ConvSourceTranslator::Translate(const std::string& text, const std::string& fileName,
      Uint16 slot, Uint16 firstString)
   {
      return TranslateFor(text, fileName, slot, firstString, nullptr);
   }

   ConversationSource ConvSourceTranslator::Translate(const std::string& text, const std::string& fileName,
      Uint16 slot, const std::vector<std::string>& blockStrings)
   {
      // a block of more texts takes no new ones; the .string that would be added says so
      Uint16 firstString = static_cast<Uint16>(std::min<size_t>(blockStrings.size(), 0xFFFF));
      return TranslateFor(text, fileName, slot, firstString, &blockStrings);
   }

   ConversationSource ConvSourceTranslator::TranslateFor(const std::string& text, const std::string& fileName,
      Uint16 slot, Uint16 firstString, const std::vector<std::string>* blockStrings)
   {
      // the number of every text the block holds, the first where a text stands twice
      std::map<std::string, Uint16> textNumbers;
      if (blockStrings != nullptr)
      {
         // emplace keeps the first index for a text that appears twice; indices beyond 16 bits are
         // not taken.
         for (size_t index = 0; index < blockStrings->size() && index <= 0xFFFF; ++index)
            textNumbers.emplace((*blockStrings)[index], static_cast<Uint16>(index));
      }

      std::vector<SourceLine> lines;
      ExpandIncludes(text, fileName, lines, 0);

      ConversationSource result;
      std::map<std::string, Uint16> symbols;
      HeaderValues header;
      int highestGlobal = -1;
      bool privateSeen = false;

      // Strings, constants and imports share this one namespace, so one name cannot be defined by
      // two of them.
      auto defineSymbol = [&](const SourceWord& name, Uint16 value, const std::string& origin)
      {
         if (!IsName(name.text))
            ThrowAt(At(origin, name.column), "invalid name \"" + name.text + "\" (expected letters, digits and _)");
         if (!symbols.emplace(name.text, value).second)
            ThrowAt(At(origin, name.column), "\"" + name.text + "\" defined twice");
      };

      // first pass: the directives that define names, texts, imports and the header
      for (SourceLine& line : lines)
      {
         std::vector<SourceWord> words = SplitSourceWords(StripComment(line.text));
         // Only lines whose first word starts with '.' are directives; code and label lines wait
         // for the second pass.
         if (words.empty() || words[0].text[0] != '.')
            continue;

         std::string directive = ToLower(words[0].text);
         // .word is assembler text, and .org is handled in the second pass.
         if (directive == ".word" || directive == ".org")
            continue;

         const std::string& origin = line.origin;
         if (directive == ".string")
         {
            // the text runs to the end of the line, semicolons included
            if (words.size() < 2)
               ThrowAt(At(origin, ColumnAfter(words)), ".string needs a name and a text");
            // the escapes of the strings text; a mistake names the column of its line
            std::string textPart = RestAfterWords(line.text, 2);
            // words[1].column counts from 1, so column - 1 + length is the index just after the
            // name; the text starts at the next non-blank character.
            size_t textStart = line.text.find_first_not_of(" \t", words[1].column - 1 + words[1].text.size());
            if (textStart == std::string::npos)
               textStart = line.text.size();
            std::string value;
            try
            {
               // UnescapeText receives the line up to the text's end along with the text's start
               // index, so an escape error carries a column of the line.
               value = Base::UnescapeText(line.text.substr(0, textStart + textPart.size()), textStart);
            }
            catch (const Base::EscapeError& error)
            {
               ThrowAt(At(origin, error.Column()), error.what());
            }
            for (size_t column : Base::Utf8Columns(line.text.substr(0, textStart + textPart.size()), textStart))
               result.m_warnings.push_back(Base::Utf8Warning(At(origin, column), line.text, column));
            // A text can match only when block strings were given. A match reuses the block's
            // number and adds no string.
            auto known = blockStrings != nullptr ? textNumbers.find(value) : textNumbers.end();
            if (known != textNumbers.end())
            {
               defineSymbol(words[1], known->second, origin);
               line.text.clear();
               continue;
            }
            if (static_cast<size_t>(firstString) + result.m_strings.size() > 0xFFFF)
               ThrowAt(At(origin, words[0].column), "more strings than a block can number");
            // Example: with 12 block strings, firstString is 12, so the first new text gets 12 and
            // the next 13.
            Uint16 number = static_cast<Uint16>(firstString + result.m_strings.size());
            defineSymbol(words[1], number, origin);
            // Recorded so a later .string with an equal text gets the same number.
            if (blockStrings != nullptr)
               textNumbers.emplace(value, number);
            result.m_strings.push_back(value);
         }
         else if (directive == ".const")
         {
            Uint16 value = 0;
            if (words.size() != 3 || !ParseNumber(words[2].text, value))
               ThrowAt(At(origin, ColumnOf(words, 2)), ".const needs a name and a number");
            defineSymbol(words[1], value, origin);
         }
         else if (directive == ".import")
         {
            Uint16 id = 0;
            // The form is: kind, name, id, type, and an optional unknown word.
            if (words.size() < 5 || words.size() > 6 || !ParseNumber(words[3].text, id))
               ThrowAt(At(origin, ColumnOf(words, std::min<size_t>(words.size(), 3))),
                  ".import needs: function|global name id type [unknown word]");
            std::string kind = ToLower(words[1].text);
            ConvWriter::Import import;
            import.name = words[2].text;
            if (import.name.size() > 0xFFFF)
               ThrowAt(At(origin, words[2].column), "an import name holds at most 65535 characters");
            import.id = id;
            import.dataType = TypeWord(words[4], origin);
            if (words.size() == 6)
               import.unknown = static_cast<Uint16>(HeaderNumber(words, 5, 0xFFFF, origin, "a 16-bit word"));
            if (kind == "function")
               import.kind = ConvWriter::c_kindFunction;
            else if (kind == "global")
            {
               import.kind = ConvWriter::c_kindGlobal;
               // Tracks the highest global id for the reserved-words default at the end.
               highestGlobal = std::max(highestGlobal, static_cast<int>(id));
            }
            else if (!ParseNumber(words[1].text, import.kind))
               ThrowAt(At(origin, words[1].column), "unknown import kind \"" + words[1].text +
                  "\" (expected function, global or a number)");
            // The import's name stands for its id in operands.
            defineSymbol(words[2], id, origin);
            result.m_conv.m_imports.push_back(import);
         }
         else if (directive == ".private")
         {
            if (privateSeen)
               ThrowAt(At(origin, words[0].column), ".private given twice");
            // The number of private globals; it counts toward the reserved-words default.
            result.m_privateGlobals = static_cast<Uint16>(HeaderNumber(words, 1, 0xFFFF, origin, "a number"));
            CheckWordCount(words, 2, origin);
            privateSeen = true;
         }
         else if (directive == ".format")
         {
            CheckNotGiven(header.format, words, origin);
            header.format = HeaderNumber(words, 1, 0xFFFFFFFF, origin, "the 32-bit format word");
            CheckWordCount(words, 2, origin);
         }
         else if (directive == ".unknown")
         {
            CheckNotGiven(header.unknown, words, origin);
            Uint16 first = static_cast<Uint16>(HeaderNumber(words, 1, 0xFFFF, origin, "two 16-bit words"));
            Uint16 second = static_cast<Uint16>(HeaderNumber(words, 2, 0xFFFF, origin, "two 16-bit words"));
            header.unknown = std::make_pair(first, second);
            CheckWordCount(words, 3, origin);
         }
         else if (directive == ".block")
         {
            CheckNotGiven(header.block, words, origin);
            header.block = static_cast<Uint16>(HeaderNumber(words, 1, 0xFFFF, origin, "a string block number"));
            CheckWordCount(words, 2, origin);
         }
         else if (directive == ".reserved")
         {
            CheckNotGiven(header.reserved, words, origin);
            header.reserved = static_cast<Uint16>(HeaderNumber(words, 1, 0xFFFF, origin, "a number of stack words"));
            CheckWordCount(words, 2, origin);
         }
         else if (directive == ".tail")
         {
            CheckNotGiven(header.tail, words, origin);
            std::vector<Uint8> bytes;
            // The index == 1 term sends a bare .tail to HeaderNumber, which throws for the missing
            // value, so at least one byte is required.
            for (size_t index = 1; index < words.size() || index == 1; ++index)
               bytes.push_back(static_cast<Uint8>(HeaderNumber(words, index, 0xFF, origin, "bytes")));
            header.tail = bytes;
         }
         else
            ThrowAt(At(origin, words[0].column), "unknown directive \"" + words[0].text + "\"");

         // Cleared, not removed: the second pass still emits an empty line, which counts 0 words.
         line.text.clear(); // nothing of it reaches the assembler
      }

      // Both set the same header word, one directly and one through the default sum.
      if (privateSeen && header.reserved.has_value())
         throw Base::Exception(fileName + ": .private and .reserved both given; the reserved words are one or the other");

      // second pass: assembler text with .org padding; lines keep their columns
      std::string assemblerText;
      std::vector<std::string> origins;
      unsigned int position = 0;
      // Every emitted line gets one origins entry, so assembler line N maps to origins[N - 1].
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
         std::vector<SourceWord> words = SplitSourceWords(code);
         if (!words.empty() && ToLower(words[0].text) == ".org")
         {
            Uint16 target = 0;
            if (words.size() != 2 || !ParseNumber(words[1].text, target))
               ThrowAt(At(line.origin, ColumnOf(words, 1)), ".org needs a code position");
            if (target < position)
               ThrowAt(At(line.origin, words[1].column), "code already reaches past " + words[1].text +
                  " (at " + std::to_string(position) + ")");
            // Example: at position 20, .org 32 leaves a gap of 12 and gets a filler with 4 padding
            // words, while .org 24 leaves 4 and throws.
            unsigned int gap = target - position;
            if (gap > 0 && gap < c_minFillerWords)
               ThrowAt(At(line.origin, words[1].column), "a gap of " + std::to_string(gap) + " words before " +
                  words[1].text + " is too small for a filler function (8 words at least)");
            if (gap > 0)
            {
               for (const std::string& fillerLine : FillerLines(gap))
                  emit(fillerLine, line.origin);
            }
            continue;
         }
         // Stripping the comment keeps the line's start, so the assembler's columns are the
         // source's columns.
         emit(code, line.origin);
      }

      Assembler assembler;
      assembler.SetSymbols(symbols);
      try
      {
         result.m_conv.m_code = assembler.Assemble(assemblerText);
      }
      catch (const Base::Exception& error)
      {
         // "assembler: line N, column C: ..." names a line of the generated text
         std::string message = error.what();
         const std::string prefix = "assembler: line ";
         const std::string columnMark = ", column ";
         if (message.compare(0, prefix.size(), prefix) == 0)
         {
            size_t comma = message.find(columnMark, prefix.size());
            size_t end = message.find(": ", prefix.size());
            // The column is copied as text; only a well-formed line number inside the origins list
            // is mapped, with filler lines taking the .org line's origin.
            if (comma != std::string::npos && end != std::string::npos && comma < end)
            {
               unsigned long number = std::stoul(message.substr(prefix.size(), comma - prefix.size()));
               std::string column = message.substr(comma + columnMark.size(), end - comma - columnMark.size());
               if (number >= 1 && number <= origins.size())
                  ThrowAt(origins[number - 1] + ":" + column, message.substr(end + 2));
            }
         }
         // Any other error passes through as it was thrown.
         throw;
      }
      result.m_labels = assembler.GetLabels();
      result.m_places.reserve(assembler.GetPlaces().size());
      for (const Assembler::Place& place : assembler.GetPlaces())
         result.m_places.push_back(origins[place.line - 1] + ":" + std::to_string(place.column));
      if (result.m_conv.m_code.size() > 0xFFFF)
         throw Base::Exception(fileName + ": code of " + std::to_string(result.m_conv.m_code.size()) +
            " words; a conversation holds at most 65535");

      ConvWriter& conv = result.m_conv;
      // Header fields without a directive keep the values the ConvWriter already holds.
      if (header.format.has_value())
         conv.m_formatWord = *header.format;
      if (header.unknown.has_value())
      {
         conv.m_unknown1 = header.unknown->first;
         conv.m_unknown2 = header.unknown->second;
      }
      // By default the block follows the slot, counted from the first conversation block.
      conv.m_stringBlock = header.block.value_or(static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot));
      // Example: globals imported with ids up to 4 and .private 3 give 4 + 1 + 3 = 8 reserved
      // words; with no globals, highestGlobal is -1 and only the private count remains.
      conv.m_globalsReserved = header.reserved.value_or(
         static_cast<Uint16>(highestGlobal + 1 + result.m_privateGlobals));
      if (header.tail.has_value())
         conv.m_tail = *header.tail;
      return result;
   }

} // namespace GameKit
