/*
 * Converts game texts to and from a one-line escaped form and finds UTF-8 characters in such
 * lines. EscapeText writes the escapes. ReadEscaped is the single reader behind UnescapeText (to
 * the end of the line) and UnescapeLiteral (to a closing quote), and it throws EscapeError with a
 * column counted from 1. Utf8Length recognises a multi-byte UTF-8 character, which Utf8Columns
 * uses to list positions and Utf8Warning uses to describe one.
 */
#include "base/TextEscapes.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <cstdio>

namespace Base
{
   namespace
   {
      /// two lower-case hexadecimal digits
      std::string HexByte(unsigned char byte)
      {
         // Four bytes hold the two digits and the terminator.
         char hex[4];
         std::snprintf(hex, sizeof(hex), "%02x", byte);
         return hex;
      }

      /// the length of the UTF-8 character starting at the position, 0 when none of two or more bytes starts there
      size_t Utf8Length(const std::string& line, size_t position)
      {
         unsigned char lead = static_cast<unsigned char>(line[position]);
         // The lead byte sets the length; C0, C1 and bytes from F5 up start nothing, and a
         // character cut off by the line's end counts as none.
         size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 :
            lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
         if (length == 0 || position + length > line.size())
            return 0;
         for (size_t next = position + 1; next < position + length; ++next)
         {
            unsigned char byte = static_cast<unsigned char>(line[next]);
            // Every following byte must be a continuation byte, 0x80 to 0xBF.
            if (byte < 0x80 || byte > 0xBF)
               return 0;
         }
         return length;
      }
   } // unnamed namespace

   std::string EscapeText(const std::string& text)
   {
      std::string escaped;
      escaped.reserve(text.size());
      for (char ch : text)
      {
         unsigned char byte = static_cast<unsigned char>(ch);
         // The switch tests the char, while the range test uses the unsigned byte, since char may
         // be signed.
         switch (ch)
         {
         case '"': escaped += "\\\""; break;
         case '\\': escaped += "\\\\"; break;
         case '\n': escaped += "\\n"; break;
         case '\r': escaped += "\\r"; break;
         case '\t': escaped += "\\t"; break;
         default:
            // Bytes from 0x80 up fall to the else branch and stay as they are; 0x1B becomes
            // "\x1b".
            if (byte < 0x20 || byte == 0x7F)
               escaped += "\\x" + HexByte(byte);
            else
               escaped += ch;
         }
      }
      return escaped;
   }

   namespace
   {
      /// Reads escaped text from "start" on: to the line's end, or with
      /// toQuote to the first quote of its own, whose position it returns
      /// (npos when there is none).
      size_t ReadEscaped(const std::string& line, size_t start, bool toQuote, std::string& text)
      {
         const char* const endMark = "a text cannot hold \"|\" (the game's end mark)";
         const char* const expected = " (expected \\\", \\\\, \\n, \\r, \\t or \\xHH)";
         text.clear();
         // The text is never longer than the rest of the line; the min keeps a start past the end
         // from underflowing.
         text.reserve(line.size() - std::min(start, line.size()));
         for (size_t i = start; i < line.size(); ++i)
         {
            char ch = line[i];
            unsigned char byte = static_cast<unsigned char>(ch);
            // Only a literal stops at a bare quote; in line mode the quote is kept as text.
            if (ch == '"' && toQuote)
               return i;
            // The end mark is checked before escapes, so a bare "|" throws wherever it stands;
            // columns are i + 1.
            if (ch == '|')
               throw EscapeError(i + 1, endMark);
            // a literal is written by EscapeText, which writes no control
            // byte as it is; a tab is taken, as C takes it
            if (toQuote && ((byte < 0x20 && ch != '\t') || byte == 0x7F))
               throw EscapeError(i + 1, "the byte 0x" + HexByte(byte) + " written as \\x" + HexByte(byte));
            if (ch != '\\')
            {
               text += ch;
               continue;
            }
            if (i + 1 >= line.size())
               throw EscapeError(i + 1, std::string("a backslash ends the line") + expected);
            char next = line[i + 1];
            switch (next)
            {
            case '"': text += '"'; break;
            case 'n': text += '\n'; break;
            case '\\': text += '\\'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'x':
            {
               // Each digit is bounds-checked on its own, so "\x4" at the line's end throws rather
               // than reading past it; "\x0a" gives 0 * 16 + 10, a newline.
               int high = i + 2 < line.size() ? Base::String::HexDigitValue(line[i + 2]) : -1;
               int low = i + 3 < line.size() ? Base::String::HexDigitValue(line[i + 3]) : -1;
               if (high < 0 || low < 0)
                  throw EscapeError(i + 1, "\\x needs two hex digits");
               char value = static_cast<char>(high * 16 + low);
               if (value == '|')
                  throw EscapeError(i + 1, endMark);
               text += value;
               // Together with the ++i below and the loop's own step, this moves past the x and
               // both digits.
               i += 2;
               break;
            }
            default:
               throw EscapeError(i + 1, std::string("unknown escape \\") + next + expected);
            }
            ++i;
         }
         // Reached at the line's end; in line mode this is always the result, and UnescapeText
         // ignores it.
         return std::string::npos;
      }
   } // unnamed namespace

   std::string UnescapeText(const std::string& line, size_t start)
   {
      std::string text;
      ReadEscaped(line, start, false, text);
      return text;
   }

   size_t UnescapeLiteral(const std::string& line, size_t start, std::string& text)
   {
      return ReadEscaped(line, start, true, text);
   }

   std::vector<size_t> Utf8Columns(const std::string& line, size_t start)
   {
      std::vector<size_t> columns;
      // A start at or past the line's end gives no columns.
      for (size_t position = start; position < line.size(); ++position)
      {
         size_t length = Utf8Length(line, position);
         if (length == 0)
            continue;
         columns.push_back(position + 1);
         // Skips the rest of the character: an "é" at index 3 is listed as column 4, and the scan
         // resumes at index 5.
         position += length - 1;
      }
      return columns;
   }

   std::string Utf8Warning(const std::string& place, const std::string& line, size_t column)
   {
      // The column is counted from 1, as Utf8Columns gives it; where no valid character starts,
      // the length is 0 and the quoted text and bytes are empty.
      size_t length = Utf8Length(line, column - 1);
      std::string bytes;
      for (size_t index = column - 1; index < column - 1 + length; ++index)
         bytes += "\\x" + HexByte(static_cast<unsigned char>(line[index]));
      // The character appears both as it is and as its \x bytes: "é" gives "\xc3\xa9" and a count
      // of 2.
      return place + ": warning: \"" + line.substr(column - 1, length) + "\" is written in UTF-8 (" + bytes +
         "), which the game shows as " + std::to_string(length) +
         " characters of its own; give the game's character as one \\xHH";
   }

} // namespace Base
