#include "base/UnbufferedFile.hpp"

#include <SDL_error.h>

#include <cstdio>

namespace Base
{
   SDL_RWops* OpenUnbufferedFile(const std::string& path)
   {
      std::FILE* file = std::fopen(path.c_str(), "rb");
      if (file == nullptr)
      {
         SDL_SetError("couldn't open %s", path.c_str());
         return nullptr;
      }

      // without a buffer every read and seek goes to the system as it is
      // asked; a stream that can't do without one still reads right
      std::setvbuf(file, nullptr, _IONBF, 0);
      SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
      if (stream == nullptr)
         std::fclose(file);
      return stream;
   }

} // namespace Base
