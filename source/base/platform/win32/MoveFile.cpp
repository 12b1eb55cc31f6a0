#include "base/FileSystem.hpp"

#include <cerrno>
#include <windows.h>

namespace Base::FileSystem
{
   bool MoveFileOver(const std::string& from, const std::string& to)
   {
      // the C library's rename refuses an existing target here
      if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
         return true;

      // callers tell the reason from errno, as on other platforms
      switch (GetLastError())
      {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
         errno = ENOENT;
         break;
      case ERROR_ACCESS_DENIED:
      case ERROR_SHARING_VIOLATION:
         errno = EACCES;
         break;
      default:
         errno = EIO;
         break;
      }
      return false;
   }
}
