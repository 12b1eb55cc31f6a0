#include "tools/talkcarve/Program.hpp"
#include "tools/talkcarve/CommandLine.hpp"
#include "tools/talkcarve/Decompiler.hpp"
#include "conv/NamesFile.hpp"
#include "import/GameStringsImporter.hpp"
#include "underworld/ConvSlotText.hpp"
#include "underworld/GameStrings.hpp"
#include "base/File.hpp"
#include "base/FileSystem.hpp"
#include "base/HelpRequest.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "base/Trace.hpp"
#include "base/TraceSink.hpp"

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
   /// "*" tries the slots up to this one
   const Uint16 c_lastSlot = 0x01fe;

   void PrintUsage()
   {
      Trace("syntax: talkcarve <basepath> <slotnumber> {--show-disasm}\n"
         "   basepath is the path to the uw1 or uw2 folder.\n"
         "   slotnumber is the conversation slot number to decompile, either\n"
         "   as decimal or hex; slotnumber can also be * to decompile all conversations\n"
         "   when --show-disasm is present, the disassembly for the decoded conversation is also shown\n");
      Trace("example: talkcarve . 0x0001\n"
         "         talkcarve \"c:\\uw1\\\" 42 --show-disasm\n\n");
   }

   /// where the run is, for the message when an exception ends it
   struct RunState
   {
      bool inSlot = false;
      bool allSlots = false;
      Uint16 slot = 0;
      bool keepGoing = false;          ///< an exception ends only its slot
      std::vector<Uint16> failedSlots; ///< with keepGoing
   };

   /// the exception's report: what failed and why, or the report of a failed check
   void PrintReport(const std::exception& ex)
   {
      std::fflush(stdout);
      Trace("%s\n", ex.what());
   }

   /// The writer's names that talkforge keeps beside the archive, where the
   /// game has them; a file that cannot be read as names is left out with a
   /// line that says why.
   std::map<Uint16, Conv::SlotNames> ReadWriterNames(Base::ResourceManager& gameFolder)
   {
      const std::string name = Conv::NamesFile::c_path;
      std::string path = gameFolder.GetGameFilePath(name);
      bool inZip = !gameFolder.GetZipArchiveOf(name).empty();
      if (!inZip && !Base::FileSystem::FileExists(path))
         return {};

      std::vector<Uint8> bytes = inZip ? gameFolder.ReadZipMember(name) : Base::ReadWholeFile(path);
      try
      {
         return Conv::NamesFile::Read(std::string(bytes.begin(), bytes.end()));
      }
      catch (const Conv::NamesFile::Error& error)
      {
         Trace("%s:%u: %s (the names file is left out)\n", path.c_str(), error.Line(), error.what());
         return {};
      }
   }

   void DecompileSlot(Uint16 slot, const std::string& basePath, GameStrings& gameStrings,
      const Base::ResourceManager& gameFolder, const std::map<Uint16, Conv::SlotNames>& names, bool showDisasm,
      RunState& state)
   {
      state.inSlot = true;
      state.slot = slot;

      try
      {
         Decompiler decompiler(slot, basePath, gameStrings, gameFolder, Base::StandardOutputTrace());
         auto slotNames = names.find(slot);
         decompiler.Write(stdout, showDisasm, slotNames == names.end() ? Conv::SlotNames() : slotNames->second);
      }
      catch (const std::exception& ex)
      {
         if (!state.keepGoing)
            throw; // the run ends here
         PrintReport(ex);
         Trace("talkcarve: slot %u (0x%04x) failed; the run goes on\n",
            static_cast<unsigned int>(slot), static_cast<unsigned int>(slot));
         std::fflush(stdout);
         state.failedSlots.push_back(slot);
      }
      state.inSlot = false;
   }

   void Run(char* argv[], const Talkcarve::Options& options, RunState& state)
   {
      std::string basePath = Talkcarve::MakeBasePath(argv[1]);
      std::string slotArgument = argv[2];
      // any text names a slot, as strtol reads it
      Uint16 slot = ReadConvSlot(slotArgument).slot;
      state.keepGoing = options.keepGoing;
      bool showDisasm = options.showDisasm;
      bool allSlots = Talkcarve::IsAllSlots(slotArgument);
      state.allSlots = allSlots;
      state.slot = slot;

      // the strings file is found as every tool finds a game file: in a zip
      // archive of the game where one holds it, else loose in the folder,
      // whatever the case of its name and folder (games installed from DOS
      // disks carry upper-case names). The folder is scanned once, its
      // messages kept; each slot prints them as a scan of its own would.
      Base::Settings settings;
      settings.SetValue(Base::settingUnderworldPath, basePath);
      Base::ResourceManager gameFolder(settings);

      GameStrings gameStrings(Base::StandardOutputTrace());
      GameStringsImporter strings(gameStrings);
      if (gameFolder.GetZipArchiveOf("data/strings.pak").empty())
         strings.LoadStringsPakFile(gameFolder.GetGameFilePath("data/strings.pak"));
      else
         strings.LoadStringsPakFile(gameFolder);

      std::map<Uint16, Conv::SlotNames> names = ReadWriterNames(gameFolder);
      if (allSlots)
      {
         for (Uint16 index = 0; index <= c_lastSlot; ++index)
         {
            if (gameStrings.IsBlockAvail(static_cast<Uint16>(GameStrings::c_firstConversationBlock + index)))
               DecompileSlot(index, basePath, gameStrings, gameFolder, names, showDisasm, state);
         }
      }
      else
         DecompileSlot(slot, basePath, gameStrings, gameFolder, names, showDisasm, state);
   }

   void ReportEnd(const RunState& state)
   {
      if (state.inSlot)
         Trace("talkcarve: the run ended in slot %u (0x%04x)\n",
            static_cast<unsigned int>(state.slot), static_cast<unsigned int>(state.slot));
      else if (state.allSlots)
         Trace("talkcarve: the run ended before the first slot\n");
      else
         Trace("talkcarve: the run ended before slot %u (0x%04x)\n",
            static_cast<unsigned int>(state.slot), static_cast<unsigned int>(state.slot));
   }
} // unnamed namespace

