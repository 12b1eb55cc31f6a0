// The standing proof that a listing means its code, over random valid
// programs: the input's bytes are the choices of the program generator, so
// the fuzzer explores structures and the jumps that cross them rather than
// byte strings the loader refuses. Each program is decompiled without a
// failed check, its listing compiled back from the text alone, and both
// codes run in the machine with the same answers: what they say, the menus
// they offer, the functions they call and the globals they leave agree.
#include "conv/CodeGraph.hpp"
#include "conv/ListingDifferential.hpp"
#include "support/ConvProgramGenerator.hpp"
#include "gamekit/Assembler.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
   const std::map<Uint16, ImportedItem> c_functions = {
      { 0, { dataTypeInt, "length" } },
      { 1, { dataTypeInt, "compare" } },
      { 2, { dataTypeInt, "babl_menu" } },
      { 3, { dataTypeInt, "babl_fmenu" } },
      { 4, { dataTypeInt, "random" } },
   };

   [[noreturn]] void Fault(const std::string& what, const std::string& listing)
   {
      std::fprintf(stderr, "%s\n%s\n", what.c_str(), listing.c_str());
      std::abort();
   }
} // unnamed namespace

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
   conversation.importedFunctions = c_functions;
   conversation.importedGlobals = { { 3, { dataTypeInt, "game_mins" } } };

   std::vector<std::string> strings;
   for (int n = 0; n < 20; ++n)
      strings.push_back("s" + std::to_string(n));

   // any exception of the decompiler is a failed check on a valid program
   Conv::CodeGraph graph(conversation, strings);
   graph.Decompile();
   std::string listing = ListingDifferential::Listing(graph);

   Conv::ListingContext context = Conv::ListingContextOf(conversation, strings);
   Conv::CompiledListing compiled;
   try
   {
      compiled = Conv::CompileListing(Conv::ParseListing(listing), context);
   }
   catch (const Conv::ListingError& error)
   {
      Fault(std::to_string(error.Place().line) + ":" + std::to_string(error.Place().column) + ": " + error.what(),
         listing);
   }

   for (const ListingDifferential::Answers& answers : ListingDifferential::ThreeAnswerSets())
   {
      ListingDifferential::Run original = ListingDifferential::RunCode(conversation.code, strings, c_functions,
         answers, 3000);
      ListingDifferential::Run again = ListingDifferential::RunCode(compiled.code, compiled.strings, c_functions,
         answers, 3000);
      std::string difference = ListingDifferential::Compare(original, again);
      if (!difference.empty())
         Fault(difference, listing);
   }
   return 0;
}
