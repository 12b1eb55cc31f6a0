/*
 * Runs talkforge once. A request for help is answered before any parsing takes place. Otherwise
 * ParseCommandLine either fills a CommandLine or reports what is wrong. Run passes each command
 * kind to its function in Commands, and the report lines it returns are printed. Any exception
 * thrown by a command is caught and turned into a single line on standard error.
 */
#include "tools/talkforge/Program.hpp"
#include "tools/talkforge/CommandLine.hpp"
#include "tools/talkforge/Commands.hpp"
#include "base/Exception.hpp"
#include "base/HelpRequest.hpp"

#include <cstdio>
#include <exception>
#include <new>

namespace
{
   // Each kind reaches exactly one command, which gets only the fields of the command line it
   // takes; a kind that no case matches returns no lines.
   std::vector<std::string> Run(const Talkforge::CommandLine& command)
   {
      using namespace Talkforge;
      switch (command.m_kind)
      {
      case commandStringsExport: return Commands::ExportStrings(command.m_game, command.m_file, command.m_force);
      case commandStringsImport: return Commands::ImportStrings(command.m_game, command.m_file, command.m_check);
      case commandStringsExportPo:
         return Commands::ExportStringsPo(command.m_game, command.m_file, command.m_charset, command.m_force);
      case commandStringsImportPo:
         return Commands::ImportStringsPo(command.m_game, command.m_file, command.m_charset, command.m_check);
      case commandConvExport:
         return Commands::ExportConv(command.m_game, command.m_slot, command.m_file, command.m_force);
      case commandConvImport:
         return Commands::ImportConv(command.m_game, command.m_slot, command.m_file, command.m_check);
      case commandConvExportAll: return Commands::ExportAllConv(command.m_game, command.m_file, command.m_force);
      case commandConvDecompile:
         return Commands::DecompileConv(command.m_game, command.m_slot, command.m_file, command.m_force);
      case commandConvCompile:
         return Commands::CompileConv(command.m_game, command.m_slot, command.m_file, command.m_fresh, command.m_check);
      case commandConvDecompileAll:
         return Commands::DecompileAllConv(command.m_game, command.m_file, command.m_force);
      case commandConvCompileAll:
         return Commands::CompileAllConv(command.m_game, command.m_file, command.m_fresh, command.m_check);
      }
      return {};
   }

   /// one line: a message that spans lines would read as several failures
   std::string OneLine(std::string text)
   {
      // Each carriage return and line feed becomes a space, so a reason spanning two lines still
      // prints as one.
      for (char& ch : text)
      {
         if (ch == '\n' || ch == '\r')
            ch = ' ';
      }
      return text;
   }
} // unnamed namespace

int RunTalkforge(int argc, char* argv[])
{
   // count leaves out the program name in argv[0] and is 0 when there is nothing after it.
   const int count = argc > 1 ? argc - 1 : 0;
   if (Base::AsksForHelp(count, argv + 1))
   {
      std::fputs(Talkforge::UsageText(), stdout);
      // Even help ends with 1 when standard output cannot be flushed, so a failed write of the
      // usage is not reported as done.
      return std::fflush(stdout) == 0 ? 0 : 1;
   }
   std::string wrong;
   std::optional<Talkforge::CommandLine> command = Talkforge::ParseCommandLine(count, argv + 1, wrong);
   if (!command.has_value())
   {
      std::fprintf(stderr, "talkforge: %s\n", wrong.c_str());
      std::fputs(Talkforge::UsageText(), stderr);
      return 2;
   }

   try
   {
      // the text of an export to "-" has gone to standard output; the report goes there otherwise
      for (const std::string& line : Run(*command))
         std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      return 0;
   }
   catch (const Base::FileSystemException& error)
   {
      // Handlers are tried in order, so a FileSystemException is matched before the std::exception
      // handler and gets its file name printed ahead of the reason.
      std::fprintf(stderr, "talkforge: %s: %s\n", error.FileName().c_str(), OneLine(error.what()).c_str());
   }
   catch (const std::bad_alloc&)
   {
      // A fixed text that needs no allocation and no what() of its own.
      std::fprintf(stderr, "talkforge: out of memory\n");
   }
   catch (const std::exception& error)
   {
      std::fprintf(stderr, "talkforge: %s\n", OneLine(error.what()).c_str());
   }
   return 1;
}
