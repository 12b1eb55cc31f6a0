#pragma once

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// Writes the whole file, created or emptied first; throws
   /// Base::Exception "path: cannot write (reason)" and removes what a failed
   /// write left of it. Callers that replace a
   /// file write a new one beside it and rename (FileReplacer).
   void WriteWholeFile(const std::string& path, const std::vector<Uint8>& bytes);

   /// the text of a file, or of standard input for "-"; throws
   /// Base::FileSystemException "cannot read (reason)" naming it
   std::string ReadTextInput(const std::string& path);

   /// the reason the system gave for the last failure
   std::string SystemReason();

} // namespace Talkforge
