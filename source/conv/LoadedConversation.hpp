#pragma once

#include "conv/ImportedItem.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <vector>

namespace Conv
{
   /// One conversation as the loader reads it from the archive: what the
   /// machine runs and what the code graph analyses are both made from it.
   struct LoadedConversation
   {
      /// slot in the conversation archive
      Uint16 slot = 0;

      /// game string block the conversation's header names
      Uint16 stringBlock = 0;

      /// stack words at the bottom of the stack reserved for the
      /// conversation's private globals
      Uint16 globalsReserved = 0;

      std::vector<Uint16> code;

      /// imported functions by the id that CALLI names
      std::map<Uint16, ImportedItem> importedFunctions;

      /// imported globals by their stack position
      std::map<Uint16, ImportedItem> importedGlobals;
   };

} // namespace Conv
