// Decompression speed of an extended archive member of 1 MB: both passes of
// Uw2Decode (count, then decode) from a memory stream. Reported as output
// bytes per second.
#include "base/Uw2Decode.hpp"
#include "gamekit/LzCompressor.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace
{
   /// script-like bytes: words from a vocabulary with random numbers between
   std::vector<Uint8> MakeMember(size_t size)
   {
      static const char* const words[] = { "PUSHI ", "SAY_OP ", "CALLI ", "JMP ", "babl_menu ", "0x0e01 ",
         "\n", "PUSH_REG ", "STO ", "OPADD ", "BEQ ", "EXIT_OP " };
      std::mt19937 random(77);
      std::vector<Uint8> bytes;
      while (bytes.size() < size)
      {
         std::string word = words[random() % (sizeof(words) / sizeof(words[0]))];
         if (random() % 4 == 0)
            word += std::to_string(random() % 1000);
         bytes.insert(bytes.end(), word.begin(), word.end());
      }
      bytes.resize(size);
      return bytes;
   }

   void BM_Uw2Decode(benchmark::State& state)
   {
      const size_t size = 1024 * 1024;
      std::vector<Uint8> stream = GameKit::LzCompressor().Compress(MakeMember(size));
      state.counters["ratio"] = static_cast<double>(stream.size()) / static_cast<double>(size);
      Base::File source = Base::MakeOwnedMemoryFile(stream);

      for (auto _ : state)
      {
         source.Seek(0, Base::seekBegin);
         Base::File member = Base::Uw2Decode(source, true, static_cast<Uint32>(stream.size()));
         benchmark::DoNotOptimize(member.FileLength());
      }

      state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
   }
}

BENCHMARK(BM_Uw2Decode)->Unit(benchmark::kMillisecond);
