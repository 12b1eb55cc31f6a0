#pragma once

#include <SDL_stdinc.h>

#include <vector>

namespace GameKit
{
   /// the private globals of one conversation slot
   struct GlobalsRecord
   {
      Uint16 m_slot = 0;
      std::vector<Uint16> m_values;
   };

   /// Writes conversation globals files, one record per entry in the given order.
   class GlobalsWriter
   {
   public:
      /// babglobs.dat: slot number and globals count only
      static std::vector<Uint8> WriteInitial(const std::vector<GlobalsRecord>& records);

      /// a saved game's bglobals.dat: slot number, count and the values
      static std::vector<Uint8> WriteSaved(const std::vector<GlobalsRecord>& records);
   };

} // namespace GameKit
