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

   void BreakIntoDebugger(const std::string&)
   {
      // the debugger has the report from the debugger output already
      DebugBreak();
   }
}
