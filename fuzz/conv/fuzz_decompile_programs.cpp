// Decompiles random valid programs: the input's bytes are the choices of the
// program generator, so the fuzzer explores structures and the jumps that
// cross them rather than byte strings the loader refuses. A valid program
// must decompile without any failed check, and its listing must print.
#include "conv/CodeGraph.hpp"
#include "support/ConvProgramGenerator.hpp"
#include "tools/gamekit/Assembler.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   size_t used = 0;
   auto choose = [data, size, &used](unsigned int limit) -> unsigned int
   {
      // a used-up input chooses 0: the program ends soon
      return used < size ? data[used++] % limit : 0;
   };
   std::string source = TestSupport::ConvProgramGenerator(choose).Generate();

   Conv::LoadedConversation conversation;
   conversation.code = GameKit::AssembleConvCode(source);
   conversation.globalsReserved = 16;
   conversation.importedFunctions = {
      { 0, { dataTypeInt, "length" } },
      { 1, { dataTypeInt, "compare" } },
      { 2, { dataTypeInt, "babl_menu" } },
      { 3, { dataTypeInt, "babl_fmenu" } },
      { 4, { dataTypeInt, "random" } },
   };
   conversation.importedGlobals = { { 3, { dataTypeInt, "game_mins" } } };

   std::vector<std::string> strings;
   for (int n = 0; n < 20; ++n)
      strings.push_back("s" + std::to_string(n));

   // any exception is a failed check on a valid program: a fault
   Conv::CodeGraph graph(conversation, strings);
   graph.Decompile();

   FILE* sink = std::fopen("/dev/null", "w");
   if (sink == nullptr)
      std::abort();
   graph.WriteListing(sink, false);
   std::fclose(sink);
   return 0;
}
