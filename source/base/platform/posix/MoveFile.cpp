#include "base/FileSystem.hpp"

#include <cstdio>

namespace Base::FileSystem
{
   bool MoveFileOver(const std::string& from, const std::string& to)
   {
      // rename takes the place of an existing file in one step
      return std::rename(from.c_str(), to.c_str()) == 0;
   }
}
