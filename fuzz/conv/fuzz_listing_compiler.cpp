// Feeds arbitrary text to the listing compiler as a conversation's source:
// it ends with a ListingError, or with code that the decompiler analyses and
// that the machine runs for a while. It never crashes, hangs or grows
// without bound.
#include "conv/CodeGraph.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "conv/ListingDifferential.hpp"
#include "base/Exception.hpp"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   static const std::map<Uint16, ImportedItem> functions = {
      { 0, { dataTypeInt, "length" } },
      { 1, { dataTypeInt, "compare" } },
      { 2, { dataTypeInt, "babl_menu" } },
      { 4, { dataTypeInt, "random" } },
   };

   // the text, after the line that starts a conversation's listing
   std::string text = "; conversation for Test (1)\n\n" + std::string(reinterpret_cast<const char*>(data), size);

   Conv::ListingContext context;
   context.importedFunctions = functions;
   context.importedGlobals = { { 3, { dataTypeInt, "game_mins" } } };
   context.globalsReserved = 16;
   for (int n = 0; n < 20; ++n)
      context.strings.push_back("s" + std::to_string(n));

   Conv::CompiledListing compiled;
   try
   {
      compiled = Conv::CompileListing(Conv::ParseListing(text), context);
   }
   catch (const Conv::ListingError&)
   {
      return 0;
   }

   Conv::LoadedConversation conversation;
   conversation.code = compiled.code;
   conversation.globalsReserved = 16;
   conversation.importedFunctions = functions;
   try
   {
      Conv::CodeGraph graph(conversation, compiled.strings);
      graph.Decompile();
   }
   catch (const Base::Exception&)
   {
      // raw instruction lines may name any code: a failed check on code
      // that cannot run is the decompiler's answer
   }

   ListingDifferential::Answers answers;
   answers.globals.assign(16, 0);
   ListingDifferential::RunCode(compiled.code, compiled.strings, functions, answers, 2000);
   return 0;
}
