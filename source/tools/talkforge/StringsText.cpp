/*
 * Writes the game's string blocks as a text of one numbered string per line and reads such a text
 * back. ReadStringsText walks the lines with a LineReader, which also gives every error its file,
 * line and column; an "@block" line starts a block, and each string line is checked by
 * ParseStringNumber and unescaped, while numbers it skips are filled with empty strings and
 * recorded in leftOut.
 */
#include "tools/talkforge/StringsText.hpp"
#include "base/TextEscapes.hpp"
#include "base/Exception.hpp"
#include "base/StringFunctions.hpp"

#include <cctype>
#include <cstdio>

namespace Talkforge
{
   namespace
   {
      const std::string c_blockMark = "@block";

      std::string EscapeStringLine(const std::string& text)
      {
         std::string line = Base::EscapeText(text);
         // Only the last byte changes: other trailing blanks are no longer at the line's end once
         // it ends in "\x20".
         if (!line.empty() && line.back() == ' ')
            line = line.substr(0, line.size() - 1) + "\\x20";
         return line;
      }

      /// the largest string number: a block holds at most 65535 strings
      const unsigned long c_maxStringNumber = 0xFFFE;

      /// reads the lines of a text one at a time, knowing where it is
      class LineReader
      {
      public:
         // Holds references: the text and the file name must outlive the reader.
         LineReader(const std::string& text, const std::string& fileName)
            : m_text(text), m_fileName(fileName)
         {
         }

         bool Next(std::string& line)
         {
            // A text ending in a line feed yields no empty last line, and a last line without one
            // is still read.
            if (m_start >= m_text.size())
               return false;
            size_t end = m_text.find('\n', m_start);
            if (end == std::string::npos)
               end = m_text.size();
            line = m_text.substr(m_start, end - m_start);
            if (!line.empty() && line.back() == '\r')
               line.pop_back(); // a line end written on another system
            m_start = end + 1;
            // Line numbers count from 1, and callers give columns from 1 as well.
            ++m_lineNumber;
            return true;
         }

         [[noreturn]] void Fail(size_t column, const std::string& message) const
         {
            throw Base::Exception(Place(column) + ": " + message);
         }

         /// "file:line:column" of a column of the current line
         std::string Place(size_t column) const
         {
            return m_fileName + ":" + std::to_string(m_lineNumber) + ":" + std::to_string(column);
         }

      private:
         const std::string& m_text;
         const std::string& m_fileName;
         size_t m_start = 0;
         unsigned int m_lineNumber = 0;
      };

      /// the string of a line, from its position on
      std::string UnescapeStringLine(const std::string& line, size_t start, const LineReader& reader)
      {
         try
         {
            // Turns an escape error into a failure at its column of the line; Fail throws, so
            // nothing falls out of the catch.
            return Base::UnescapeText(line, start);
         }
         catch (const Base::EscapeError& error)
         {
            reader.Fail(error.Column(), error.what());
         }
      }

      /// "12: text" or "12:": checks the number, which comes after the
      /// block's strings so far (next: their count); returns the colon's position
      size_t ParseStringNumber(const std::string& line, size_t next, const LineReader& reader)
      {
         // The first non-digit must be the colon; no digit before it, or no colon at all, is an
         // error, the latter reported one past the line's end.
         size_t colon = line.find_first_not_of("0123456789");
         if (colon == 0 || colon == std::string::npos || line[colon] != ':')
            reader.Fail(colon == std::string::npos ? line.size() + 1 : colon + 1,
               "expected the string's number and \":\" (\"12: text\")");
         // At most five digits are allowed before converting, so stoul only sees short numbers;
         // "70000:" still fails the range.
         if (colon > 5 || std::stoul(line.substr(0, colon)) > c_maxStringNumber)
            reader.Fail(1, "a block numbers its strings from 0 to " + std::to_string(c_maxStringNumber));
         unsigned long number = std::stoul(line.substr(0, colon));
         // next is the count read so far: with strings 0 to 3 read, "3:" is given twice and "1:"
         // goes backwards.
         if (number < next)
            reader.Fail(1, "string " + std::to_string(number) + (number + 1 == next ? " given twice" :
               " after string " + std::to_string(next - 1) + " (the numbers of a block go up)"));
         // After the colon there must be a blank, unless the line ends there as an empty string.
         if (colon + 1 < line.size() && line[colon + 1] != ' ')
            reader.Fail(colon + 2, "expected a blank after \"" + line.substr(0, colon + 1) + "\"");
         return colon;
      }

