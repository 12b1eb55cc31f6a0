#include "TextConv.hpp"
#include "editor/CodePageText.hpp"

#include <windows.h>
#include <climits>

std::wstring AnsiToWide(const char* text, std::size_t length)
{
   // a longer text is no host text (see c_maxHostTextLength)
   if (length > static_cast<std::size_t>(INT_MAX))
      return std::wstring();
   return Editor::MultiByteToWide(CP_THREAD_ACP, text, length);
}

std::wstring AnsiToWide(const std::string& text)
{
   return AnsiToWide(text.data(), text.size());
}
