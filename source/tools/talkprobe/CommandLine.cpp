/*
 * Parses talkprobe's command line into a CommandLine and builds its help text from one table of
 * options. ParseCommandLine takes the game folder and the globals file as the first two arguments,
 * then walks the options, reading a value after each one that takes one, and finally checks which
 * options fit the chosen mode. Every error is thrown as a UsageError carrying a message for the
 * user. ParseNumber serves all options that take numbers, reading decimal or 0x-prefixed
 * hexadecimal up to a given maximum.
 */
#include "tools/talkprobe/CommandLine.hpp"
#include "tools/talkprobe/AnswerScript.hpp"

#include <algorithm>
#include <cctype>

namespace Talkprobe
{
   namespace
   {
      /// every option, each with one value or none; the help prints a line
      /// of each
      struct Option
      {
         const char* name;
         /// nullptr for an option without a value
         const char* value;
         const char* help;
      };

      // The help lists the options in this order; an argument whose name is not in this table is
      // rejected as unknown.
      const Option c_options[] =
      {
         { "--play", "SLOT", "plays the slot's conversation to its end, without the prompt" },
         { "--answers", "LIST", "with --play: the menu answers (numbers) and typed words, comma-separated" },
         { "--set", "NAME=VALUE", "an imported global's value at the start (the others read as 0); repeatable" },
         { "--max-steps", "N", "most instructions a run takes (default 10000000)" },
         { "--explore", "SLOT|*", "runs every path of the slot's conversation, or of every slot, and reports them" },
         { "--words", "W1,W2,...", "with --explore: the words tried where a conversation asks for one" },
         { "--max-menus", "N", "with --explore: most answers along one path (default 32)" },
         { "--map", "FILE.svg|FILE.dot", "with --explore: draws the paths' map into the file" },
         { "--source", "FILE.c", "runs the slot's conversation compiled from the source in memory (at the prompt: "
            "the slot its first line names)" },
         { "--trace", nullptr, "with --play: prints FILE:LINE: and the line before each statement runs" },
         { "--coverage", "FILE|FOLDER", "with --explore: the source or listing with the paths that ran each line, "
            "as gcov writes it (\"*\": XXXX.c.cov files)" },
      };

      const Option* FindOption(const std::string& argument)
      {
         auto found = std::find_if(std::begin(c_options), std::end(c_options),
            [&argument](const Option& option) { return argument == option.name; });
         // Names are compared exactly, so a form such as "--play=3" is not found and counts as
         // unknown.
         return found == std::end(c_options) ? nullptr : found;
      }

      bool IsOption(const std::string& argument)
      {
         return FindOption(argument) != nullptr;
      }

      /// an argument written as an option: the game folder and the globals
      /// file never start so (write ./--name for a file of such a name)
      bool LooksLikeOption(const std::string& argument)
      {
         return argument.starts_with("--");
      }

      bool EndsWith(const std::string& text, const std::string& end)
      {
         // An empty end always matches; otherwise the text's last end.size() characters are
         // compared.
         return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
      }

      void ParseGlobalValue(const std::string& text, std::map<std::string, Uint16>& values)
      {
         size_t equals = text.find('=');
         // An '=' at index 0 would leave an empty name; the value is everything after the first
         // '=', so "X=1=2" fails later as no number.
         if (equals == std::string::npos || equals == 0)
            throw UsageError("--set takes NAME=VALUE, not \"" + text + "\"");

         std::string name = text.substr(0, equals);
         // Values may run to 0xFFFF, in decimal or 0x hexadecimal; e.g. "X=0x10" stores 16 under
         // X.
         Uint16 value = static_cast<Uint16>(ParseNumber("--set " + name, text.substr(equals + 1), 0xFFFF));
         // emplace keeps the first value of a name and reports the repeat, which is turned into an
         // error rather than an override.
         if (!values.emplace(name, value).second)
            throw UsageError("--set gives " + name + " twice");
      }

      std::vector<std::string> ParseWords(const std::string& list)
      {
         std::vector<std::string> words;
         for (const std::string& word : SplitList(list))
         {
            // An empty item, including one left by a trailing comma, is an error; repeated words
            // are dropped and the first order is kept, e.g. "a,b,a" gives a and b.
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
      // The prefix counts only with at least one character after it, so "0x" alone is read as
      // decimal and fails as no number.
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
         // Checks before multiplying that value * base + digit stays within max; e.g. with max
         // 0xFFFF and "65536", at the last digit 6553 > (65535 - 6) / 10 = 6552, so it is refused.
         if (value > (max - digit) / base)
            throw UsageError(option + ": " + text + " is out of range (at most " + std::to_string(max) + ")");
         value = value * base + digit;
      }

      // The loop does not run for invalid text, so such text is reported as no number, never as
      // out of range.
      if (!valid)
         throw UsageError(option + ": \"" + text + "\" is no number");
      return value;
   }

   CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
   {
      CommandLine line;
      // Only the first two arguments are checked here, so an option placed before the game folder
      // or the globals file gets its own message, and an unknown "--" word gets another.
      for (size_t i = 0; i < arguments.size() && i < 2; ++i)
      {
         if (IsOption(arguments[i]))
            throw UsageError("the game folder and the globals file come first");
         if (LooksLikeOption(arguments[i]))
            throw UsageError("unknown argument \"" + arguments[i] + "\"");
      }
      // the usage text, as talkprobe has always printed it
      if (arguments.size() < 2)
         return line;
      // With fewer than two arguments the line is returned in its default mode.
      line.gameFolder = arguments[0];
      line.globalsFile = arguments[1];
      if (arguments.size() == 2)
      {
         // The two paths alone open the prompt.
         line.mode = CommandLine::modePrompt;
         return line;
      }

      std::vector<std::string> given;
      for (size_t i = 2; i < arguments.size(); ++i)
      {
         const std::string& option = arguments[i];
         const Option* known = FindOption(option);
         if (known == nullptr)
            throw UsageError("unknown argument \"" + option + "\"");
         // --set is the only option that may repeat; each other option may appear once.
         if (option != "--set" && std::find(given.begin(), given.end(), option) != given.end())
            throw UsageError(option + " is given twice");
         given.push_back(option);
         // --trace is the only option in the table without a value, so any valueless option sets
         // trace.
         if (known->value == nullptr)
         {
            line.trace = true;
            continue;
         }

         // An option that takes a value must not be last; the value is consumed by advancing i, so
         // it is never read as an option itself.
         if (i + 1 == arguments.size())
            throw UsageError(option + " needs a value");
         const std::string& value = arguments[++i];

         if (option == "--play" || option == "--explore")
         {
            if (line.mode != CommandLine::modeSyntax)
               throw UsageError("--play and --explore exclude each other");
            line.mode = option == "--play" ? CommandLine::modePlay : CommandLine::modeExplore;
            // "*" means every slot only for --explore; with --play it reaches ParseNumber and
            // fails as no number.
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
            // ParseNumber accepts 0, so a limit of 0 is refused here.
            if (line.maxSteps == 0)
               throw UsageError("--max-steps: 0 would run nothing");
         }
         else if (option == "--source")
            line.sourceFile = value;
         else if (option == "--coverage")
            line.coverageFile = value;
         else
         {
            // Only --map reaches this last branch, since every other option that takes a value is
            // handled above.
            if (!EndsWith(value, ".svg") && !EndsWith(value, ".dot"))
               throw UsageError("--map: \"" + value + "\" names no .svg or .dot file");
            line.mapFile = value;
         }
      }

      auto has = [&given](const char* option) { return std::find(given.begin(), given.end(), option) != given.end(); };
      // --source alone, with no run mode, opens the prompt on that source.
      if (line.mode == CommandLine::modeSyntax && given.size() == 1 && has("--source"))
      {
         line.mode = CommandLine::modePrompt;
         return line;
      }
      // Any other set of options without --play or --explore leaves nothing to run.
      if (line.mode == CommandLine::modeSyntax)
         throw UsageError("--play SLOT or --explore SLOT says what to run");
      if (line.mode != CommandLine::modePlay && has("--trace"))
         throw UsageError("--trace belongs to --play");
      if (line.allSlots && has("--source"))
         throw UsageError("--source is the source of one slot, not of \"*\"");
      if (line.mode == CommandLine::modePlay)
      {
         // Exploration options given with --play are errors rather than being ignored.
         for (const char* option : { "--words", "--max-menus", "--map", "--coverage" })
         {
            if (has(option))
               throw UsageError(std::string(option) + " belongs to --explore");
         }
      }
      if (line.mode == CommandLine::modeExplore && has("--answers"))
         throw UsageError("--answers belongs to --play");
      return line;
   }

   std::string GetHelp()
   {
      std::string help = GetOptionsUsage();
      help += "options:\n";
      for (const Option& option : c_options)
      {
         std::string left = std::string(option.name) + (option.value != nullptr ? std::string(" ") + option.value : "");
         // Pads the option and its value to 30 columns, or to one space past them when longer, so
         // the help texts line up; e.g. "--play SLOT" (11 characters) gets 19 spaces.
         left.resize(std::max<size_t>(left.size() + 1, 30), ' ');
         help += "   " + left + option.help + "\n";
      }
      // --help and --version are not in the table, which ParseCommandLine would reject as unknown,
      // so they are written out by hand here.
      help += "   --help                        shows this help\n";
      help += "   --version                     shows talkprobe's version\n";
      return help;
   }

   const char* GetOptionsUsage()
   {
      // The help begins with this usage text, one form for each mode ParseCommandLine accepts.
      return
         "usage: talkprobe GAME GLOBALS\n"
         "       talkprobe GAME GLOBALS --source FILE.c\n"
         "       talkprobe GAME GLOBALS --play SLOT [--answers LIST] [--set NAME=VALUE ...] [--max-steps N]\n"
         "                 [--source FILE.c] [--trace]\n"
         "       talkprobe GAME GLOBALS --explore SLOT|* [--words W1,W2,...] [--set NAME=VALUE ...]\n"
         "                 [--max-menus N] [--max-steps N] [--map FILE.svg|FILE.dot] [--source FILE.c]\n"
         "                 [--coverage FILE|FOLDER]\n"
         "       talkprobe --help | --version\n";
   }

} // namespace Talkprobe
