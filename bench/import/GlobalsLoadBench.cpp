// Loading a hostile initial globals file from memory: 262,144 records of 4
// bytes, a megabyte, each claiming 4096 globals (the most a conversation
// stack holds). What is kept must follow the bytes: the counter "kept_bytes"
// estimates the store, which stays near 40 bytes a record, not the 8 KB a
// record claims. The whole program with this file: hostile-globals.sh.
#include "base/Uw2Decode.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "underworld/ConvGlobals.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
   std::vector<Uint8> HostileInitialFile()
   {
      std::vector<Uint8> bytes;
      for (unsigned int record = 0; record < 262144; ++record)
         bytes.insert(bytes.end(), { static_cast<Uint8>(record), static_cast<Uint8>(record >> 8), 0x00, 0x10 });
      return bytes;
   }

   void BM_HostileInitialGlobals(benchmark::State& state)
   {
      const std::vector<Uint8> bytes = HostileInitialFile();
      size_t keptBytes = 0;
      for (auto _ : state)
      {
         ConvGlobals globals;
         Base::File file = Base::MakeOwnedMemoryFile(bytes);
         ConvGlobalsImporter().LoadConvGlobals(globals, file, true);
         keptBytes = 0;
         for (const ConvGlobals::Entry& entry : globals.GetStoredSlots())
            keptBytes += sizeof(entry) + entry.globals.capacity() * sizeof(Uint16);
         benchmark::DoNotOptimize(globals);
      }
      state.counters["records"] = 262144;
      state.counters["kept_bytes"] = static_cast<double>(keptBytes);
   }
} // unnamed namespace

BENCHMARK(BM_HostileInitialGlobals)->Unit(benchmark::kMillisecond);
