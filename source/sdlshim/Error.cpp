#include <SDL_error.h>

#include <cstdarg>
#include <cstdio>

namespace
{
   // long enough for a message naming a file path; longer texts are cut
   thread_local char t_lastError[1024];
}

int SDL_SetError(const char* format, ...)
{
   va_list args;
   va_start(args, format);
   std::vsnprintf(t_lastError, sizeof(t_lastError), format, args);
   va_end(args);
   return -1;
}

const char* SDL_GetError()
{
   return t_lastError;
}

void SDL_ClearError()
{
   t_lastError[0] = 0;
}
