#pragma once

namespace Base::Detail
{
   // The debugger services of the platform, implemented once per platform in
   // base/platform/<platform>/DebugOutput.cpp.

   /// Passes a text to the debugger output channel, where the platform has
   /// one (Windows); elsewhere the console programs print on standard output
   /// only and this does nothing.
   void WriteDebugOutput(const char* text);

   /// Whether a debugger is attached to this process, so that a failed
   /// assertion stops in it.
   bool IsDebuggerAttached();

   /// Stops in the attached debugger as at a breakpoint.
   void BreakIntoDebugger();
}
