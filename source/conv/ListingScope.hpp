#pragma once

#include "conv/ListingCompiler.hpp"
#include "conv/ListingSyntax.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Conv
{
   /// A variable that a function's statements name, found.
   struct ScopeVariable
   {
      enum Kind
      {
         local,  ///< index: the frame slot
         param,  ///< index: the parameter's number, from 1
         global, ///< index: the stack position
      };

      Kind kind = local;
      Uint16 index = 0;
      /// a local declared as an array, and its count of elements
      bool isArray = false;
      unsigned int arraySize = 0;
   };

   /// The names one function's statements may use: its parameters, its
   /// locals and the conversation's globals. A local has a frame slot: one
   /// named local_N has slot N, and the writer's own names take the slots
   /// after the highest of those, in the order they are declared, an array
   /// as many as it has elements. Names that would be read two ways are
   /// refused when the scope is made: a parameter or local named as a
   /// global, an import or a function, or named twice.
   class ListingScope
   {
   public:
      /// functions: the names of the conversation's own functions
      ListingScope(const ListingFunction& function, const ListingContext& context,
         const std::set<std::string>& functions);

      /// the variable of the name; none for a name that is no variable.
      /// Throws for a global_N past the conversation's globals.
      std::optional<ScopeVariable> Find(const std::string& name, SourcePlace place) const;

      /// the first frame slot after every local the function declares
      unsigned int FirstFreeSlot() const { return m_firstFreeSlot; }

      /// a global's stack position by its name, global_N or an import's
      /// name; throws for a global_N past the conversation's globals
      static std::optional<Uint16> FindGlobal(const std::string& name, const ListingContext& context,
         SourcePlace place);

   private:
      void Declare(const ListingVariable& variable, ScopeVariable found, const ListingContext& context,
         const std::set<std::string>& functions);

      std::map<std::string, ScopeVariable> m_names;
      const ListingContext& m_context;
      unsigned int m_firstFreeSlot = 1;
   };

} // namespace Conv
