#pragma once

#include "conv/ListingCodeGen.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingEmitter.hpp"
#include "conv/ListingSyntax.hpp"
#include "conv/PreviousCode.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Conv
{
   /// Linking a compile to the code the conversation has now: the words of
   /// each function whose text is unchanged are kept, and so are the
   /// functions the listing leaves out and the words between functions;
   /// the code generator compiles the others where they fall. The jumps and
   /// calls of the kept words are moved to where the code they name went.
   class ListingLinker
   {
   public:
      ListingLinker(const ListingProgram& program, const PreviousCode& previous, ListingCodeGen& codeGen,
         ListingEmitter& emitter);

      /// the code of the listing, changed only where its text changed, with
      /// a line for each function removed or moved
      CompiledListing Link();

   private:
      /// a jump or call operand of the kept words, and the previous
      /// position it named
      struct Relocation
      {
         size_t at;
         Uint16 oldTarget;
         bool relative;
      };

      void KeepPreviousNames(const PreviousCode::Function& span, Uint16 newStart);
      static std::optional<size_t> PositionOfName(const std::string& name);
      std::vector<const ListingFunction*> NewFunctionsByPosition() const;
      static bool CallsAnyOf(const std::vector<std::unique_ptr<ListingStatement>>& body,
         const std::set<std::string>& names);
      void CopyWords(size_t from, size_t to, bool instructions);
      void ResolveRelocations();

      const ListingProgram& m_program;
      const PreviousCode& m_previous;
      ListingCodeGen& m_codeGen;
      ListingEmitter& m_emitter;

      /// the previous code's words and where they went
      std::map<size_t, size_t> m_newPositions;
      std::vector<Relocation> m_relocations;
      std::vector<std::string> m_moved;
   };

} // namespace Conv
