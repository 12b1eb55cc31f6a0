/*
 * Builds the table of names that one function's statements may use, and refuses any declaration
 * that could be read two ways. The constructor numbers the parameters from 1 and gives each local
 * a frame slot. It then records each one through Declare, which checks the name against the
 * globals, the imports and the conversation's own functions. Find looks in that table first and
 * then falls back to FindGlobal. FindGlobal resolves global_N against the reserved globals, or an
 * imported global by its name.
 */
#include "conv/ListingScope.hpp"
#include "conv/ListingNames.hpp"

#include <algorithm>

namespace Conv
{
   namespace
   {
      /// a local's slot is an operand that counts up from the base pointer
      const unsigned int c_maxSlot = 0x7FFF;
   }

   ListingScope::ListingScope(const ListingFunction& function, const ListingContext& context,
      const std::set<std::string>& functions)
      :m_context(context)
   {
      // A parameter's number is its position plus one, whatever its name. A positional name must
      // agree with it: a second parameter written as param3 throws, while a writer's own name
      // simply takes number 2.
      for (size_t index = 0; index < function.params.size(); ++index)
      {
         const ListingVariable& param = function.params[index];
         unsigned int number = static_cast<unsigned int>(index + 1);
         std::optional<unsigned int> written = ListingNames::ParamNumber(param.name);
         if (written.has_value() && *written != number)
            throw ListingError(param.place, ListingNames::Param(number) + " or a name of your own, not " + param.name);
         ScopeVariable found;
         found.kind = ScopeVariable::param;
         found.index = static_cast<Uint16>(number);
         Declare(param, found, context, functions);
      }

      // local_N keeps its slot; the writer's names come after the highest
      unsigned int nextSlot = 1;
      // The first pass only finds where the writer's names may start: past the end of the highest
      // local_N, counting an array's elements. For example, local_2 declared as an array of 3
      // covers slots 2 to 4, so the writer's names start at 5.
      for (const ListingVariable& local : function.locals)
      {
         if (std::optional<unsigned int> slot = ListingNames::LocalSlot(local.name))
         {
            unsigned int end = *slot + (local.isArray ? local.arraySize : 1);
            if (end - 1 > c_maxSlot)
               throw ListingError(local.place, "a local below 32768");
            nextSlot = std::max(nextSlot, end);
         }
      }
      // The second pass places the writer's names in declaration order from nextSlot on.
      // Continuing the example, a plain local takes 5, an array of 3 takes 6 to 8, and nextSlot
      // ends at 9.
      for (const ListingVariable& local : function.locals)
      {
         ScopeVariable found;
         found.kind = ScopeVariable::local;
         found.isArray = local.isArray;
         found.arraySize = local.arraySize;
         if (std::optional<unsigned int> slot = ListingNames::LocalSlot(local.name))
            found.index = static_cast<Uint16>(*slot);
         else
         {
            unsigned int size = local.isArray ? local.arraySize : 1;
            if (nextSlot + size - 1 > c_maxSlot)
               throw ListingError(local.place, "locals that fit in 32767 slots");
            found.index = static_cast<Uint16>(nextSlot);
            nextSlot += size;
         }
         Declare(local, found, context, functions);
      }
      // Recorded so that FirstFreeSlot reports the slot after every declared local, positional or
      // the writer's.
      m_firstFreeSlot = nextSlot;
   }

   // The checks run in a fixed order: global names, then imported and own function names, then
   // parameter names used for locals, then duplicates. Any global_N form is refused here, in range
   // or not.
   void ListingScope::Declare(const ListingVariable& variable, ScopeVariable found, const ListingContext& context,
      const std::set<std::string>& functions)
   {
      const std::string& name = variable.name;
      bool isGlobal = ListingNames::GlobalPosition(name).has_value() ||
         std::any_of(context.importedGlobals.begin(), context.importedGlobals.end(),
            [&name](const auto& global) { return global.second.name == name; });
      if (isGlobal)
         throw ListingError(variable.place, "a name that no global has, not \"" + name + "\"");
      bool isImport = std::any_of(context.importedFunctions.begin(), context.importedFunctions.end(),
         [&name](const auto& import) { return import.second.name == name; });
      if (isImport || functions.count(name) != 0)
         throw ListingError(variable.place, "a name that no function has, not \"" + name + "\"");
      if (found.kind == ScopeVariable::local && ListingNames::ParamNumber(name).has_value())
         throw ListingError(variable.place, "a local's name, not the parameter's name " + name);
      auto [declared, added] = m_names.emplace(name, found);
      // Only a repeated local_N is merged. It keeps its first entry's slot and takes the wider
      // array size, so the declaration order of the two forms does not matter.
      if (!added && found.kind == ScopeVariable::local && ListingNames::LocalSlot(name).has_value())
      {
         // the listing declares an array's first slot both as a local and
         // as the array: the slot is one, and its elements are the array's
         declared->second.isArray = declared->second.isArray || found.isArray;
         declared->second.arraySize = std::max(declared->second.arraySize, found.arraySize);
         return;
      }
      if (!added)
         throw ListingError(variable.place, "a name declared once in the function, not \"" + name + "\" again");
   }

   // Declare has already refused parameters and locals named like a global, so the order of these
   // lookups never hides a global.
   std::optional<ScopeVariable> ListingScope::Find(const std::string& name, SourcePlace place) const
   {
      auto declared = m_names.find(name);
      if (declared != m_names.end())
         return declared->second;
      if (std::optional<Uint16> position = FindGlobal(name, m_context, place))
      {
         ScopeVariable global;
         global.kind = ScopeVariable::global;
         global.index = *position;
         return global;
      }
      return std::nullopt;
   }

   std::optional<Uint16> ListingScope::FindGlobal(const std::string& name, const ListingContext& context,
      SourcePlace place)
   {
      // The global_N form is checked against globalsReserved before any import is searched. A
      // global_N at or past that bound throws even when an imported global sits at that position;
      // such a global is reached only by its name.
      if (std::optional<unsigned int> number = ListingNames::GlobalPosition(name))
      {
         if (*number >= context.globalsReserved)
            throw ListingError(place, "a global below " + std::to_string(context.globalsReserved) + ", not " + name);
         return static_cast<Uint16>(*number);
      }
      // Imported globals are matched by name in a linear search; the first match in position order
      // wins.
      for (const auto& [position, item] : context.importedGlobals)
      {
         if (item.name == name)
            return position;
      }
      return std::nullopt;
   }

} // namespace Conv
