/*
 * Finds the layout file under the roaming application data folder, reads it whole as bytes, and
 * saves it by first making its parent folders and then writing through a temporary file beside it.
 * A failed read gives no text, while a failed save gives the system's reason as text.
 */
#include "WindowLayoutFile.hpp"
#include "FileReplacing.hpp"
#include "SystemErrorText.hpp"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace
{
   // far more than any layout: a larger file is no layout of ours
   const DWORD c_maxLayoutFileSize = 64 * 1024;

   std::wstring RoamingAppDataFolder()
   {
      // With no buffer the call returns the length including the terminating null, so 1 or 0 means
      // unset or empty.
      DWORD length = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
      if (length > 1)
      {
         std::wstring folder(length, L'\0');
         length = ::GetEnvironmentVariableW(L"APPDATA", folder.data(), length);
         // The second call returns the length without the null, so the resize drops it; a failed
         // call returns 0, which falls through to the shell folder.
         folder.resize(length);
         if (!folder.empty())
            return folder;
      }

      wchar_t* known = nullptr;
      std::wstring folder;
      if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known)))
         folder = known;
      ::CoTaskMemFree(known);
      return folder;
   }

   // the folders of the file, each made when missing; empty or the reason
   std::wstring MakeFolders(const std::wstring& fileName)
   {
      std::size_t end = fileName.find_last_of(L"\\/");
      if (end == std::wstring::npos || end == 0)
         return std::wstring();
      int result = ::SHCreateDirectoryExW(nullptr, fileName.substr(0, end).c_str(), nullptr);
      // A folder that already exists counts as success, so saving twice in a row does not fail.
      if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS && result != ERROR_FILE_EXISTS)
         return SystemErrorText(static_cast<DWORD>(result));
      return std::wstring();
   }
}

std::wstring DefaultLayoutFilePath()
{
   std::wstring folder = RoamingAppDataFolder();
   if (folder.empty())
      return folder;
   // This avoids a doubled separator when the folder already ends in a backslash.
   if (folder.back() != L'\\')
      folder += L'\\';
   return folder + L"Grottix\\gxscope\\layout.txt";
}

std::optional<std::string> ReadLayoutText(const std::wstring& fileName)
{
   HANDLE file = ::CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL, nullptr);
   if (file == INVALID_HANDLE_VALUE)
      return std::nullopt;
   LARGE_INTEGER size = {};
   std::optional<std::string> text;
   // If the size query fails or the file is too large, text stays empty, the same as a missing
   // file.
   if (::GetFileSizeEx(file, &size) && size.QuadPart <= c_maxLayoutFileSize)
   {
      std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
      DWORD read = 0;
      if (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
      {
         // A single read may return fewer bytes than the size queried, so the text keeps only what
         // arrived.
         bytes.resize(read);
         text = std::move(bytes);
      }
   }
   ::CloseHandle(file);
   return text;
}

std::wstring SaveLayoutText(const std::wstring& fileName, const std::string& text)
{
   std::wstring reason = MakeFolders(fileName);
   if (!reason.empty())
      return reason;
   // The temporary file sits beside the target, so the folders must exist before it is written.
   return WriteFileReplacing(fileName, fileName + L".tmp",
      [&](Base::FileSystem::FileReplacement& file) { return file.Write(text.data(), text.size()); });
}
