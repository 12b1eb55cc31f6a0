#include "TextConv.hpp"

#include <windows.h>
#include <climits>

std::wstring AnsiToWide(const char* text, std::size_t length)
{
   if (text == nullptr || length == 0 || length > static_cast<std::size_t>(INT_MAX))
      return std::wstring();

   int inLength = static_cast<int>(length);
   int outLength = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, inLength, nullptr, 0);
   if (outLength <= 0)
      return std::wstring();

   std::wstring result(static_cast<std::size_t>(outLength), L'\0');
   if (::MultiByteToWideChar(CP_THREAD_ACP, 0, text, inLength, result.data(), outLength) != outLength)
      return std::wstring();
   return result;
}

std::wstring AnsiToWide(const std::string& text)
{
   return AnsiToWide(text.data(), text.size());
}
