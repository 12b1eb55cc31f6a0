#pragma once

#include <string>
#include <vector>

namespace Talkprobe
{
   /// Runs a program, found through the PATH, with the arguments and waits
   /// for its end. Returns its exit status; -1 when it could not be started
   /// or did not end by itself, with the reason in failure. Implemented once
   /// per platform in platform/<platform>/RunProgram.cpp.
   int RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& failure);

} // namespace Talkprobe
