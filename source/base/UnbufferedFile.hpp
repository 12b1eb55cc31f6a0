#pragma once

#include <SDL_rwops.h>

#include <string>

namespace Base
{
   /// Opens a file for reading as a stream without the C library's buffer,
   /// for a reader that seeks to each piece it wants and reads it whole, as
   /// the zip reader does. A buffer would cost such a reader: it is
   /// allocated at every open, and the C library reads ahead into it at
   /// every seek. nullptr when the file can't be opened, SDL_GetError()
   /// naming it.
   SDL_RWops* OpenUnbufferedFile(const std::string& path);

} // namespace Base
