// The standing proof that a listing means its code, over random valid
// programs: the input's bytes are the choices of a program generator, so
// the fuzzer explores structures and the jumps that cross them rather than
// byte strings the loader refuses.
//
// The first byte chooses the generator. Even, the assembler program
// generator: each program is decompiled without a failed check, its listing
// compiled back from the text alone, and both codes run in the machine with
// the same answers: what they say, the menus they offer, the functions they
// call and the globals they leave agree. Odd, the structured source
// generator: each C source compiles, plays as the interpreter of its text
// says, decompiles to a listing with the source's structure, and that
// listing compiles to code that plays the same again.
#include "conv/CodeGraph.hpp"
#include "conv/ListingDifferential.hpp"
#include "conv/ListingInterpreter.hpp"
#include "conv/ListingStructure.hpp"
#include "support/ConvProgramGenerator.hpp"
#include "support/StructuredSourceGenerator.hpp"
#include "gamekit/Assembler.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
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

   /// a structured source's statements in the interpreter, and its code's
   /// machine steps: every loop of the generator counts to at most 3
   const unsigned int c_maxSteps = 100000;

   /// prints what went wrong with the texts that show it, and stops the run
   /// so that the fuzzer keeps the input
   [[noreturn]] void Fault(const std::string& what, const std::string& source, const std::string& listing)
   {
      std::fprintf(stderr, "%s\n--- source\n%s\n--- listing\n%s\n", what.c_str(), source.c_str(), listing.c_str());
      std::abort();
   }

   std::string ErrorText(const Conv::ListingError& error)
   {
      return std::to_string(error.Place().line) + ":" + std::to_string(error.Place().column) + ": " + error.what();
   }

   Conv::LoadedConversation Conversation(std::vector<Uint16> code)
   {
      Conv::LoadedConversation conversation;
      conversation.code = std::move(code);
      conversation.globalsReserved = 16;
      conversation.importedFunctions = c_functions;
      conversation.importedGlobals = { { 3, { dataTypeInt, "game_mins" } } };
      return conversation;
   }

   std::vector<std::string> Strings()
   {
      std::vector<std::string> strings;
      for (int n = 0; n < 20; ++n)
         strings.push_back("s" + std::to_string(n));
      return strings;
   }

   /// the listing of the code; any exception of the decompiler is a failed
   /// check on a valid program
   std::string Decompiled(const Conv::LoadedConversation& conversation, const std::vector<std::string>& strings,
      const std::string& source)
   {
      try
      {
         Conv::CodeGraph graph(conversation, strings);
         graph.Decompile();
         return ListingDifferential::Listing(graph);
      }
      catch (const std::exception& error)
      {
         Fault(std::string("the decompiler failed: ") + error.what(), source, "");
      }
   }

   Conv::CompiledListing Compiled(const std::string& text, const Conv::ListingContext& context,
      const std::string& source, const std::string& listing)
   {
      try
      {
         return Conv::CompileListing(Conv::ParseListing(text), context);
      }
      catch (const Conv::ListingError& error)
      {
         Fault(ErrorText(error), source, listing);
      }
   }

   void CheckAssemblerProgram(const TestSupport::ConvProgramGenerator::Choose& choose)
   {
      std::string source = TestSupport::ConvProgramGenerator(choose).Generate();
      Conv::LoadedConversation conversation = Conversation(GameKit::AssembleConvCode(source));
      std::vector<std::string> strings = Strings();

      std::string listing = Decompiled(conversation, strings, source);
      Conv::CompiledListing compiled = Compiled(listing, Conv::ListingContextOf(conversation, strings), source,
         listing);

      for (const ListingDifferential::Answers& answers : ListingDifferential::ThreeAnswerSets())
      {
         ListingDifferential::Run original = ListingDifferential::RunCode(conversation.code, strings, c_functions,
            answers, 3000);
         ListingDifferential::Run again = ListingDifferential::RunCode(compiled.code, compiled.strings, c_functions,
            answers, 3000);
         std::string difference = ListingDifferential::Compare(original, again);
         if (!difference.empty())
            Fault(difference, source, listing);
      }
   }

   void CheckStructuredSource(const TestSupport::StructuredSourceGenerator::Choose& choose)
   {
      std::string source = TestSupport::StructuredSourceGenerator(choose).Generate();
      Conv::ListingContext context;
      context.importedFunctions = c_functions;
      context.importedGlobals = { { 3, { dataTypeInt, "game_mins" } } };
      context.globalsReserved = 16;
      context.strings = Strings();

      Conv::ListingProgram program;
      try
      {
         program = Conv::ParseListing(source);
      }
      catch (const Conv::ListingError& error)
      {
         Fault(ErrorText(error), source, "");
      }
      Conv::CompiledListing compiled = Compiled(source, context, source, "");
      std::string listing = Decompiled(Conversation(compiled.code), compiled.strings, source);
      Conv::CompiledListing again = Compiled(listing, context, source, listing);

      for (const ListingDifferential::Answers& answers : ListingDifferential::ThreeAnswerSets())
      {
         ListingDifferential::Run meant;
         try
         {
            meant = ListingInterpreter::Run(program, answers, c_maxSteps);
         }
         catch (const std::exception& error)
         {
            Fault(std::string("the interpreter failed: ") + error.what(), source, listing);
         }
         ListingDifferential::Run played = ListingDifferential::RunCode(compiled.code, compiled.strings, c_functions,
            answers, c_maxSteps * 20);
         ListingDifferential::Run replayed = ListingDifferential::RunCode(again.code, again.strings, c_functions,
            answers, c_maxSteps * 20);
         if (!meant.ended || !played.ended)
            Fault("a run of a source that ends did not end", source, listing);
         std::string difference = ListingDifferential::Compare(meant, played);
         if (!difference.empty())
            Fault("the compiled source plays otherwise than written: " + difference, source, listing);
         difference = ListingDifferential::Compare(played, replayed);
         if (!difference.empty())
            Fault("its listing plays otherwise: " + difference, source, listing);
      }

      std::string written = ListingStructure::Joined(ListingStructure::FunctionWords(source), "\n  ");
      std::string read = ListingStructure::Joined(ListingStructure::FunctionWords(listing), "\n  ");
      if (written != read)
         Fault("the structure differs:\n  " + written + "\n  ---\n  " + read, source, listing);
   }
} // unnamed namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   bool structured = size > 0 && (data[0] & 1) != 0;
   size_t used = size > 0 ? 1 : 0;
   auto choose = [data, size, &used](unsigned int limit) -> unsigned int
   {
      // a used-up input chooses 0: the program ends soon
      return used < size ? data[used++] % limit : 0;
   };
   if (structured)
      CheckStructuredSource(choose);
   else
      CheckAssemblerProgram(choose);
   return 0;
}
