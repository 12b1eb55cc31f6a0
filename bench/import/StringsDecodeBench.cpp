// Decoding speed of strings.pak: a generated file of about 300 KB, thousands
// of strings in hundreds of blocks, loaded from memory. Reported as decoded
// characters per second.
#include "base/Uw2Decode.hpp"
#include "import/GameStringsImporter.hpp"
#include "tools/gamekit/StringsWriter.hpp"
#include "underworld/GameStrings.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace
{
   /// text-like strings over a vocabulary, with the letter frequencies of prose
   GameKit::StringBlocks MakeBlocks(size_t& characters)
   {
      static const char* const words[] = { "the", "Avatar", "thou", "art", "welcome", "in", "our", "village",
         "I", "have", "heard", "of", "a", "goblin", "who", "guards", "the", "key", "to", "Tyball's", "door",
         "beware", "lizardmen", "trade", "food", "for", "gold", "!", "?", "farewell", "stranger", "level", "3" };
      std::mt19937 random(2026);
      GameKit::StringBlocks blocks;
      characters = 0;
      for (int block = 0; block < 300; block++)
      {
         auto& strings = blocks[static_cast<Uint16>(0x0e00 + block)];
         for (int index = 0; index < 20; index++)
         {
            std::string text;
            size_t wordCount = 4 + random() % 24;
            for (size_t word = 0; word < wordCount; word++)
            {
               if (!text.empty())
                  text += ' ';
               text += words[random() % (sizeof(words) / sizeof(words[0]))];
            }
            characters += text.size();
            strings.push_back(text);
         }
      }
      return blocks;
   }

   void BM_LoadStringsPak(benchmark::State& state)
   {
      size_t characters = 0;
      std::vector<Uint8> pak = GameKit::StringsWriter::Write(MakeBlocks(characters));
      state.counters["file_kb"] = static_cast<double>(pak.size()) / 1024.0;

      for (auto _ : state)
      {
         GameStrings strings;
         GameStringsImporter importer(strings);
         importer.LoadStringsPak(Base::MakeOwnedMemoryFile(pak).GetRWops());
         benchmark::DoNotOptimize(strings.GetStringBlockSet().size());
      }

      state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * characters));
   }
}

BENCHMARK(BM_LoadStringsPak)->Unit(benchmark::kMillisecond);
