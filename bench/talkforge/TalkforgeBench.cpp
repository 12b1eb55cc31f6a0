// talkforge on the large generated game (511 conversations of 1000 to 4000
// code words; the plain archive holds 2.6 MB): "conv export-all" into a
// folder, and one "conv import" of an exported slot, files written each time;
// "conv decompile-all" and "conv compile-all" of every source, and one
// "conv compile" of an edited source; "strings export-po" of every string,
// and "strings import-po" of a translation of every one (targets: each under
// 0.5 s).
#include "tools/talkforge/Commands.hpp"
#include "tools/talkforge/PoFile.hpp"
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

   void BM_DecompileAndCompileAll(benchmark::State& state, GameKit::GameVariant variant)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteLargeGame(folder, variant);
      unsigned int round = 0;
      for (auto _ : state)
      {
         // a new folder each round, so that every source is written and read
         std::string sources = folder.Path() + "src" + std::to_string(round++);
         Talkforge::Commands::DecompileAllConv(game, sources);
         Talkforge::Commands::CompileAllConv(game, sources);
      }
      state.counters["slots"] = MakeGame::LargeGame::c_slotCount;
   }

   void BM_CompileOne(benchmark::State& state, GameKit::GameVariant variant)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteLargeGame(folder, variant);
      // the source as it is and with one more statement, by turns: each
      // compile changes the archive
      std::string sources[2] = { folder.Path() + "a.c", folder.Path() + "b.c" };
      Talkforge::Commands::DecompileConv(game, 0x100, sources[0]);
      FILE* file = std::fopen(sources[0].c_str(), "rb");
      std::string text;
      char buffer[4096];
      for (size_t count; (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
         text.append(buffer, count);
      std::fclose(file);
      // the first function's body begins with an exit
      size_t body = text.find("\n{\n", text.find(") // referenced"));
      text.insert(body + 3, "   exit;\n");
      file = std::fopen(sources[1].c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);

      size_t round = 0;
      for (auto _ : state)
         Talkforge::Commands::CompileConv(game, 0x100, sources[++round % 2]);
   }

   void BM_ExportPo(benchmark::State& state, GameKit::GameVariant variant)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteLargeGame(folder, variant);
      unsigned int round = 0;
      for (auto _ : state)
         Talkforge::Commands::ExportStringsPo(game, folder.Path() + "game" + std::to_string(round++) + ".pot");
   }

   void BM_ImportPo(benchmark::State& state, GameKit::GameVariant variant)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteLargeGame(folder, variant);
      std::string pot = folder.Path() + "game.pot";
      Talkforge::Commands::ExportStringsPo(game, pot);
      FILE* file = std::fopen(pot.c_str(), "rb");
      std::string text;
      char buffer[4096];
      for (size_t count; (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
         text.append(buffer, count);
      std::fclose(file);

      // every string translated, two ways by turns: each import changes strings.pak
      Talkforge::PoFile po = Talkforge::ReadPoFile(text, pot);
      std::string translations[2] = { folder.Path() + "a.po", folder.Path() + "b.po" };
      for (int turn = 0; turn < 2; ++turn)
      {
         for (Talkforge::PoMessage& message : po.messages)
            message.translation = message.id + (turn == 0 ? "!" : "?");
         std::string translated = Talkforge::WritePoFile(po);
         file = std::fopen(translations[turn].c_str(), "wb");
         std::fwrite(translated.data(), 1, translated.size(), file);
         std::fclose(file);
      }
      size_t round = 0;
      for (auto _ : state)
         Talkforge::Commands::ImportStringsPo(game, translations[++round % 2]);
      state.counters["messages"] = static_cast<double>(po.messages.size());
   }
} // unnamed namespace

BENCHMARK_CAPTURE(BM_ExportAll, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportAll, compressed, GameKit::variantUw2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportOne, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportOne, compressed, GameKit::variantUw2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecompileAndCompileAll, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecompileAndCompileAll, compressed, GameKit::variantUw2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompileOne, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompileOne, compressed, GameKit::variantUw2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportPo, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportPo, plain, GameKit::variantUw1)->Unit(benchmark::kMillisecond);
