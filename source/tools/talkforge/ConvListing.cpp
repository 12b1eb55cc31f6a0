/*
 * Bridges talkforge's slot commands to the conversation library. Both entry points turn a member
 * into the loader's loaded conversation and hand it on, one to the listing writer and one to the
 * source compiler. The listing reads the member's raw bytes through an in-memory stream. The
 * compile rebuilds the loader's words from the fields the data kit already parsed, so its listing
 * comes from that same read. The compiler's result is then repacked into CompiledConv.
 */
#include "tools/talkforge/ConvListing.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/SlotListing.hpp"
#include "import/ConvLoader.hpp"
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
         // SDL reads the caller's vector in place, so memberBytes must outlive the load; its size
         // is narrowed to int for SDL.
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
         // Only name, id, kind and data type of each import reach the loader.
         for (const GameKit::ConvWriter::Import& import : member.m_imports)
            words.imports.push_back({ import.name, import.id, import.kind, import.dataType });
         words.code = member.m_code;
         return ConvLoader::FromWords(std::move(words), slot);
      }

   } // unnamed namespace

   std::string ConvListing(const std::vector<Uint8>& memberBytes, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names, std::string& note)
   {
      // The listing call needs a graph to fill; here it is made and then dropped.
      std::unique_ptr<Conv::CodeGraph> graph;
      return Conv::SlotListingText(Load(memberBytes, slot), partner, strings, names, note, graph);
   }

   CompiledConv CompileConvListing(const std::string& text, const std::string& name,
      const GameKit::ConvWriter& member, Uint16 slot, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names, bool fresh)
   {
      // The member's own code goes in beside its loaded form, so unchanged functions can keep
      // their words.
      Conv::CompiledListing compiled = Conv::CompileSlotSource(text, name, Load(member, slot), member.m_code,
         partner, strings, names, fresh);
      return { std::move(compiled.code), std::move(compiled.strings), std::move(compiled.moved),
         std::move(compiled.names) };
   }

} // namespace Talkforge
