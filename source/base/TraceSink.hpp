#pragma once

#include <functional>
#include <string>

namespace Base
{
   /// Receives the messages of a library: the trace lines of the machine and
   /// the decompiler's messages about bad code, the archives that the scan
   /// of a game folder could not open, a string the game does not have. Each
   /// is a line or the part of one that a message has always been. The
   /// libraries write nowhere on their own: their caller decides where the
   /// messages go, and an empty sink drops them unformatted.
   using TraceSink = std::function<void(const std::string& text)>;

   /// formats the text printf-style and hands it to the sink; does nothing,
   /// not even the formatting, for an empty sink
   void Emit(const TraceSink& sink, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

   /// a sink that writes to the console programs' message output (standard
   /// output and the debugger output, as Trace does)
   TraceSink StandardOutputTrace();

   /// a sink that writes to standard error, for the messages that a
   /// program keeps apart from its output there; standard output is
   /// flushed first, so that both keep their order on one console
   TraceSink StandardErrorTrace();

} // namespace Base
