#include "base/Version.hpp"
#include "base/Trace.hpp"

#include <GrottixVersion.hpp>

#include <cstdio>
#include <cstring>

namespace Base
{
   bool AnswerVersionRequest(const char* toolName, int argc, char* argv[])
   {
      // only the lone flag answers: "talkcarve game 1 --version" keeps
      // meaning what it meant before the flag existed
      if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
         return false;

      Trace("%s %s\n", toolName, GROTTIX_VERSION);
      std::fflush(stdout);
      return true;
   }

} // namespace Base
