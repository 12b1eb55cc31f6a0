#include "base/TraceSink.hpp"
#include "base/StringFunctions.hpp"
#include "base/Trace.hpp"

#include <cstdarg>
#include <cstdio>

namespace Base
{
   void Emit(const TraceSink& sink, const char* format, ...)
   {
      if (!sink)
         return;

      va_list args;
      va_start(args, format);
      std::string text = String::FormatList(format, args);
      va_end(args);

      sink(text);
   }

   TraceSink StandardOutputTrace()
   {
      // the texts are formatted already; a zero byte ends one, as it ended
      // the formatted text
      return [](const std::string& text) { Trace("%s", text.c_str()); };
   }

   TraceSink StandardErrorTrace()
   {
      return [](const std::string& text)
      {
         std::fflush(stdout);
         std::fputs(text.c_str(), stderr);
      };
   }

} // namespace Base
