#pragma once

#include "gamekit/GameFolderWriter.hpp"

#include <set>
#include <string>
#include <vector>

namespace MakeGame
{
   /// the kinds of game folder makegame writes, each into a folder of its name
   enum GameKind
   {
      kindUw1,    ///< "uw1": the first game, loose files, plain cnv.ark
      kindDemo,   ///< "demo": the demo of the first game
      kindUw2,    ///< "uw2": the second game, extended cnv.ark with compressed members
      kindZip,    ///< "uw1-zip": the first game packed into game.zip
   };

   struct GameWriterOptions
   {
      std::string m_outputFolder;
      std::string m_sampleFolder;
      std::set<GameKind> m_kinds = { kindUw1, kindDemo, kindUw2, kindZip };
      bool m_large = false; ///< the generated benchmark game instead of the sample
   };

   /// "uw1", "demo", "uw2", "zip" or "all"; false for any other text
   bool ParseKind(const std::string& text, std::set<GameKind>& kinds);

   /// the folder name of a kind below the output folder
   std::string KindFolderName(GameKind kind);

   /// Writes one game folder of the kind. The zip kind holds every game file
   /// in game.zip and, beside it, data/strings.pak as a loose file: talkcarve
   /// opens the strings file by its path, not through the archives.
   void WriteGameFolder(const GameKit::GameFolderContent& content, GameKind kind, const std::string& folder);

   /// writes every requested kind; returns the folders written
   std::vector<std::string> WriteGames(const GameWriterOptions& options);

} // namespace MakeGame
