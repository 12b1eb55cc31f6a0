#include "base/Trace.hpp"

#include <cstdarg>
#include <cstdio>

int Trace(const char* format, ...)
{
   va_list args;
   va_start(args, format);
   int result = std::vprintf(format, args);
   va_end(args);
   return result;
}
