#pragma once

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// the text of a file, or of standard input for "-"; throws
   /// Base::FileSystemException "cannot read (reason)" naming it
   std::string ReadTextInput(const std::string& path);

   /// the reason the system gave for the last failure
   std::string SystemReason();

} // namespace Talkforge
