/*
 * Parses talkforge's arguments into a CommandLine. The options --charset, --force, --check and
 * --fresh are picked out wherever they stand. The remaining words must match one row of c_commands
 * by group and action and carry exactly its operand count. Of those words the third is always the
 * game folder, the last the file or folder, and the fourth, for commands with a slot, is read as a
 * plain 16-bit number. Each option given is then checked against the command it belongs to, and
 * any failure returns nothing with a sentence in error.
 */
#include "tools/talkforge/CommandLine.hpp"
#include "underworld/ConvSlotText.hpp"

#include <vector>

namespace Talkforge
{
   namespace
   {
      /// the commands that write text files, which --force lets replace a file that differs
      bool IsExport(CommandKind kind)
      {
         return kind == commandStringsExport || kind == commandStringsExportPo || kind == commandConvExport || kind == commandConvExportAll ||
            kind == commandConvDecompile || kind == commandConvDecompileAll;
      }

      /// the commands that write the game's files, which --check runs without writing
      bool TakesCheck(CommandKind kind)
      {
         // Lists each command that writes the game's files; a new one must be added here for
         // --check to be accepted with it.
         return kind == commandStringsImport || kind == commandStringsImportPo || kind == commandConvImport || kind == commandConvCompile ||
            kind == commandConvCompileAll;
      }

      /// a command: its two words, what follows them, and whether the
      /// second of those is a SLOT
      struct CommandShape
      {
         const char* group;
         const char* action;
         CommandKind kind;
         // The operand names as the error message shows them; they must agree with operandCount.
         const char* operands;
         // The number of words that must follow the group and action; it is never below 2, so
         // args[2] and args.back() always exist.
         size_t operandCount;
         bool takesSlot;
      };

      // Each group and action pair appears once. A command with a slot has three operands, so
      // args[3] is the slot and args.back() the file.
      const CommandShape c_commands[] =
      {
         { "strings", "export", commandStringsExport, "GAME FILE", 2, false },
         { "strings", "import", commandStringsImport, "GAME FILE", 2, false },
         { "strings", "export-po", commandStringsExportPo, "GAME FILE.pot", 2, false },
         { "strings", "import-po", commandStringsImportPo, "GAME FILE.po", 2, false },
         { "conv", "export", commandConvExport, "GAME SLOT FILE", 3, true },
         { "conv", "import", commandConvImport, "GAME SLOT FILE", 3, true },
         { "conv", "export-all", commandConvExportAll, "GAME FOLDER", 2, false },
         { "conv", "decompile", commandConvDecompile, "GAME SLOT FILE", 3, true },
         { "conv", "compile", commandConvCompile, "GAME SLOT FILE", 3, true },
         { "conv", "decompile-all", commandConvDecompileAll, "GAME FOLDER", 2, false },
         { "conv", "compile-all", commandConvCompileAll, "GAME FOLDER", 2, false },
      };

      /// the command of the arguments that are no options; nothing, with
      /// what is wrong in error, when they name none
      std::optional<CommandLine> ParseCommand(const std::vector<std::string>& args, std::string& error)
      {
         if (args.empty())
         {
            error = "no command given";
            return std::nullopt;
         }
         const CommandShape* shape = nullptr;
         // The loop does not stop at a match, so if a pair were listed twice its last row would
         // win. The size test keeps a single word from matching.
         for (const CommandShape& candidate : c_commands)
         {
            if (args.size() >= 2 && args[0] == candidate.group && args[1] == candidate.action)
               shape = &candidate;
         }
         if (shape == nullptr)
         {
            // Names the one or two words given: "conv exprot" gives unknown command "conv exprot".
            error = "unknown command \"" + args[0] + (args.size() > 1 ? " " + args[1] : std::string()) + "\"";
            return std::nullopt;
         }
         const std::string name = std::string(shape->group) + " " + shape->action;
         // args.size() is at least 2 here, so the subtraction cannot wrap. For "conv export G 5"
         // it gives "conv export takes GAME SLOT FILE; 2 of 3 given".
         if (args.size() - 2 != shape->operandCount)
         {
            error = name + " takes " + shape->operands + "; " + std::to_string(args.size() - 2) + " of " +
               std::to_string(shape->operandCount) + " given";
            return std::nullopt;
         }

         CommandLine command;
         command.m_kind = shape->kind;
         command.m_game = args[2];
         // For a two-operand command the last word is the file or folder; for a three-operand one
         // it comes after the slot.
         command.m_file = args.back();
         if (shape->takesSlot)
         {
            // talkcarve reads any text as a slot; here only digits are one, and only of 16 bits
            ConvSlotText slotText = ReadConvSlot(args[3]);
            if (!slotText.isPlainNumber)
            {
               error = "SLOT \"" + args[3] + "\" is no number from 0 to 65535 (decimal or 0x hexadecimal)";
               return std::nullopt;
            }
            // m_slot is only set for commands with a slot; for the others it keeps whatever
            // CommandLine starts it with.
            command.m_slot = slotText.slot;
         }
         return command;
      }
   } // unnamed namespace

