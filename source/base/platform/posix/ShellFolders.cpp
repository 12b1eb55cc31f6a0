#include "base/FileSystem.hpp"

#include <cstdlib>

// Linux has no shell folders: the desktop's configuration and documents
// folders take their place.

namespace Base::FileSystem
{
   namespace
   {
      const char* GetEnv(const char* name)
      {
         const char* value = std::getenv(name);
         return value != nullptr && *value != 0 ? value : nullptr;
      }
   }

   std::string GetCommonAppDataFolder()
   {
      // the all-users configuration folder of the desktop: the first
      // entry of $XDG_CONFIG_DIRS, or /etc/xdg when that is not set
      std::string base = "/etc/xdg";
      if (const char* configDirs = GetEnv("XDG_CONFIG_DIRS"))
      {
         std::string dirs = configDirs;
         std::string first = dirs.substr(0, dirs.find(':'));
         if (!first.empty())
            base = first;
      }
      if (base.back() == '/')
         base.pop_back();

      std::string candidate = base + "/grottix/";
      if (FolderExists(candidate) && FileExists(candidate + "grottix.cfg"))
         return candidate;

      return "./";
   }

   std::string GetUserPersonalFolder()
   {
      if (const char* documents = GetEnv("XDG_DOCUMENTS_DIR"))
         return documents;

      if (const char* home = GetEnv("HOME"))
      {
         std::string homeFolder = home;
         while (homeFolder.size() > 1 && homeFolder.back() == '/')
            homeFolder.pop_back();
         if (FolderExists(homeFolder + "/Documents"))
            return homeFolder + "/Documents";
         return homeFolder;
      }

      return GetCommonAppDataFolder();
   }

} // namespace Base::FileSystem
