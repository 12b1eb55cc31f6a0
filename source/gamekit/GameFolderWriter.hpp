#pragma once

#include "gamekit/GlobalsWriter.hpp"
#include "gamekit/StringsWriter.hpp"
#include "gamekit/ZipWriter.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace GameKit
{
   enum GameVariant
   {
      variantUw1,    ///< the first game
      variantUwDemo, ///< the demo of the first game
      variantUw2,    ///< the second game
   };

   /// what goes into a synthetic game folder
   struct GameFolderContent
   {
      GameVariant m_variant = variantUw1;

      /// conversation members by slot, as bytes of the conversation format
      std::map<Uint16, std::vector<Uint8>> m_conversations;

      /// number of slots of data/cnv.ark; raised to the highest slot + 1
      unsigned int m_conversationSlots = 0;

      StringBlocks m_strings;

      /// records of data/babglobs.dat (only the counts are written)
      std::vector<GlobalsRecord> m_globals;
   };

   /// Writes a game folder the resource manager detects as the chosen game:
   /// the marker files of that game, data/cnv.ark (plain for the first game and
   /// the demo, extended with compressed members for the second game),
   /// data/strings.pak and data/babglobs.dat.
   class GameFolderWriter
   {
   public:
      /// relative file name ("/" separators) -> file bytes
      using FileMap = std::map<std::string, std::vector<Uint8>>;

      static FileMap BuildFiles(const GameFolderContent& content);

      /// writes the files below the folder, creating the folders needed
      static void Write(const GameFolderContent& content, const std::string& folder);

      /// adds every file of the folder to the zip writer; the archive then
      /// holds the game as a zip does
      static void Pack(const GameFolderContent& content, ZipWriter& zip);

      /// writes bytes to a file, creating its folder; throws Base::Exception on failure
      static void WriteFile(const std::string& path, const std::vector<Uint8>& data);
   };

} // namespace GameKit
