#pragma once

#include "base/FileSystem.hpp"

#include <string>

namespace Talkcarve
{
   /// folder separator appended to the game folder argument
   constexpr char c_folderSeparator = Base::FileSystem::c_folderSeparator;

   /// the game folder argument with one separator appended, always
   std::string MakeBasePath(const std::string& folderArgument);

   /// the slot argument asks for all slots
   bool IsAllSlots(const std::string& slotArgument);

   /// the optional third argument asks for the disassembly
   bool IsShowDisasm(const std::string& argument);

   /// the argument asks that a failed slot end only itself
   bool IsKeepGoing(const std::string& argument);

   /// one of the options (the arguments after the slot) is --keep-going
   bool HasKeepGoing(int optionCount, const char* const options[]);

} // namespace Talkcarve
