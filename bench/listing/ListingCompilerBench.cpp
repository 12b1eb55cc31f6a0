// The listing compiler on a generated source of a megabyte: parsed and
// compiled into code, once as many small functions called by main, once as
// main alone. Most of the bytes are texts, as in a conversation, so that the
// code fits the archive's 65,535 words.
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "support/LongSource.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
   const size_t c_sourceBytes = 1024 * 1024;

   void BM_Compile(benchmark::State& state, TestSupport::LongSourceShape shape)
   {
      std::string source = TestSupport::LongSource(c_sourceBytes, shape);
      Conv::ListingContext context;
      context.importedFunctions = { { 2, { dataTypeInt, "babl_menu" } } };
      context.globalsReserved = 16;

      size_t codeWords = 0;
      for (auto _ : state)
      {
         Conv::CompiledListing compiled = Conv::CompileListing(Conv::ParseListing(source), context);
         codeWords = compiled.code.size();
         benchmark::DoNotOptimize(compiled.code.data());
      }
      state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
      state.counters["source_bytes"] = static_cast<double>(source.size());
      state.counters["code_words"] = static_cast<double>(codeWords);
   }
} // unnamed namespace

BENCHMARK_CAPTURE(BM_Compile, many_functions, TestSupport::LongSourceShape::manyFunctions)
   ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compile, one_function, TestSupport::LongSourceShape::oneFunction)
   ->Unit(benchmark::kMillisecond);
