// Writes the long seed inputs of fuzz_listing_compiler: conversation sources
// of about a megabyte, one of many functions and one of main alone, argument
// 1 the folder. They are written at build time rather than kept: the
// fuzzer's long run mutates inputs of the size a person's source may reach.
#include "support/LongSource.hpp"
#include "SeedFile.hpp"

#include <string>

using FuzzSeeds::WriteSeed;

int main(int argc, char* argv[])
{
   if (argc != 2)
      return 2;
   // just below libFuzzer's -max_len of the long run, which cuts longer inputs
   const size_t bytes = 1000 * 1000;
   std::string folder = std::string(argv[1]) + "/";
   bool written = WriteSeed(folder + "many-functions.c",
      TestSupport::LongSource(bytes, TestSupport::LongSourceShape::manyFunctions));
   written = WriteSeed(folder + "one-function.c",
      TestSupport::LongSource(bytes, TestSupport::LongSourceShape::oneFunction)) && written;
   return written ? 0 : 1;
}
