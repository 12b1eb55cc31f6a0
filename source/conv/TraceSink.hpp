#pragma once

#include <functional>
#include <string>

namespace Conv
{
   /// Receives the diagnostic texts of the machine and the decompiler (trace
   /// lines, messages about bad code), each a line or the part of one that a
   /// message has always been. An empty sink drops them unformatted.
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

} // namespace Conv
