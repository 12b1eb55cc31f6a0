/*
 * Gives each byte of Lua source a LuaStyle in one left-to-right pass. At each position the first
 * one or two bytes choose the kind of token, the code finds where that token ends, fills all its
 * bytes with one style and carries on from there. The long-bracket, line-end and fill helpers
 * serve both comments and strings. Keywords are the words of list 0 given to SetKeywords. The
 * vector overload allocates the style buffer and calls the pointer overload.
 */
#include "LuaLexer.hpp"

#include <sstream>

namespace Editor
{
   namespace
   {
      // Bytes 0x80 and above count as word bytes, so the bytes of a multi-byte character stay
      // inside an identifier.
      bool IsWordStart(char c)
      {
         return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
            (static_cast<unsigned char>(c) >= 0x80);
      }

      bool IsWordChar(char c)
      {
         return IsWordStart(c) || (c >= '0' && c <= '9');
      }

      bool IsDigit(char c)
      {
         return c >= '0' && c <= '9';
      }

      bool IsHexDigit(char c)
      {
         return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      }

      // the level of a long bracket "[", "="*, "[" at pos; -1 when there is none
      int LongBracketLevel(const char* text, std::size_t length, std::size_t pos)
      {
         if (pos >= length || text[pos] != '[')
            return -1;
         std::size_t i = pos + 1;
         int level = 0;
         while (i < length && text[i] == '=')
         {
            ++level;
            ++i;
         }
         // For "[==[" the loop counts level 2 and stops on the second '['; "[=x" or a '[' at the
         // text end gives -1.
         return i < length && text[i] == '[' ? level : -1;
      }

      // the position after the closing bracket of the given level, or length
      std::size_t LongBracketEnd(const char* text, std::size_t length, std::size_t pos, int level)
      {
         // The scan looks for a ']' followed by exactly level '=' and another ']'. A closer of
         // another level, such as "]=]" inside a level-0 bracket, is skipped, and an unclosed
         // bracket runs to the end of the text.
         for (std::size_t i = pos; i < length; ++i)
         {
            if (text[i] != ']')
               continue;
            std::size_t j = i + 1;
            int equals = 0;
            while (j < length && text[j] == '=')
            {
               ++equals;
               ++j;
            }
            if (equals == level && j < length && text[j] == ']')
               return j + 1;
         }
         return length;
      }

      std::size_t LineEnd(const char* text, std::size_t length, std::size_t pos)
      {
         // Stops before either '\r' or '\n', so the line break is not part of the token and the
         // main loop styles it as default.
         while (pos < length && text[pos] != '\n' && text[pos] != '\r')
            ++pos;
         return pos;
      }

      void Fill(unsigned char* styles, std::size_t from, std::size_t to, LuaStyle style)
      {
         for (std::size_t i = from; i < to; ++i)
            styles[i] = static_cast<unsigned char>(style);
      }
   }

   void LuaLexer::SetKeywords(int list, const std::string& words)
   {
      // A call for any other list leaves list 0 as it was.
      if (list != 0)
         return;
      // The new words replace the old list rather than adding to it.
      m_keywords.clear();
      std::istringstream stream(words);
      std::string word;
      while (stream >> word)
         m_keywords.insert(word);
   }

   std::vector<unsigned char> LuaLexer::Lex(const std::string& text) const
   {
      std::vector<unsigned char> styles(text.size(), 0);
      Lex(text.data(), text.size(), styles.data());
      return styles;
   }

