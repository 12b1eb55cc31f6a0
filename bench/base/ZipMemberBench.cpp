// Reading a member of 1 MB from a zip archive on disk, stored or deflated, in
// the small pieces that the game file readers take (2 bytes) and in large
// ones (64 KB). Reported as member bytes per second, opening included.
#include "base/ZipRWops.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/ZipWriter.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace
{
   const size_t c_memberSize = 1024 * 1024;

   /// an archive with one stored and one deflated member of text that
   /// compresses about as game data does
   struct BenchArchive
   {
      BenchArchive()
      {
         std::mt19937 random(19);
         std::string text;
         while (text.size() < c_memberSize)
            text += "word" + std::to_string(random() % 5000) + (random() % 8 == 0 ? "\n" : " ");
         text.resize(c_memberSize);

         GameKit::ZipWriter zip;
         zip.AddMember("stored.bin", text);
         zip.AddMember("deflated.bin", text, GameKit::ZipWriter::methodDeflated);
         path = folder.Path() + "bench.zip";
         if (!zip.WriteTo(path))
            path.clear();
      }

      TestSupport::TempFolder folder;
      std::string path;
   };

   const BenchArchive& Archive()
   {
      static const BenchArchive s_archive;
      return s_archive;
   }

   void BM_ZipMemberRead(benchmark::State& state)
   {
      const char* member = state.range(0) == 0 ? "stored.bin" : "deflated.bin";
      const size_t piece = static_cast<size_t>(state.range(1));
      state.SetLabel(std::string(member) + " in pieces of " + std::to_string(piece));
      std::vector<char> buffer(piece);

      for (auto _ : state)
      {
         Base::SDL_RWopsPtr rwops = Base::OpenZipMember(Archive().path, member);
         size_t total = 0;
         size_t got;
         while ((got = SDL_RWread(rwops.get(), buffer.data(), 1, piece)) > 0)
            total += got;
         if (total != c_memberSize)
         {
            state.SkipWithError("the member was read short");
            return;
         }
      }

      state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c_memberSize));
   }
}

BENCHMARK(BM_ZipMemberRead)->Args({ 0, 2 })->Args({ 0, 65536 })->Args({ 1, 2 })->Args({ 1, 65536 })
   ->Unit(benchmark::kMillisecond);
