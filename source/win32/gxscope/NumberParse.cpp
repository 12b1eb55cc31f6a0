#include "NumberParse.hpp"

#include <cerrno>
#include <cwchar>
#include <cwctype>

unsigned int ParseUnsigned32(const std::wstring& text, int base)
{
   const wchar_t* p = text.c_str();
   while (std::iswspace(*p))
      ++p;

   bool negative = false;
   if (*p == L'+' || *p == L'-')
   {
      negative = *p == L'-';
      ++p;
   }
   // a second sign or blank after the sign makes the text no number at all
   if (*p == L'+' || *p == L'-' || std::iswspace(*p))
      return 0;

   errno = 0;
   unsigned long long magnitude = std::wcstoull(p, nullptr, base);
   if (errno == ERANGE || magnitude > 0xffffffffULL)
      return 0xffffffffu;

   unsigned int value = static_cast<unsigned int>(magnitude);
   return negative ? 0u - value : value;
}

double ParseDouble(const std::wstring& text)
{
   return std::wcstod(text.c_str(), nullptr);
}
