/*
 * Scans every argv entry, argv[0] included, for an exact "--help" or "-h"; no other spelling
 * counts.
 */
#include "base/HelpRequest.hpp"

#include <string_view>

namespace Base
{
   bool AsksForHelp(int argc, const char* const argv[])
   {
      for (int index = 0; index < argc; ++index)
      {
         std::string_view argument = argv[index];
         if (argument == "--help" || argument == "-h")
            return true;
      }
      return false;
   }

} // namespace Base