   // For callers that need no reason: the error text is thrown away.
   std::optional<CommandLine> ParseCommandLine(int argc, const char* const argv[])
   {
      std::string error;
      return ParseCommandLine(argc, argv, error);
   }

   std::optional<CommandLine> ParseCommandLine(int argc, const char* const argv[], std::string& error)
   {
      std::vector<std::string> args;
      bool force = false;
      bool check = false;
      bool fresh = false;
      std::optional<std::string> charset;
      // Every element from index 0 is read, so argv must exclude the program's name; otherwise the
      // name would be taken as the command's group.
      for (int index = 0; index < argc; ++index)
      {
         std::string arg = argv[index];
         if (arg == "--charset")
         {
            if (index + 1 == argc)
            {
               error = "--charset without its FILE";
               return std::nullopt;
            }
            // The following word is taken as the file even when it starts with "-".
            charset = argv[++index];
         }
         else if (arg == "--force")
            force = true;
         else if (arg == "--check")
            check = true;
         else if (arg == "--fresh")
            fresh = true;
         else if (arg.size() > 1 && arg[0] == '-')
         {
            // A lone "-" is no option: it falls through to the operands, where it stands for
            // standard input or output.
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
         }
         else
            args.push_back(arg);
      }
      // Options are only checked once the command is known, so an unknown command or a wrong
      // operand count is reported before a misplaced option.
      std::optional<CommandLine> command = ParseCommand(args, error);
      if (!command.has_value())
         return std::nullopt;
      if (force && !IsExport(command->m_kind))
      {
         error = "--force belongs to the exports (strings export, strings export-po, conv export, conv export-all, "
            "conv decompile, conv decompile-all)";
         return std::nullopt;
      }
      if (check && !TakesCheck(command->m_kind))
      {
         error = "--check belongs to the imports (strings import, strings import-po, conv import, conv compile, "
            "conv compile-all)";
         return std::nullopt;
      }
      // --fresh is accepted only by the two compile commands.
      if (fresh && command->m_kind != commandConvCompile && command->m_kind != commandConvCompileAll)
      {
         error = "--fresh belongs to conv compile and conv compile-all";
         return std::nullopt;
      }
      if (charset.has_value() && command->m_kind != commandStringsExportPo &&
         command->m_kind != commandStringsImportPo)
      {
         error = "--charset belongs to strings export-po and strings import-po";
         return std::nullopt;
      }
      // Options are stored only after every check passed; m_charset is empty when --charset was
      // not given.
      command->m_force = force;
      command->m_charset = charset.value_or(std::string());
      command->m_check = check;
      command->m_fresh = fresh;
      return command;
   }

   // The text is fixed rather than built from c_commands, so a changed command or option must be
   // changed here too.
   const char* UsageText()
   {
      return
         "usage: talkforge strings export [--force] GAME FILE     every string block of GAME's data/strings.pak, as text\n"
         "       talkforge strings import [--check] GAME FILE     writes data/strings.pak from that text\n"
         "       talkforge strings export-po [--force] [--charset FILE] GAME FILE.pot  every string, as a PO template\n"
         "       talkforge strings import-po [--check] [--charset FILE] GAME FILE.po  its translations into\n"
         "                                                         data/strings.pak\n"
         "       talkforge conv export [--force] GAME SLOT FILE   one conversation, as assembler text\n"
         "       talkforge conv import [--check] GAME SLOT FILE   assembles FILE into that slot of data/cnv.ark\n"
         "       talkforge conv export-all [--force] GAME FOLDER  every conversation, one file a slot (XXXX.asm)\n"
         "       talkforge conv decompile [--force] GAME SLOT FILE  one conversation's source: talkcarve's listing\n"
         "       talkforge conv compile [--check] GAME SLOT FILE [--fresh]  compiles that source into the slot\n"
         "       talkforge conv decompile-all [--force] GAME FOLDER  every conversation's source (XXXX.c)\n"
         "       talkforge conv compile-all [--check] GAME FOLDER [--fresh]  every XXXX.c into its slot, all or none\n"
         "       talkforge --help | --version\n"
         "   GAME is the game folder; SLOT is decimal or 0x hexadecimal; FILE - is standard input or output.\n"
         "   Import writes loose files only, each beside the old one first, and keeps the file as it was\n"
         "   before the first change as FILE.bak.\n"
         "   An export leaves a file that differs from it (edited since?) alone; --force replaces it.\n"
         "   --check does every check of an import and writes nothing.\n"
         "   PO files are UTF-8; the game has one byte a character. --charset FILE gives the table between\n"
         "   them, one line a byte (0x84 ä); without it ASCII is itself and bytes 128-255 are code page 437.\n"
         "   A source is C: the writer's own names of functions, parameters, locals, arrays and labels\n"
         "   are kept in data/cnv.names beside the archive, and decompile prints them again.\n";
   }

} // namespace Talkforge
