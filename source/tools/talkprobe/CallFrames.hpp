#pragma once

#include "tools/talkprobe/ConversationText.hpp"
#include "conv/CodeVM.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkprobe
{
   /// One call the machine is in: the function and where it stands.
   struct CallFrame
   {
      /// the function's name; "?" where the text names none there
      std::string function;
      /// the position it stands on: in a caller, its call
      Uint16 position = 0;
      /// the line of the position; 0 for none
      unsigned int line = 0;
   };

   /// The calls the machine is in, innermost first, read from the chain of
   /// saved base pointers and return addresses on its stack. Within a
   /// function's opening and closing instructions the frame is only half
   /// made; those are read as they stand.
   std::vector<CallFrame> CallFramesOf(const ConversationText& text, const Conv::CodeVM& machine);

   /// "#0  NAME at FILE:LINE" for each frame
   std::vector<std::string> FormatBacktrace(const ConversationText& text, const std::vector<CallFrame>& frames);

} // namespace Talkprobe
