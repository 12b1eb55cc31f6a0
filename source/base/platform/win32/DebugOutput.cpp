#include "base/DebugOutput.hpp"

#include <windows.h>

namespace Base::Detail
{
   void WriteDebugOutput(const char* text)
   {
      OutputDebugStringA(text);
   }

   bool IsDebuggerAttached()
   {
      return IsDebuggerPresent() != FALSE;
   }

   void BreakIntoDebugger()
   {
      DebugBreak();
   }
}
