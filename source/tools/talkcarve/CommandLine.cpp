#include "tools/talkcarve/CommandLine.hpp"

#include <cstdlib>

namespace
{
   /// the number as strtol reads it; a number beyond the range of long reads
   /// as the range's end, as strtol gives it
   long ParseNumber(const std::string& text, int base)
   {
      return std::strtol(text.c_str(), nullptr, base);
   }
} // unnamed namespace

namespace Talkcarve
{
   std::string MakeBasePath(const std::string& folderArgument)
   {
      return folderArgument + c_folderSeparator;
   }

   Uint16 ParseSlot(const std::string& slotArgument)
   {
      if (slotArgument.size() >= 2 && slotArgument.find("0x") == 0)
         return static_cast<Uint16>(ParseNumber(slotArgument.substr(2), 16));

      return static_cast<Uint16>(ParseNumber(slotArgument, 10));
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
