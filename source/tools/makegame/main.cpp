// makegame: writes game folders of every kind from the sample conversation
// sources (or the large generated game) for the first minute of a user and
// for the end-to-end tests of the console programs.
#include "base/Exception.hpp"
#include "base/Trace.hpp"
#include "tools/makegame/GameWriter.hpp"

#include <string>
#include <vector>

namespace
{
   void PrintUsage()
   {
      // Prints through Trace; %s is filled with the default sample folder.
      Trace("syntax: makegame <output folder> [--kind uw1|demo|uw2|zip|all] [--large] [--sample <folder>]\n"
         "   writes game folders below the output folder, each replaced as a whole:\n"
         "   uw1 (first game), demo, uw2 (second game, compressed archive) and\n"
         "   uw1-zip (the first game in game.zip; --kind zip).\n"
         "   --large writes the generated benchmark game (511 slots) instead of the sample.\n"
         "   --sample names the folder of the conversation sources (default: %s)\n",
         MAKEGAME_SAMPLE_DIR);
   }
}

int main(int argc, char* argv[])
{
   MakeGame::GameWriterOptions options;
   options.m_sampleFolder = MAKEGAME_SAMPLE_DIR;

   // Options and the output folder may come in any order. The first plain argument is the output
   // folder; a second plain argument, or an option missing its value, is reported as unexpected.
   std::vector<std::string> args(argv + 1, argv + argc);
   for (size_t i = 0; i < args.size(); ++i)
   {
      if (args[i] == "--kind" && i + 1 < args.size())
      {
         // A later --kind replaces the kinds of an earlier one.
         if (!MakeGame::ParseKind(args[++i], options.m_kinds))
         {
            Trace("makegame: unknown kind \"%s\"\n", args[i].c_str());
            PrintUsage();
            return 2;
         }
      }
      else if (args[i] == "--large")
         options.m_large = true;
      else if (args[i] == "--sample" && i + 1 < args.size())
         options.m_sampleFolder = args[++i];
      else if (options.m_outputFolder.empty() && !args[i].empty() && args[i][0] != '-')
         options.m_outputFolder = args[i];
      else
      {
         Trace("makegame: unexpected argument \"%s\"\n", args[i].c_str());
         PrintUsage();
         return 2;
      }
   }

   // Exit code 2 marks a command line error, and 1 marks a failure while writing.
   if (options.m_outputFolder.empty())
   {
      PrintUsage();
      return 2;
   }

   // Errors of reading, translating and writing all arrive here as exceptions. Folders written
   // before a failure stay on disk but are not reported, since the list is printed only after
   // WriteGames returns.
   try
   {
      for (const std::string& folder : MakeGame::WriteGames(options))
         Trace("wrote %s\n", folder.c_str());
   }
   catch (const std::exception& error)
   {
      Trace("makegame: %s\n", error.what());
      return 1;
   }
   return 0;
}
