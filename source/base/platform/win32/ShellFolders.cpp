#include "base/FileSystem.hpp"

#include <windows.h>
#include <shlobj.h>

// The shell's folders for all users' application data and the user's
// documents, created when missing.

namespace Base::FileSystem
{
   namespace
   {
      /// the folder of a shell folder id, or the empty text when the shell has none
      std::string GetShellFolder(int folderId)
      {
         char path[MAX_PATH] = {};
         if (FAILED(SHGetFolderPathA(nullptr, folderId | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
            return std::string();
         return path;
      }
   }

   std::string GetCommonAppDataFolder()
   {
      std::string folder = GetShellFolder(CSIDL_COMMON_APPDATA);
      if (!folder.empty())
      {
         // the configuration counts only where it is really there
         std::string candidate = folder + "\\Grottix\\";
         if (FolderExists(candidate) && FileExists(candidate + "grottix.cfg"))
            return candidate;
      }
      return "./";
   }

   std::string GetUserPersonalFolder()
   {
      std::string documents = GetShellFolder(CSIDL_PERSONAL);
      return documents.empty() ? GetCommonAppDataFolder() : documents;
   }

} // namespace Base::FileSystem