   void LuaLexer::Lex(const char* text, std::size_t length, unsigned char* styles) const
   {
      // Every branch below sets end past pos, so each pass moves forward by at least one byte and
      // every byte of the text gets a style.
      std::size_t pos = 0;

      // a "#!" line at the very start is left to the program loader
      if (length >= 2 && text[0] == '#' && text[1] == '!')
      {
         pos = LineEnd(text, length, 0);
         Fill(styles, 0, pos, luaStylePreprocessor);
      }

      while (pos < length)
      {
         const char c = text[pos];
         // At the last byte next is '\0', so the two-byte tests below need no bounds check of
         // their own.
         const char next = pos + 1 < length ? text[pos + 1] : '\0';
         std::size_t end = pos + 1;
         LuaStyle style = luaStyleDefault;

         if (c == '-' && next == '-')
         {
            const int level = LongBracketLevel(text, length, pos + 2);
            if (level >= 0)
            {
               // The scan starts after the opening bracket: two dashes plus level '=' plus two
               // '['. For "--[[x]]" at 0, level is 0, the scan starts at 4 and the comment ends at
               // 7.
               end = LongBracketEnd(text, length, pos + 2 + static_cast<std::size_t>(level) + 2, level);
               style = luaStyleComment;
            }
            else
            {
               end = LineEnd(text, length, pos);
               // Three dashes make a doc comment, two a line comment; both stop before the line
               // break.
               style = pos + 2 < length && text[pos + 2] == '-' ? luaStyleCommentDoc : luaStyleCommentLine;
            }
         }
         else if (c == '[' && LongBracketLevel(text, length, pos) >= 0)
         {
            // Only "[[" or "[" with '=' and another '[' opens a long string; a lone '[' falls
            // through to the operator case.
            const int level = LongBracketLevel(text, length, pos);
            end = LongBracketEnd(text, length, pos + static_cast<std::size_t>(level) + 2, level);
            style = luaStyleLiteralString;
         }
         else if (c == '"' || c == '\'')
         {
            // a short string ends at its quote or, left open, at the line end
            style = c == '"' ? luaStyleString : luaStyleCharacter;
            end = pos + 1;
            while (end < length && text[end] != '\n' && text[end] != '\r')
            {
               // A backslash skips the byte after it, so an escaped quote does not close the
               // string. A backslash as the very last byte is instead compared with the quote.
               if (text[end] == '\\' && end + 1 < length)
               {
                  // an escaped line break continues the string
                  if (text[end + 1] == '\r' && end + 2 < length && text[end + 2] == '\n')
                     end += 3;
                  else
                     end += 2;
                  continue;
               }
               // The post-increment includes the closing quote in the token.
               if (text[end++] == c)
                  break;
            }
         }
         else if (IsDigit(c) || (c == '.' && IsDigit(next)))
         {
            style = luaStyleNumber;
            // A hex number takes hex digits, '.', a 'p' exponent that is not the last byte and a
            // sign right after 'p', so "0x1p-4" is one token.
            if (c == '0' && (next == 'x' || next == 'X'))
            {
               end = pos + 2;
               while (end < length && (IsHexDigit(text[end]) || text[end] == '.' ||
                         ((text[end] == 'p' || text[end] == 'P') && end + 1 < length) ||
                         ((text[end] == '+' || text[end] == '-') && (text[end - 1] == 'p' || text[end - 1] == 'P'))))
                  ++end;
            }
            else
            {
               // A decimal number takes digits, '.', 'e' and a sign only right after 'e', so
               // "1.5e+3" is one token, while "1abc" splits into the number "1" and the identifier
               // "abc".
               end = pos;
               while (end < length && (IsDigit(text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                         ((text[end] == '+' || text[end] == '-') && (text[end - 1] == 'e' || text[end - 1] == 'E'))))
                  ++end;
            }
         }
         else if (IsWordStart(c))
         {
            end = pos;
            while (end < length && IsWordChar(text[end]))
               ++end;
            // The whole word is tested, so "endx" is an identifier even when "end" is a keyword.
            style = IsKeyword(std::string(text + pos, end - pos)) ? luaStyleKeyword : luaStyleIdentifier;
         }
         else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')
         {
            // White space is styled one byte at a time.
            style = luaStyleDefault;
         }
         else
         {
            // Any other byte, including a lone '-' or '[', is a one-byte operator.
            style = luaStyleOperator;
         }

         Fill(styles, pos, end, style);
         pos = end;
      }
   }
}
