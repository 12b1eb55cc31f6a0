// Decompiles every slot of the large generated game (511 conversations of
// 1000 to 4000 code words) as "talkcarve <folder> *" does, listing included.
#include "tools/talkcarve/Decompiler.hpp"
#include "tools/makegame/LargeGame.hpp"
#include "import/GameStringsImporter.hpp"
#include "underworld/GameStrings.hpp"
#include "support/TempFolder.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
   void BM_DecompileAllSlots(benchmark::State& state)
   {
      TestSupport::TempFolder folder;
      GameKit::GameFolderWriter::Write(MakeGame::LargeGame::BuildContent(GameKit::variantUw1),
         folder.Path() + "game");
      // The trailing slash matters because file paths are appended directly, as in
      // "data/strings.pak" below.
      std::string basePath = folder.Path() + "game/";

      Base::Settings settings;
      settings.SetValue(Base::settingUnderworldPath, basePath);
      Base::ResourceManager gameFolder(settings);

      GameStrings gameStrings;
      GameStringsImporter(gameStrings).LoadStringsPakFile(basePath + "data/strings.pak");

      // The listing is still formatted and written, so its cost is timed, but nothing reaches the
      // terminal.
      FILE* listing = std::fopen("/dev/null", "w");
      size_t slots = 0;
      for (auto _ : state)
      {
         slots = 0;
         // Slots 0 through 0x01fe inclusive are 511 slots.
         for (Uint16 slot = 0; slot <= 0x01fe; ++slot)
         {
            // A slot counts as a conversation only when its string block, found at the first
            // conversation block plus the slot number, is present.
            if (!gameStrings.IsBlockAvail(static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot)))
               continue;
            Decompiler decompiler(slot, basePath, gameStrings, gameFolder, {});
            decompiler.Write(listing, false);
            ++slots;
         }
      }
      std::fclose(listing);

      // Only the last round's count is reported.
      state.counters["slots"] = static_cast<double>(slots);
   }
} // unnamed namespace

BENCHMARK(BM_DecompileAllSlots)->Unit(benchmark::kMillisecond);
