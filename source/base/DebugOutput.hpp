#pragma once

namespace Base::Detail
{
   /// This platform has no debugger output channel: the console programs print
   /// everything on standard output only. A debugger that traces this process
   /// is still detected, so a failed assertion stops in it.
   bool IsDebuggerAttached();

   /// Raises SIGTRAP, which an attached debugger takes as a breakpoint.
   void BreakIntoDebugger();
}
