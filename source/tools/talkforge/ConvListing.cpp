#include "tools/talkforge/ConvListing.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "import/ConvLoader.hpp"
#include "gamekit/ConvReader.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"

#include <SDL_rwops.h>

#include <cstdio>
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

      std::string Listing(const Conv::LoadedConversation& conversation, Uint16 slot, const std::string& partner,
         const std::vector<std::string>& strings, std::unique_ptr<Conv::CodeGraph>& graph)
      {
         char head[64];
         std::snprintf(head, sizeof(head), " (%u)\n\n", static_cast<unsigned int>(slot));
         std::string text = "; conversation for " + partner + head;
         if (conversation.code.empty())
            return text + "; conversation contained no code\n";

         graph = std::make_unique<Conv::CodeGraph>(conversation, strings);
         graph->Decompile();
         text += graph->ListingText(false);
         return text;
      }
   } // unnamed namespace

   std::string ConvListing(const std::vector<Uint8>& memberBytes, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings)
   {
      std::unique_ptr<Conv::CodeGraph> graph;
      return Listing(Load(memberBytes, slot), slot, partner, strings, graph);
   }

   CompiledConv CompileConvListing(const std::string& text, const std::string& name,
      const std::vector<Uint8>& memberBytes, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, bool fresh)
   {
      Conv::LoadedConversation conversation = Load(memberBytes, slot);
      Conv::ListingContext context = Conv::ListingContextOf(conversation, strings);

      Conv::CompiledListing compiled;
      try
      {
         std::unique_ptr<Conv::CodeGraph> graph;
         std::string listing = Listing(conversation, slot, partner, strings, graph);
         // the source as it was printed: every function keeps its code
         // The loader mends a few known words of the game's own
         // conversations, and the listing shows the code mended; what is
         // kept is the member's own words, so that an unchanged function
         // leaves the member as it was.
         std::vector<Uint16> memberCode = GameKit::ReadConvMember(memberBytes).m_code;
         if (text == listing && !fresh)
            return { memberCode, strings, {} };
         Conv::ListingProgram program = Conv::ParseListing(text);
         Conv::PreviousCode previous;
         if (graph != nullptr)
            previous = Conv::PreviousCodeOf(*graph, memberCode, listing);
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
      return { std::move(compiled.code), std::move(compiled.strings), std::move(compiled.moved) };
   }

} // namespace Talkforge
