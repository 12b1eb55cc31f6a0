#include "conv/SlotListing.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingParser.hpp"
#include "base/Exception.hpp"

namespace Conv
{
   namespace
   {
      /// the lines in front of the graph's listing: the head line and an
      /// empty one
      constexpr unsigned int c_linesBeforeListing = 2;

      /// the table of the graph's listing for the text: its lines moved
      /// down below the head, each to the line of the text made of it
      /// (lineOrigins: the graph's line of each line of the listing part)
      void MoveBelowHead(const LineTable& graphLines, const std::vector<unsigned int>& lineOrigins,
         const std::string& text, LineTable& lines)
      {
         std::vector<unsigned int> lineOf(graphLines.LineCount() + 1, 0);
         for (size_t index = 0; index < lineOrigins.size(); ++index)
         {
            if (lineOrigins[index] < lineOf.size())
               lineOf[lineOrigins[index]] = static_cast<unsigned int>(index + 1 + c_linesBeforeListing);
         }

         lines = LineTable();
         lines.SetText(text);
         for (unsigned int line : graphLines.CodeLines())
         {
            // only declarations, which have no code, are left out of the text
            if (line >= lineOf.size() || lineOf[line] == 0)
               continue;
            for (const CodeRange& range : graphLines.RangesOf(line))
               lines.Add(lineOf[line], range.begin, range.end - range.begin);
         }
      }
   } // unnamed namespace

   std::string SlotListingText(const LoadedConversation& conversation, const std::string& partner,
      const std::vector<std::string>& strings, const SlotNames& names, std::string& note,
      std::unique_ptr<CodeGraph>& graph, LineTable* lines)
   {
      std::string text = ListingNames::HeadLine(partner, conversation.slot) + "\n\n";
      if (conversation.code.empty())
      {
         text += "; conversation contained no code\n";
         if (lines != nullptr)
            lines->SetText(text);
         return text;
      }

      graph = std::make_unique<CodeGraph>(conversation, strings);
      graph->Decompile();
      LineTable graphLines;
      std::vector<unsigned int> lineOrigins;
      text += WithWriterNames(graph->ListingText(false, lines != nullptr ? &graphLines : nullptr),
         graph->FunctionStarts(), FittingNames(graph->FunctionStarts(), names, note),
         lines != nullptr ? &lineOrigins : nullptr);
      if (lines != nullptr)
         MoveBelowHead(graphLines, lineOrigins, text, *lines);
      return text;
   }

   CompiledListing CompileSlotSource(const std::string& text, const std::string& name,
      const LoadedConversation& conversation, const std::vector<Uint16>& memberCode, const std::string& partner,
      const std::vector<std::string>& strings, const SlotNames& names, bool fresh)
   {
      ListingContext context = ListingContextOf(conversation, strings);
      try
      {
         // the listing as decompile printed it, with the names it printed
         std::unique_ptr<CodeGraph> graph;
         std::string note;
         std::string listing = SlotListingText(conversation, partner, strings, names, note, graph);
         const SlotNames& printedNames = note.empty() ? names : SlotNames();
         // the source as it was printed: every function keeps its code
         // The loader mends a few known words of the game's own
         // conversations, and the listing shows the code mended; what is
         // kept is the member's own words, so that an unchanged function
         // leaves the member as it was.
         if (text == listing && !fresh)
         {
            CompiledListing unchanged;
            unchanged.code = memberCode;
            unchanged.strings = strings;
            unchanged.names = printedNames;
            return unchanged;
         }
         ListingProgram program = ParseListing(text);
         PreviousCode previous;
         if (graph != nullptr)
            previous = PreviousCodeOf(*graph, memberCode, listing, printedNames);
         if (!fresh)
            return CompileListing(program, context, previous);

         // every function anew; what the listing no longer holds is said all the same
         CompiledListing compiled = CompileListing(program, context);
         compiled.moved = RemovedFunctions(program, previous);
         return compiled;
      }
      catch (const ListingError& error)
      {
         throw Base::Exception(name + ":" + std::to_string(error.Place().line) + ":" +
            std::to_string(error.Place().column) + ": expected " + error.what());
      }
   }

} // namespace Conv
