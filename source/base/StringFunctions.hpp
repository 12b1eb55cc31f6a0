#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace Base
{
   /// String helpers on 8-bit strings; the in-place ones change their argument.
   namespace String
   {
      /// printf-style formatting into a string of any length
      std::string Format(const char* format, ...)
#if defined(__GNUC__)
         __attribute__((format(printf, 1, 2)))
#endif
         ;

      /// the same over an argument list that the caller starts and ends
      std::string FormatList(const char* format, va_list args);

      /// a number in lowercase hexadecimal, at least four digits, as "%04x"
      /// prints it, without the cost of a format: names of code positions
      /// are made for every instruction
      std::string Hex4(unsigned int value);

      /// the value of a hexadecimal digit of either case, -1 for any other
      /// character (no locale: file names and listings are read alike everywhere)
      int HexDigitValue(char ch);

      /// the number that the text writes in one to eight hexadecimal digits
      /// alone: no prefix, no sign, no white space; nothing for any other text
      std::optional<unsigned int> ParseHex(std::string_view digits);

      /// per character, C locale
      void Lowercase(std::string& text);
      void Uppercase(std::string& text);

      /// removes white space at the start or at the end
      void TrimStart(std::string& text);
      void TrimEnd(std::string& text);
      /// the text without white space at the start and at the end
      std::string_view Trimmed(std::string_view text);

      /// replaces every occurrence of search, scanning left to right and
      /// going on after each inserted replacement; an empty search does nothing
      void Replace(std::string& text, const std::string& search, const std::string& replacement);

      /// the character that starts at pos of UTF-8 text (pos < size), pos
      /// moved past it; nothing for a malformed sequence (an overlong form, a
      /// surrogate, a stray or missing continuation byte), pos then past the
      /// bytes read of it
      std::optional<char32_t> ReadUtf8Character(std::string_view utf8, size_t& pos);
      /// the character in UTF-8 at the end of the text; one that is none
      /// (a surrogate, past U+10FFFF) as U+FFFD
      void AppendUtf8(std::string& utf8, char32_t codePoint);

      /// UTF-8 to wide text; a malformed sequence becomes U+FFFD
      std::wstring ConvertToWide(const std::string& utf8);
      /// wide text (UTF-16 or UTF-32, as wchar_t is) to UTF-8
      std::string ConvertToUtf8(const std::wstring& wide);
   }

} // namespace Base
