/*
 * Asks FormatMessageW for the system's text of an error code, trims trailing line breaks, blanks
 * and full stops, and falls back to "error" and the number when no text remains.
 */
#include "SystemErrorText.hpp"

std::wstring SystemErrorText(DWORD error)
{
   wchar_t* buffer = nullptr;
   DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
      FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
   std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
   if (buffer != nullptr)
      ::LocalFree(buffer);

   while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
      text.pop_back();
   if (text.empty())
      text = L"error " + std::to_wstring(error);
   return text;
}
