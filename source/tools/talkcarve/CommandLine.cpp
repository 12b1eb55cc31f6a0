/*
 * Recognizes talkcarve's command line. The first two arguments are the game folder and the slot,
 * taken as they stand, and any later argument must be --show-disasm or --keep-going. ParseOptions
 * returns the flags, or nothing along with an error message.
 */
#include "tools/talkcarve/CommandLine.hpp"

namespace Talkcarve
{
   std::string MakeBasePath(const std::string& folderArgument)
   {
      // For example, "uw1" gives "uw1" followed by c_folderSeparator.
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

   std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error)
   {
      Options options;
      for (size_t index = 0; index < arguments.size(); ++index)
      {
         const std::string& argument = arguments[index];
         bool isOption = IsShowDisasm(argument) || IsKeepGoing(argument);
         // Positional values are only checked against the options and a leading "--", so a slot
         // such as "-1" or "*" passes here.
         if (index < 2)
         {
            // a folder or a slot is never written as an option
            if (isOption)
            {
               error = "the game folder and the slot come first, not \"" + argument + "\"";
               return std::nullopt;
            }
            if (argument.starts_with("--"))
            {
               error = "unknown argument \"" + argument + "\"";
               return std::nullopt;
            }
            continue;
         }
         if (!isOption)
         {
            error = "unknown argument \"" + argument + "\"";
            return std::nullopt;
         }
         // A flag given twice is accepted, and once set a flag stays set. Example: uw1 *
         // --keep-going gives keepGoing true and showDisasm false.
         options.showDisasm = options.showDisasm || IsShowDisasm(argument);
         options.keepGoing = options.keepGoing || IsKeepGoing(argument);
      }
      // Fewer than two arguments also end here, with default options.
      return options;
   }

   const char* HelpText()
   {
      return
         "usage: talkcarve GAME SLOT [--show-disasm] [--keep-going]\n"
         "       talkcarve --help | --version\n"
         "   GAME is the uw1 or uw2 folder; SLOT is the conversation's slot, decimal or 0x hexadecimal,\n"
         "   or * for every conversation.\n"
         "options:\n"
         "   --show-disasm   shows every instruction too, beside the statements made of it\n"
         "   --keep-going    a slot that fails ends only itself; the run goes on, and exits 1 at its end\n"
         "   --help          shows this help\n"
         "   --version       shows talkcarve's version\n";
   }

} // namespace Talkcarve
