// talkforge on the large generated game (511 conversations of 1000 to 4000
// code words; the plain archive holds 2.6 MB): "conv export-all" into a
// folder, and one "conv import" of an exported slot, files written each time.
#include "tools/talkforge/Commands.hpp"
#include "tools/makegame/LargeGame.hpp"
#include "support/TempFolder.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
   std::string WriteLargeGame(const TestSupport::TempFolder& folder, GameKit::GameVariant variant)
   {
      std::string game = folder.Path() + (variant == GameKit::variantUw2 ? "uw2" : "uw1");
      GameKit::GameFolderWriter::Write(MakeGame::LargeGame::BuildContent(variant), game);
      return game;
   }

   void BM_ExportAll(benchmark::State& state, GameKit::GameVariant variant)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteLargeGame(folder, variant);
      unsigned int round = 0;
      for (auto _ : state)
      {
         // a new folder each round, so that every file is written
         Talkforge::Commands::ExportAllConv(game, folder.Path() + "text" + std::to_string(round++));
      }
      state.counters["slots"] = MakeGame::LargeGame::c_slotCount;
   }

   void BM_ImportOne(benchmark::State& state, GameKit::GameVariant variant)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteLargeGame(folder, variant);
      // two conversations into one slot by turns: each import changes the
      // archive (the member as the game holds it already is not written)
      std::string texts[2] = { folder.Path() + "0100.asm", folder.Path() + "0101.asm" };
      Talkforge::Commands::ExportConv(game, 0x100, texts[0]);
      Talkforge::Commands::ExportConv(game, 0x101, texts[1]);
      size_t round = 0;
      for (auto _ : state)
         Talkforge::Commands::ImportConv(game, 0x100, texts[++round % 2]);

      FILE* archive = std::fopen((game + "/data/cnv.ark").c_str(), "rb");
      std::fseek(archive, 0, SEEK_END);
      state.counters["archive_bytes"] = static_cast<double>(std::ftell(archive));
      std::fclose(archive);
   }
} // unnamed namespace

BENCHMARK_CAPTURE(BM_ExportAll, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportAll, compressed, GameKit::variantUw2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportOne, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportOne, compressed, GameKit::variantUw2)->Unit(benchmark::kMillisecond);
