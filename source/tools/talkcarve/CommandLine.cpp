#include "tools/talkcarve/CommandLine.hpp"

namespace Talkcarve
{
   std::string MakeBasePath(const std::string& folderArgument)
   {
      return folderArgument + c_folderSeparator;
   }

   bool IsAllSlots(const std::string& slotArgument)
   {
      return slotArgument == "*";
   }

   bool IsShowDisasm(const std::string& argument)
   {
      return argument == "--show-disasm";
   }

   bool IsKeepGoing(const std::string& argument)
   {
      return argument == "--keep-going";
   }

   bool HasKeepGoing(int optionCount, const char* const options[])
   {
      for (int index = 0; index < optionCount; ++index)
      {
         if (IsKeepGoing(options[index]))
            return true;
      }
      return false;
   }

} // namespace Talkcarve
