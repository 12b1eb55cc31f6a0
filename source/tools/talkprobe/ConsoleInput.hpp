#pragma once

#include <string>

namespace Talkprobe
{
   /// Thrown when standard input has no more lines while the debugger waits for
   /// a command or an answer; the command loop ends the program on it.
   /// Deliberately no std::exception, so that the handlers of script errors
   /// let it pass.
   struct EndOfInput
   {
   };

   /// most bytes of one line read, terminator included; the rest of a longer
   /// line is read by the next call
   constexpr int c_maxLineLength = 255;

   /// reads the next line of standard input (line feed included, when it fits);
   /// throws EndOfInput at the end of input
   std::string ReadConsoleLine();

} // namespace Talkprobe
