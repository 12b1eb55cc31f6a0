#pragma once
// The system calls a file replacement makes on Windows, in one table: tests
// put calls there that fail as a full disk or a failing device would, since
// fault injection by strace does not reach a Windows program under Wine.

#include <windows.h>

namespace Base::FileSystem
{
   struct ReplacementCalls
   {
      decltype(&::WriteFile) writeFile = &::WriteFile;
      decltype(&::FlushFileBuffers) flushFileBuffers = &::FlushFileBuffers;
      decltype(&::MoveFileExW) moveFileExW = &::MoveFileExW;
   };

   /// the calls FileReplacement makes; the system's unless a test set others
   ReplacementCalls& CurrentReplacementCalls();
}
