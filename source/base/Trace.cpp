#include "base/Trace.hpp"
#include "base/DebugOutput.hpp"

#include <cstdarg>
#include <cstdio>

int Trace(const char* format, ...)
{
   va_list args;
   va_start(args, format);
   va_list copy;
   va_copy(copy, args);
   int result = std::vprintf(format, args);
   va_end(args);

   // the debugger output gets the same text, cut to what its buffer holds
   char text[512];
   std::vsnprintf(text, sizeof(text), format, copy);
   va_end(copy);
   Base::Detail::WriteDebugOutput(text);
   return result;
}
