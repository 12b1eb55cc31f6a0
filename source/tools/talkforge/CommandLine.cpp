#include "tools/talkforge/CommandLine.hpp"
#include "tools/talkcarve/CommandLine.hpp"

#include <cctype>
#include <vector>

namespace Talkforge
{
   namespace
   {
      /// talkcarve reads any text as a slot; here only digits are one, and only of 16 bits
      bool IsSlot(const std::string& text)
      {
         bool hex = text.size() > 2 && text.compare(0, 2, "0x") == 0;
         std::string digits = hex ? text.substr(2) : text;
         if (digits.empty() || digits.size() > 8)
            return false;
         unsigned long value = 0;
         for (char ch : digits)
         {
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(ch)) : std::isdigit(static_cast<unsigned char>(ch))))
               return false;
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(
               std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
         }
         return value <= 0xFFFF;
      }

      /// the commands that write text files, which --force lets replace a file that differs
      bool IsExport(CommandKind kind)
      {
         return kind == commandStringsExport || kind == commandConvExport || kind == commandConvExportAll;
      }

      /// the commands that write the game's files, which --check runs without writing
      bool TakesCheck(CommandKind kind)
      {
         return kind == commandStringsImport || kind == commandConvImport;
      }

      /// the command of the arguments that are no options
      std::optional<CommandLine> ParseCommand(const std::vector<std::string>& args)
      {
         if (args.size() < 4)
            return std::nullopt;

         CommandLine command;
         command.m_game = args[2];
         const std::string& group = args[0];
         const std::string& action = args[1];

         if (group == "strings" && args.size() == 4 && (action == "export" || action == "import"))
         {
            command.m_kind = action == "export" ? commandStringsExport : commandStringsImport;
            command.m_file = args[3];
            return command;
         }

         if (group != "conv")
            return std::nullopt;

         if (action == "export-all" && args.size() == 4)
         {
            command.m_kind = commandConvExportAll;
            command.m_file = args[3];
            return command;
         }

         if ((action == "export" || action == "import") && args.size() == 5 && IsSlot(args[3]))
         {
            command.m_kind = action == "export" ? commandConvExport : commandConvImport;
            command.m_slot = Talkcarve::ParseSlot(args[3]);
            command.m_file = args[4];
            return command;
         }
         return std::nullopt;
      }
   } // unnamed namespace

   std::optional<CommandLine> ParseCommandLine(int argc, const char* const argv[])
   {
      std::vector<std::string> args;
      bool force = false;
      bool check = false;
      for (int index = 0; index < argc; ++index)
      {
         std::string arg = argv[index];
         if (arg == "--force")
            force = true;
         else if (arg == "--check")
            check = true;
         else
            args.push_back(arg);
      }
      std::optional<CommandLine> command = ParseCommand(args);
      if (command.has_value() && ((force && !IsExport(command->m_kind)) || (check && !TakesCheck(command->m_kind))))
         return std::nullopt;
      if (command.has_value())
      {
         command->m_force = force;
         command->m_check = check;
      }
      return command;
   }

   const char* UsageText()
   {
      return
         "usage: talkforge strings export [--force] GAME FILE     every string block of GAME's data/strings.pak, as text\n"
         "       talkforge strings import [--check] GAME FILE     writes data/strings.pak from that text\n"
         "       talkforge conv export [--force] GAME SLOT FILE   one conversation, as assembler text\n"
         "       talkforge conv import [--check] GAME SLOT FILE   assembles FILE into that slot of data/cnv.ark\n"
         "       talkforge conv export-all [--force] GAME FOLDER  every conversation, one file a slot (XXXX.asm)\n"
         "       talkforge --version\n"
         "   GAME is the game folder; SLOT is decimal or 0x hexadecimal; FILE - is standard input or output.\n"
         "   Import writes loose files only, each beside the old one first, and keeps the file as it was\n"
         "   before the first change as FILE.bak.\n"
         "   An export leaves a file that differs from it (edited since?) alone; --force replaces it.\n"
         "   --check does every check of an import and writes nothing.\n";
   }

} // namespace Talkforge
