/*
 * String helpers: printf-style formatting through vsnprintf with a stack buffer, hexadecimal
 * printing and parsing, C-locale case changes and trimming, repeated replacement, and UTF-8
 * encoding and decoding. ConvertToWide and ConvertToUtf8 join the UTF-8 reader and writer to a
 * wchar_t form that is UTF-16 surrogate pairs where wchar_t has two bytes, and plain code points
 * otherwise. Malformed or invalid characters become U+FFFD in every conversion.
 */
#include "base/StringFunctions.hpp"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace Base
{
   namespace String
   {
      std::string Format(const char* format, ...)
      {
         va_list args;
         va_start(args, format);
         std::string result = FormatList(format, args);
         va_end(args);
         return result;
      }

      std::string FormatList(const char* format, va_list args)
      {
         // The first vsnprintf uses up args, so the second pass needs its own copy.
         va_list argsCopy;
         va_copy(argsCopy, args);

         // most texts are short names and numbers: one pass into a local
         // buffer, a second pass only for a longer text
         char local[256];
         // vsnprintf returns the full length without the terminator, even when it had to cut the
         // text; a length below 256 means the local buffer holds all of it.
         int length = std::vsnprintf(local, sizeof(local), format, args);

         std::string result;
         // A length of 0 (empty output) or a negative one (a formatting error) leaves the result
         // empty.
         if (length > 0 && static_cast<size_t>(length) < sizeof(local))
            result.assign(local, static_cast<size_t>(length));
         else if (length > 0)
         {
            // One extra byte for the terminator: a 300-character text needs a 301-byte buffer.
            std::vector<char> buffer(static_cast<size_t>(length) + 1);
            std::vsnprintf(buffer.data(), buffer.size(), format, argsCopy);
            result.assign(buffer.data(), static_cast<size_t>(length));
         }
         va_end(argsCopy);
         return result;
      }

      std::string Hex4(unsigned int value)
      {
         static const char c_digits[] = "0123456789abcdef";
         char text[8];
         // Digits are written from the end of the buffer backwards; eight places hold any 32-bit
         // value.
         size_t start = sizeof(text);
         // The loop goes on while digits remain or fewer than four are written: 0x1a writes "a"
         // and "1", then two zeros until start reaches 4, giving "001a", while 0x12345 gives five
         // digits.
         do
         {
            text[--start] = c_digits[value & 0xF];
            value >>= 4;
         } while (value != 0 || start > sizeof(text) - 4);
         return std::string(text + start, sizeof(text) - start);
      }

      int HexDigitValue(char ch)
      {
         if (ch >= '0' && ch <= '9')
            return ch - '0';
         if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
         if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
         return -1;
      }

      std::optional<unsigned int> ParseHex(std::string_view digits)
      {
         // Eight digits are at most 32 bits, so the sum below cannot overflow a 32-bit unsigned.
         if (digits.empty() || digits.size() > 8)
            return std::nullopt;
         unsigned int value = 0;
         for (char ch : digits)
         {
            int digit = HexDigitValue(ch);
            if (digit < 0)
               return std::nullopt;
            // "1f" gives 1 * 16 + 15 = 31.
            value = value * 16 + static_cast<unsigned int>(digit);
         }
         return value;
      }

      void Lowercase(std::string& text)
      {
         for (char& ch : text)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }

      void Uppercase(std::string& text)
      {
         for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      }

      void TrimStart(std::string& text)
      {
         size_t pos = 0;
         while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
         // Text made only of white space becomes empty.
         text.erase(0, pos);
      }

      void TrimEnd(std::string& text)
      {
         size_t length = text.size();
         while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1])))
            --length;
         text.erase(length);
      }

      std::string_view Trimmed(std::string_view text)
      {
         while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
         while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
         return text;
      }

      void Replace(std::string& text, const std::string& search, const std::string& replacement)
      {
         // an empty search would match everywhere and never advance
         if (search.empty())
            return;

         size_t pos = 0;
         while ((pos = text.find(search, pos)) != std::string::npos)
         {
            text.replace(pos, search.size(), replacement);
            // Going on after the replacement keeps it from being searched again: "aaa" with "a"
            // replaced by "aa" gives "aaaaaa" and the loop ends.
            pos += replacement.size();
         }
      }

      namespace
      {
         const char32_t c_replacementChar = 0xFFFD;

         void AppendWide(std::wstring& wide, char32_t codePoint)
         {
            if constexpr (sizeof(wchar_t) == 2)
            {
               // Code points past the 16-bit range become a surrogate pair: U+1F600 minus 0x10000
               // is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
               if (codePoint >= 0x10000)
               {
                  codePoint -= 0x10000;
                  wide += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
                  wide += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
                  return;
               }
            }
            // With a four-byte wchar_t every code point is stored as it is.
            wide += static_cast<wchar_t>(codePoint);
         }

      }

      void AppendUtf8(std::string& utf8, char32_t codePoint)
      {
         if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            codePoint = c_replacementChar;

         // The branch follows the number of bits the value needs: U+00E9 is below 0x800, so it
         // gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
         if (codePoint < 0x80)
            utf8 += static_cast<char>(codePoint);
         else if (codePoint < 0x800)
         {
            utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
         }
         else if (codePoint < 0x10000)
         {
            utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
            utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
         }
         else
         {
            utf8 += static_cast<char>(0xF0 | (codePoint >> 18));
            utf8 += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
         }
      }

      std::optional<char32_t> ReadUtf8Character(std::string_view utf8, size_t& pos)
      {
         // The caller must ensure pos < size; the lead byte is consumed before any check.
         unsigned char lead = static_cast<unsigned char>(utf8[pos++]);
         if (lead < 0x80)
            return lead;

         size_t followers = 0;
         char32_t codePoint = 0;
         char32_t minimum = 0;
         // The minimum is the smallest value that needs this many bytes; C0 80 decodes to 0, below
         // 0x80, and is rejected below. A stray continuation byte (0x80 to 0xBF) or a lead from
         // 0xF8 up reaches the else branch with only the lead consumed.
         if ((lead & 0xE0) == 0xC0) { followers = 1; codePoint = lead & 0x1F; minimum = 0x80; }
         else if ((lead & 0xF0) == 0xE0) { followers = 2; codePoint = lead & 0x0F; minimum = 0x800; }
         else if ((lead & 0xF8) == 0xF0) { followers = 3; codePoint = lead & 0x07; minimum = 0x10000; }
         else
            return std::nullopt;

         for (size_t i = 0; i < followers; ++i)
         {
            // A byte that is not a continuation is left unread, so the next call starts a new
            // character there.
            if (pos >= utf8.size() || (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80)
               return std::nullopt;
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
         }

         // overlong forms, surrogates and values past U+10FFFF are not characters
         if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
         return codePoint;
      }

      std::wstring ConvertToWide(const std::string& utf8)
      {
         std::wstring wide;
         size_t pos = 0;
         while (pos < utf8.size())
            AppendWide(wide, ReadUtf8Character(utf8, pos).value_or(c_replacementChar));
         return wide;
      }

      std::string ConvertToUtf8(const std::wstring& wide)
      {
         std::string utf8;
         for (size_t pos = 0; pos < wide.size(); ++pos)
         {
            char32_t codePoint = static_cast<char32_t>(wide[pos]);
            if constexpr (sizeof(wchar_t) == 2)
            {
               // The mask drops the sign extension that a signed 16-bit wchar_t would bring.
               codePoint &= 0xFFFF;
               // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D
               // << 10) + 0x200 = 0x1F600. A lone surrogate passes on, and AppendUtf8 turns it
               // into U+FFFD.
               if (codePoint >= 0xD800 && codePoint <= 0xDBFF && pos + 1 < wide.size())
               {
                  char32_t low = static_cast<char32_t>(wide[pos + 1]) & 0xFFFF;
                  if (low >= 0xDC00 && low <= 0xDFFF)
                  {
                     codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                     ++pos;
                  }
               }
            }
            AppendUtf8(utf8, codePoint);
         }
         return utf8;
      }
   }

} // namespace Base
