#include "tools/talkprobe/ConsoleInput.hpp"

#include <cstdio>

namespace Talkprobe
{
   std::string ReadConsoleLine()
   {
      // a prompt printed without line break shows before the program waits
      std::fflush(stdout);

      char buffer[c_maxLineLength] = {};
      if (std::fgets(buffer, sizeof(buffer), stdin) == nullptr)
         throw EndOfInput();

      return buffer;
   }

} // namespace Talkprobe
