#pragma once

#include "gamekit/GameFolderWriter.hpp"
#include "gamekit/ConvSource.hpp"

#include <SDL_stdinc.h>

#include <string>

namespace MakeGame
{
   /// The large game for measuring the decompiler on a whole archive: every
   /// slot the decompiler's "*" visits (0 to 510) holds a generated
   /// conversation of 1000 to 4000 code words, made of the statement forms of
   /// the sample (texts, assignments, arithmetic, if, if/else, while,
   /// do-while, menus with switch, calls with constants). The same seed gives
   /// the same game on every machine.
   class LargeGame
   {
   public:
      static constexpr Uint16 c_slotCount = 511;
      static constexpr unsigned int c_minWords = 1000;
      static constexpr unsigned int c_maxWords = 4000;

      /// the generated source text of one slot (the sample's source format)
      static std::string GenerateSource(Uint16 slot, Uint32 seed = c_defaultSeed);

      /// all slots, translated, as the content of a game folder
      static GameKit::GameFolderContent BuildContent(GameKit::GameVariant variant, Uint32 seed = c_defaultSeed);

      /// the code word count chosen for a slot; kept below the word that the
      /// conversation loader mends in slots 6, 15 and 23
      static unsigned int TargetWords(Uint16 slot, Uint32 seed = c_defaultSeed);

      static constexpr Uint32 c_defaultSeed = 0x4C4F5748;
   };

} // namespace MakeGame
