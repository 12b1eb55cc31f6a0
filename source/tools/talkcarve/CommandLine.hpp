#pragma once

#include "base/FileSystem.hpp"

#include <SDL_stdinc.h>

#include <string>

namespace Talkcarve
{
   /// folder separator appended to the game folder argument
   constexpr char c_folderSeparator = Base::FileSystem::c_folderSeparator;

   /// the game folder argument with one separator appended, always
   std::string MakeBasePath(const std::string& folderArgument);

   /// The slot argument: "0x" at position 0 of a text of two or more
   /// characters selects base 16 for the rest, anything else is base 10. Read
   /// like strtol (leading white space, a sign, the digits up to the first
   /// other character; none give 0), then cut to the low 16 bits.
   Uint16 ParseSlot(const std::string& slotArgument);

   /// the slot argument asks for all slots
   bool IsAllSlots(const std::string& slotArgument);

   /// the optional third argument asks for the disassembly
   bool IsShowDisasm(const std::string& argument);

   /// the argument asks that a failed slot end only itself
   bool IsKeepGoing(const std::string& argument);

   /// one of the options (the arguments after the slot) is --keep-going
   bool HasKeepGoing(int optionCount, const char* const options[]);

} // namespace Talkcarve