int RunTalkcarve(int argc, char* argv[])
{
   // the listing and the messages share standard output, so their order is
   // kept by the one stream; a large buffer turns the many short lines into
   // few writes. Everything is flushed before the run ends.
   static char outputBuffer[256 * 1024];
   std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof(outputBuffer));

   if (Base::AsksForHelp(argc - 1, argv + 1))
   {
      std::fputs(Talkcarve::HelpText(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
   }

   // a command line that cannot be carried out is told apart from the
   // listing, with the status 2
   std::string wrong;
   std::optional<Talkcarve::Options> options =
      Talkcarve::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), wrong);
   if (!options.has_value())
   {
      std::fprintf(stderr, "talkcarve: %s\n%s", wrong.c_str(), Talkcarve::HelpText());
      return 2;
   }

   Trace("talkcarve - Ultima Underworld conversation code decompiler\n\n");

   if (argc < 3)
   {
      PrintUsage();
      return 1;
   }

   RunState state;
   try
   {
      Run(argv, *options, state);
   }
   catch (const std::exception& ex)
   {
      PrintReport(ex);
      ReportEnd(state);
      std::fflush(stdout);
      return 1;
   }
   catch (...)
   {
      std::fflush(stdout);
      Trace("unknown exception\n");
      ReportEnd(state);
      std::fflush(stdout);
      return 1;
   }

   if (!state.failedSlots.empty())
   {
      std::string slots;
      for (Uint16 slot : state.failedSlots)
         slots += " " + std::to_string(slot);
      Trace("talkcarve: %u slots failed:%s\n", static_cast<unsigned int>(state.failedSlots.size()), slots.c_str());
      std::fflush(stdout);
      return 1;
   }

   std::fflush(stdout);
   return 0;
}
