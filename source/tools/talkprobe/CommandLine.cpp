#include "tools/talkprobe/CommandLine.hpp"
#include "tools/talkprobe/AnswerScript.hpp"

#include <algorithm>
#include <cctype>

namespace Talkprobe
{
   namespace
   {
      /// the options that turn the new reading of the command line on; each
      /// takes one value
      const char* const c_options[] =
      {
         "--play", "--explore", "--answers", "--set", "--words", "--max-menus", "--max-steps", "--map",
      };

      bool IsOption(const std::string& argument)
      {
         return std::find_if(std::begin(c_options), std::end(c_options),
            [&argument](const char* option) { return argument == option; }) != std::end(c_options);
      }

      bool EndsWith(const std::string& text, const std::string& end)
      {
         return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
      }

      void ParseGlobalValue(const std::string& text, std::map<std::string, Uint16>& values)
      {
         size_t equals = text.find('=');
         if (equals == std::string::npos || equals == 0)
            throw UsageError("--set takes NAME=VALUE, not \"" + text + "\"");

         std::string name = text.substr(0, equals);
         Uint16 value = static_cast<Uint16>(ParseNumber("--set " + name, text.substr(equals + 1), 0xFFFF));
         if (!values.emplace(name, value).second)
            throw UsageError("--set gives " + name + " twice");
      }

      std::vector<std::string> ParseWords(const std::string& list)
      {
         std::vector<std::string> words;
         for (const std::string& word : SplitList(list))
         {
            if (word.empty())
               throw UsageError("--words: an empty word (the empty text is always tried)");
            if (std::find(words.begin(), words.end(), word) == words.end())
               words.push_back(word);
         }
         return words;
      }
   } // unnamed namespace

   std::uint64_t ParseNumber(const std::string& option, const std::string& text, std::uint64_t max)
   {
      bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
      std::string digits = hex ? text.substr(2) : text;
      bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](unsigned char ch)
         { return hex ? std::isxdigit(ch) != 0 : std::isdigit(ch) != 0; });

      std::uint64_t value = 0;
      const unsigned int base = hex ? 16 : 10;
      for (size_t i = 0; valid && i < digits.size(); ++i)
      {
         unsigned int digit = std::isdigit(static_cast<unsigned char>(digits[i])) ? unsigned(digits[i] - '0')
            : unsigned(std::tolower(static_cast<unsigned char>(digits[i])) - 'a' + 10);
         if (value > (max - digit) / base)
            throw UsageError(option + ": " + text + " is out of range (at most " + std::to_string(max) + ")");
         value = value * base + digit;
      }

      if (!valid)
         throw UsageError(option + ": \"" + text + "\" is no number");
      return value;
   }

   CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
   {
      CommandLine line;
      bool anyOption = std::any_of(arguments.begin(), arguments.end(), IsOption);
      if (!anyOption)
      {
         // read as talkprobe has always read it
         if (arguments.size() < 2)
            return line;
         line.mode = CommandLine::modePrompt;
         line.gameFolder = arguments[0];
         line.globalsFile = arguments[1];
         return line;
      }

      if (arguments.size() < 2 || IsOption(arguments[0]) || IsOption(arguments[1]))
         throw UsageError("the game folder and the globals file come first");
      line.gameFolder = arguments[0];
      line.globalsFile = arguments[1];

      std::vector<std::string> given;
      for (size_t i = 2; i < arguments.size(); i += 2)
      {
         const std::string& option = arguments[i];
         if (!IsOption(option))
            throw UsageError("unknown argument \"" + option + "\"");
         if (i + 1 == arguments.size())
            throw UsageError(option + " needs a value");
         const std::string& value = arguments[i + 1];

         if (option != "--set" && std::find(given.begin(), given.end(), option) != given.end())
            throw UsageError(option + " is given twice");
         given.push_back(option);

         if (option == "--play" || option == "--explore")
         {
            if (line.mode != CommandLine::modeSyntax)
               throw UsageError("--play and --explore exclude each other");
            line.mode = option == "--play" ? CommandLine::modePlay : CommandLine::modeExplore;
            line.allSlots = option == "--explore" && value == "*";
            if (!line.allSlots)
               line.slot = static_cast<Uint16>(ParseNumber(option, value, 0xFFFF));
         }
         else if (option == "--answers")
            line.answers = SplitList(value);
         else if (option == "--set")
            ParseGlobalValue(value, line.globalValues);
         else if (option == "--words")
            line.words = ParseWords(value);
         else if (option == "--max-menus")
            line.maxMenus = static_cast<unsigned int>(ParseNumber(option, value, 100000));
         else if (option == "--max-steps")
         {
            line.maxSteps = ParseNumber(option, value, UINT64_MAX);
            if (line.maxSteps == 0)
               throw UsageError("--max-steps: 0 would run nothing");
         }
         else
         {
            if (!EndsWith(value, ".svg") && !EndsWith(value, ".dot"))
               throw UsageError("--map: \"" + value + "\" names no .svg or .dot file");
            line.mapFile = value;
         }
      }

      auto has = [&given](const char* option) { return std::find(given.begin(), given.end(), option) != given.end(); };
      if (line.mode == CommandLine::modeSyntax)
         throw UsageError("--play SLOT or --explore SLOT says what to run");
      if (line.mode == CommandLine::modePlay)
      {
         for (const char* option : { "--words", "--max-menus", "--map" })
         {
            if (has(option))
               throw UsageError(std::string(option) + " belongs to --explore");
         }
      }
      if (line.mode == CommandLine::modeExplore && has("--answers"))
         throw UsageError("--answers belongs to --play");
      return line;
   }

   const char* GetOptionsUsage()
   {
      return
         "usage: talkprobe GAME GLOBALS\n"
         "       talkprobe GAME GLOBALS --play SLOT [--answers LIST] [--set NAME=VALUE ...] [--max-steps N]\n"
         "       talkprobe GAME GLOBALS --explore SLOT|* [--words W1,W2,...] [--set NAME=VALUE ...]\n"
         "                 [--max-menus N] [--max-steps N] [--map FILE.svg|FILE.dot]\n";
   }

} // namespace Talkprobe
