// Decoding speed of strings.pak: a generated file of about 300 KB, thousands
// of strings in hundreds of blocks, loaded from memory. Reported as decoded
// characters per second, beside the same file decoded by a plain walk down
// the tree bit by bit, timed in the same run, and the ratio of the two.
#include "base/Uw2Decode.hpp"
#include "import/GameStringsImporter.hpp"
#include "gamekit/StringsWriter.hpp"
#include "underworld/GameStrings.hpp"

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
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

   /// The straightforward decoder: every string walked down the tree one bit
   /// at a time, into the same kind of containers. Valid files only.
   std::map<Uint16, std::vector<std::string>> DecodeBitwise(const std::vector<Uint8>& pak)
   {
      auto byteAt = [&](size_t pos) -> unsigned int { return pos < pak.size() ? pak[pos] : 0u; };
      auto word = [&](size_t pos) { return byteAt(pos) | (byteAt(pos + 1) << 8); };
      size_t numNodes = word(0);
      const Uint8* nodes = pak.data() + 2;
      size_t directory = 2 + 4 * numNodes + 2;

      std::map<Uint16, std::vector<std::string>> blocks;
      for (size_t block = 0; block < word(2 + 4 * numNodes); block++)
      {
         size_t entry = directory + 6 * block;
         size_t offset = word(entry + 2) | (word(entry + 4) << 16);
         std::vector<std::string>& strings = blocks[static_cast<Uint16>(word(entry))];
         size_t count = word(offset);
         for (size_t index = 0; index < count; index++)
         {
            size_t bit = 8 * (offset + 2 + 2 * count + word(offset + 2 + 2 * index));
            std::string text;
            for (;;)
            {
               size_t node = numNodes - 1;
               while (nodes[4 * node + 2] != 255 && nodes[4 * node + 3] != 255)
               {
                  unsigned int value = (byteAt(bit >> 3) >> (7 - (bit & 7))) & 1;
                  bit++;
                  node = nodes[4 * node + 2 + value];
               }
               if (nodes[4 * node] == '|')
                  break;
               text += static_cast<char>(nodes[4 * node]);
            }
            strings.push_back(text);
         }
      }
      return blocks;
   }

   void LoadWithImporter(const std::vector<Uint8>& pak)
   {
      GameStrings strings;
      GameStringsImporter importer(strings);
      importer.LoadStringsPak(Base::MakeOwnedMemoryFile(pak).GetRWops());
      benchmark::DoNotOptimize(strings.GetStringBlockSet().size());
   }

   void BM_LoadStringsPak(benchmark::State& state)
   {
      size_t characters = 0;
      std::vector<Uint8> pak = GameKit::StringsWriter::Write(MakeBlocks(characters));
      state.counters["file_kb"] = static_cast<double>(pak.size()) / 1024.0;

      for (auto _ : state)
         LoadWithImporter(pak);

      state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * characters));
   }

   /// the importer against the bit by bit baseline: the two take turns on the
   /// same file, each timed by the processor time it takes
   void BM_LoadStringsPakAgainstBitwise(benchmark::State& state)
   {
      size_t characters = 0;
      std::vector<Uint8> pak = GameKit::StringsWriter::Write(MakeBlocks(characters));

      std::clock_t tableTime = 0;
      std::clock_t bitwiseTime = 0;
      for (auto _ : state)
      {
         std::clock_t start = std::clock();
         LoadWithImporter(pak);
         std::clock_t middle = std::clock();
         benchmark::DoNotOptimize(DecodeBitwise(pak).size());
         bitwiseTime += std::clock() - middle;
         tableTime += middle - start;
      }

      double decoded = static_cast<double>(state.iterations() * characters) / 1e6;
      double tableSeconds = static_cast<double>(tableTime) / CLOCKS_PER_SEC;
      double bitwiseSeconds = static_cast<double>(bitwiseTime) / CLOCKS_PER_SEC;
      if (tableSeconds > 0 && bitwiseSeconds > 0)
      {
         state.counters["table_MB/s"] = decoded / tableSeconds;
         state.counters["bitwise_MB/s"] = decoded / bitwiseSeconds;
         state.counters["ratio"] = bitwiseSeconds / tableSeconds;
      }
   }
}

BENCHMARK(BM_LoadStringsPak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStringsPakAgainstBitwise)->Unit(benchmark::kMillisecond);