      /// "@block 0e01": the number in hex, 0x allowed
      Uint16 ParseBlockLine(const std::string& line, const LineReader& reader)
      {
         size_t pos = c_blockMark.size();
         // The mark must be followed by a blank or a tab, so "@blocks" and a bare "@block" are
         // refused.
         if (line.compare(0, pos, c_blockMark) != 0 || pos >= line.size() || (line[pos] != ' ' && line[pos] != '\t'))
            reader.Fail(1, "expected \"@block\" and a block number in hex");
         pos = line.find_first_not_of(" \t", pos);
         if (pos == std::string::npos)
            reader.Fail(line.size() + 1, "missing value: @block needs a block number in hex");
         size_t digitsStart = pos;
         // A 0x prefix is skipped and does not count among the four digits: "@block 0x0e01" gives
         // 0x0e01.
         if (line.compare(pos, 2, "0x") == 0 || line.compare(pos, 2, "0X") == 0)
            digitsStart += 2;
         size_t end = line.find_first_of(" \t", digitsStart);
         if (end == std::string::npos)
            end = line.size();
         if (end == digitsStart || end - digitsStart > 4)
            reader.Fail(pos + 1, "expected a block number of one to four hex digits");
         unsigned int number = 0;
         for (size_t i = digitsStart; i < end; ++i)
         {
            int digit = Base::String::HexDigitValue(line[i]);
            if (digit < 0)
               reader.Fail(i + 1, "expected a hex digit in the block number");
            number = number * 16 + static_cast<unsigned int>(digit);
         }
         // Trailing blanks are allowed; anything else after the number fails.
         size_t rest = line.find_first_not_of(" \t", end);
         if (rest != std::string::npos)
            reader.Fail(rest + 1, "unexpected text after the block number");
         return static_cast<Uint16>(number);
      }
   } // unnamed namespace

   std::string WriteStringsText(const GameKit::StringBlocks& blocks)
   {
      std::string text =
         "# game strings: an \"@block\" line (number in hex) starts each block, then one string a line\n"
         "# after its number in the block: \"12: text\"; \"12:\" alone is an empty string\n"
         "# escapes: \\n line feed, \\\\ backslash, \\r, \\t, \\xHH other bytes; lines starting with # are comments\n";
      for (const auto& [block, strings] : blocks)
      {
         char header[32];
         // Four lowercase hex digits, which ParseBlockLine reads back: block 0xE01 gives "@block
         // 0e01".
         std::snprintf(header, sizeof(header), "%s %04x\n", c_blockMark.c_str(), static_cast<unsigned int>(block));
         text += header;
         for (size_t number = 0; number < strings.size(); ++number)
         {
            text += std::to_string(number) + ":";
            // An empty string is "N:" alone, without the blank that comes before a string's text.
            if (!strings[number].empty())
               text += " " + EscapeStringLine(strings[number]);
            text += '\n';
         }
      }
      return text;
   }

   StringsTextContent ReadStringsText(const std::string& text, const std::string& fileName)
   {
      StringsTextContent content;
      LineReader reader(text, fileName);
      std::vector<std::string>* current = nullptr;
      std::vector<Uint16>* leftOut = nullptr;
      std::string line;
      while (reader.Next(line))
      {
         // an empty string has its number, so that an empty line is only space
         if (line.empty() || line[0] == '#')
            continue;

         if (line[0] == '@')
         {
            Uint16 block = ParseBlockLine(line, reader);
            auto inserted = content.blocks.emplace(block, std::vector<std::string>());
            if (!inserted.second)
               reader.Fail(1, "block " + line.substr(c_blockMark.size() + 1) + " given twice");
            // Pointers into the maps' elements stay valid while later blocks are added, since a
            // std::map never moves its elements.
            current = &inserted.first->second;
            // operator[] makes an entry for every block; the empty ones are erased after the last
            // line.
            leftOut = &content.leftOut[block];
            continue;
         }

         if (current == nullptr)
            reader.Fail(1, "expected \"@block\" before the first string");
         size_t colon = ParseStringNumber(line, current->size(), reader);
         // With strings 0 and 1 read, "4: x" records 2 and 3 as left out and stores them empty
         // before 4.
         unsigned long number = std::stoul(line.substr(0, colon));
         // the strings between the last one and this one are left out
         while (current->size() < number)
         {
            leftOut->push_back(static_cast<Uint16>(current->size()));
            current->emplace_back();
         }
         current->push_back(colon + 1 == line.size() ? std::string() : UnescapeStringLine(line, colon + 2, reader));
         // Each column that Utf8Columns reports in the string part becomes a warning, and the line
         // is still read.
         for (size_t column : Base::Utf8Columns(line, colon + 1))
            content.warnings.push_back(Base::Utf8Warning(reader.Place(column), line, column));
      }

      // a block that leaves out nothing has no entry
      for (auto entry = content.leftOut.begin(); entry != content.leftOut.end();)
         entry = entry->second.empty() ? content.leftOut.erase(entry) : std::next(entry);
      return content;
   }

} // namespace Talkforge
