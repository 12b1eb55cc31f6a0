#include "tools/talkforge/ConvListing.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingParser.hpp"
#include "import/ConvLoader.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"

#include <SDL_rwops.h>

#include <memory>

namespace Talkforge
{
   namespace
   {
      /// the member as the loader gives it to talkcarve, with the words it mends
      Conv::LoadedConversation Load(const std::vector<Uint8>& memberBytes, Uint16 slot)
      {
         Base::File member(Base::MakeRWopsPtr(SDL_RWFromConstMem(memberBytes.data(),
            static_cast<int>(memberBytes.size()))));
         return ConvLoader::LoadMember(member, slot);
      }

      /// the same from the member as the data kit read it, without reading
      /// its bytes again
      Conv::LoadedConversation Load(const GameKit::ConvWriter& member, Uint16 slot)
      {
         ConvLoader::MemberWords words;
         words.formatWord = member.m_formatWord;
         words.stringBlock = member.m_stringBlock;
         words.globalsReserved = member.m_globalsReserved;
         for (const GameKit::ConvWriter::Import& import : member.m_imports)
            words.imports.push_back({ import.name, import.id, import.kind, import.dataType });
         words.code = member.m_code;
         return ConvLoader::FromWords(std::move(words), slot);
      }

      std::string Listing(const Conv::LoadedConversation& conversation, Uint16 slot, const std::string& partner,
         const std::vector<std::string>& strings, const Conv::SlotNames& names, std::string& note,
         std::unique_ptr<Conv::CodeGraph>& graph)
      {
         std::string text = Conv::ListingNames::HeadLine(partner, slot) + "\n\n";
         if (conversation.code.empty())
            return text + "; conversation contained no code\n";

         graph = std::make_unique<Conv::CodeGraph>(conversation, strings);
         graph->Decompile();
         return text + Conv::WithWriterNames(graph->ListingText(false), graph->FunctionStarts(),
            Conv::FittingNames(graph->FunctionStarts(), names, note));
      }
   } // unnamed namespace

   std::string ConvListing(const std::vector<Uint8>& memberBytes, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names, std::string& note)
   {
      std::unique_ptr<Conv::CodeGraph> graph;
      return Listing(Load(memberBytes, slot), slot, partner, strings, names, note, graph);
   }

   CompiledConv CompileConvListing(const std::string& text, const std::string& name,
      const GameKit::ConvWriter& member, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names, bool fresh)
   {
      Conv::LoadedConversation conversation = Load(member, slot);
      Conv::ListingContext context = Conv::ListingContextOf(conversation, strings);

      Conv::CompiledListing compiled;
      try
      {
         // the listing as decompile printed it, with the names it printed
         std::unique_ptr<Conv::CodeGraph> graph;
         std::string note;
         std::string listing = Listing(conversation, slot, partner, strings, names, note, graph);
         const Conv::SlotNames& printedNames = note.empty() ? names : Conv::SlotNames();
         // the source as it was printed: every function keeps its code
         // The loader mends a few known words of the game's own
         // conversations, and the listing shows the code mended; what is
         // kept is the member's own words, so that an unchanged function
         // leaves the member as it was.
         const std::vector<Uint16>& memberCode = member.m_code;
         if (text == listing && !fresh)
            return { memberCode, strings, {}, printedNames };
         Conv::ListingProgram program = Conv::ParseListing(text);
         Conv::PreviousCode previous;
         if (graph != nullptr)
            previous = Conv::PreviousCodeOf(*graph, memberCode, listing, printedNames);
         if (fresh)
         {
            // every function anew; what the listing no longer holds is said all the same
            compiled = Conv::CompileListing(program, context);
            compiled.moved = Conv::RemovedFunctions(program, previous);
         }
         else
            compiled = Conv::CompileListing(program, context, previous);
      }
      catch (const Conv::ListingError& error)
      {
         throw Base::Exception(name + ":" + std::to_string(error.Place().line) + ":" +
            std::to_string(error.Place().column) + ": expected " + error.what());
      }
      return { std::move(compiled.code), std::move(compiled.strings), std::move(compiled.moved),
         std::move(compiled.names) };
   }

} // namespace Talkforge
