#pragma once
// Folders the tests make under the current folder, and their names as the
// debugger shows them.

#include <windows.h>
#include <string>

inline std::wstring CurrentFolder()
{
   wchar_t buffer[MAX_PATH] = {};
   DWORD length = ::GetCurrentDirectoryW(MAX_PATH, buffer);
   std::wstring folder(buffer, length);
   if (!folder.empty() && folder.back() != L'\\')
      folder += L'\\';
   return folder;
}

inline std::string CurrentFolderAnsi()
{
   char buffer[MAX_PATH] = {};
   DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
   std::string folder(buffer, length);
   if (!folder.empty() && folder.back() != '\\')
      folder += '\\';
   return folder;
}
