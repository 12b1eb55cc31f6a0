#pragma once
// The conversion between the editor's bytes and the wide text of Windows,
// in the document's code page: 0 for the system code page, 65001 for UTF-8.
// The one conversion for the editor window, the programs that drive it and
// the debugger's text from the host.

#include <windows.h>

#include <algorithm>
#include <string>

namespace Editor
{
   inline UINT WindowsCodePage(int editorCodePage)
   {
      return editorCodePage == 65001 ? CP_UTF8 : CP_ACP;
   }

   // bytes in a Windows code page as wide text; empty when they do not convert
   inline std::wstring MultiByteToWide(UINT codePage, const char* bytes, std::size_t length)
   {
      if (bytes == nullptr || length == 0)
         return std::wstring();
      const int count = static_cast<int>(std::min<std::size_t>(length, 0x7FFFFFFF));
      const int wideLength = ::MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
      if (wideLength <= 0)
         return std::wstring();
      std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
      if (::MultiByteToWideChar(codePage, 0, bytes, count, wide.data(), wideLength) != wideLength)
         return std::wstring();
      return wide;
   }

   inline std::wstring BytesToWide(int editorCodePage, const char* bytes, std::size_t length)
   {
      return MultiByteToWide(WindowsCodePage(editorCodePage), bytes, length);
   }

   inline std::wstring BytesToWide(int editorCodePage, const std::string& bytes)
   {
      return BytesToWide(editorCodePage, bytes.data(), bytes.size());
   }

   inline std::string WideToBytes(int editorCodePage, const std::wstring& text)
   {
      if (text.empty())
         return std::string();
      const UINT codePage = WindowsCodePage(editorCodePage);
      const int count = static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
      const int length = ::WideCharToMultiByte(codePage, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
      std::string bytes(static_cast<std::size_t>(std::max(0, length)), '\0');
      if (length > 0)
         ::WideCharToMultiByte(codePage, 0, text.data(), count, bytes.data(), length, nullptr, nullptr);
      return bytes;
   }
}
