#pragma once

#include <SDL_stdinc.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// A command line that cannot be carried out; the message says why.
   class UsageError : public std::runtime_error
   {
   public:
      using std::runtime_error::runtime_error;
   };

   /// What talkprobe was asked to do.
   struct CommandLine
   {
      enum Mode
      {
         modeSyntax,       ///< too few arguments: the syntax is printed
         modePrompt,       ///< the interactive debugger
         modePlay,         ///< one conversation played from a script
         modeExplore,      ///< every path of one conversation or of all
      };

      Mode mode = modeSyntax;

      std::string gameFolder;
      std::string globalsFile;

      Uint16 slot = 0;
      /// --explore "*": every slot
      bool allSlots = false;

      /// --answers, in order
      std::vector<std::string> answers;

      /// --set NAME=VALUE, by name
      std::map<std::string, Uint16> globalValues;

      /// --words, in order, each once
      std::vector<std::string> words;

      unsigned int maxMenus = 32;
      std::uint64_t maxSteps = 10000000;

      /// --map: a .dot or .svg file; empty for none
      std::string mapFile;

      /// --source: the slot's conversation compiled from this file; empty
      /// for none
      std::string sourceFile;

      /// --trace: each statement's line is printed before it runs
      bool trace = false;

      /// --coverage: the file (with --explore "*" the folder) of the counts
      /// of paths per line; empty for none
      std::string coverageFile;
   };

   /// Reads the arguments after the program's name: the game folder and the
   /// globals file, then the options, each with its value (--trace has
   /// none). The two alone, or with --source alone, start the prompt; fewer
   /// ask for the usage text. Throws UsageError,
   /// naming an unknown argument or an option without its value.
   CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

   /// a number of decimal digits or 0x and hexadecimal digits, up to max;
   /// throws UsageError naming the option
   std::uint64_t ParseNumber(const std::string& option, const std::string& text, std::uint64_t max);

   /// the usage text of the play and explore options
   const char* GetOptionsUsage();

   /// the answer to --help: the usage text and a line for each option
   std::string GetHelp();

} // namespace Talkprobe
