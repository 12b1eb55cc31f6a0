#pragma once

#include "base/FileSystem.hpp"

#include <optional>
#include <string>
#include <vector>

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

   /// what the options (the arguments after the slot) ask for
   struct Options
   {
      bool showDisasm = false;
      bool keepGoing = false;
   };

   /// Reads the arguments after the program's name; the game folder and the
   /// slot come first, each option may follow them in any order. Nothing,
   /// with what is wrong in error, for an argument that is no option (an
   /// option in the place of the folder or the slot included).
   std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

   /// the answer to --help: the command line and a line for each option
   const char* HelpText();

} // namespace Talkcarve
