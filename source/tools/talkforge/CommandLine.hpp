#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <string>

namespace Talkforge
{
   enum CommandKind
   {
      commandStringsExport,
      commandStringsImport,
      commandStringsExportPo,
      commandStringsImportPo,
      commandConvExport,
      commandConvImport,
      commandConvExportAll,
      commandConvDecompile,
      commandConvCompile,
      commandConvDecompileAll,
      commandConvCompileAll,
   };

   struct CommandLine
   {
      CommandKind m_kind = commandStringsExport;
      std::string m_game;
      Uint16 m_slot = 0;
      std::string m_file; ///< FILE, or FOLDER of export-all, decompile-all and compile-all
      bool m_force = false; ///< --force: an export replaces a file that differs from it
      bool m_check = false; ///< --check: an import checks everything and writes nothing
      bool m_fresh = false; ///< --fresh: compile and compile-all compile every function from its text
      std::string m_charset; ///< --charset FILE: the character table of export-po and import-po; empty: the default
   };

   /// the command the arguments (without the program name) ask for; nothing
   /// when they ask for none. SLOT is decimal or 0x-hexadecimal, as for talkcarve.
   /// Options stand anywhere among the arguments.
   std::optional<CommandLine> ParseCommandLine(int argc, const char* const argv[]);
   /// the same, with what is wrong in error when they ask for none
   std::optional<CommandLine> ParseCommandLine(int argc, const char* const argv[], std::string& error);

   /// the usage text
   const char* UsageText();

} // namespace Talkforge
