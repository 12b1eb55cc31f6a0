// The listing compiler's entry: a listing compiled afresh by the code
// generator (ListingCodeGen), or linked to the code the conversation has now
// (ListingLinker), and the previous code found from the code graph.
#include "conv/ListingCompiler.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingCodeGen.hpp"
#include "conv/ListingEmitter.hpp"
#include "conv/ListingLinker.hpp"
#include "conv/ListingParser.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>

namespace Conv
{
   // The imports and the reserved globals come from the conversation, while the string block is
   // the one the caller passes in.
   ListingContext ListingContextOf(const LoadedConversation& conversation, const std::vector<std::string>& strings)
   {
      ListingContext context;
      context.importedFunctions = conversation.importedFunctions;
      context.importedGlobals = conversation.importedGlobals;
      context.globalsReserved = conversation.globalsReserved;
      context.strings = strings;
      return context;
   }

   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context)
   {
      ListingEmitter emitter;
      ListingCodeGen codeGen(program, context, emitter);
      return codeGen.CompileAll();
   }

   // The code generator and the linker share one emitter. The linker drives the compile and calls
   // back into the code generator for the functions it compiles from text, so the kept words and
   // the new instructions land in one sequence.
   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context,
      const PreviousCode& previous)
   {
      ListingEmitter emitter;
      ListingCodeGen codeGen(program, context, emitter);
      ListingLinker linker(program, previous, codeGen, emitter);
      return linker.Link();
   }

   std::vector<std::string> RemovedFunctions(const ListingProgram& program, const PreviousCode& previous)
   {
      std::vector<std::string> lines;
      for (const PreviousCode::Function& span : previous.functions)
      {
         bool kept = std::any_of(program.functions.begin(), program.functions.end(),
            [&span](const ListingFunction& function) { return function.name == span.name; });
         // A previous function is reported as removed only if it had listing text and no function
         // of the listing bears its name. Functions printed without text are never reported.
         if (!span.text.empty() && !kept)
            lines.push_back("function " + span.name + " at " + Base::String::Hex4(span.start) + " is removed");
      }
      return lines;
   }

   PreviousCode PreviousCodeOf(const CodeGraph& graph, const std::vector<Uint16>& code, const std::string& listing,
      const SlotNames& names)
   {
      std::map<std::string, std::string> texts;
      for (const ListingFunction& function : ParseListing(listing).functions)
         texts[function.name] = function.text;

      PreviousCode previous;
      previous.code = code;
      previous.names = names;
      for (const auto& [name, info] : graph.Functions())
      {
         PreviousCode::Function function;
         // the listing names it as the writer did, where the writer did
         auto named = names.functions.find(info.start_pos);
         function.name = named != names.functions.end() && !named->second.name.empty() ? named->second.name : name;
         function.start = info.start_pos;
         // BPTOSP, POPBP and RET end the function
         function.end = static_cast<Uint16>(std::min<size_t>(size_t(info.end_pos) + 3, code.size()));
         auto text = texts.find(name);
         if (text != texts.end())
            function.text = text->second;
         previous.functions.push_back(function);
      }
      // Sorting by start puts the functions in code order whatever order the graph's map yields.
      std::sort(previous.functions.begin(), previous.functions.end(),
         [](const PreviousCode::Function& a, const PreviousCode::Function& b) { return a.start < b.start; });
      return previous;
   }

} // namespace Conv
