#pragma once

#include <string>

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

   /// Stops in the attached debugger as at a breakpoint, with the report of
   /// why where the tracer's user reads it. A tracer that is no debugger
   /// (strace) lets the break end the program, and the exception that would
   /// have told the report with it: the report goes out before the break.
   void BreakIntoDebugger(const std::string& report);
}
