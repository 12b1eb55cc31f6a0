/*
 * Turns kind names into game kinds and writes one game folder per requested kind below the output
 * folder, clearing each folder first. WriteGames builds the content for each kind, from the sample
 * folder or the generated large game, and hands it to WriteGameFolder. WriteGameFolder either
 * writes loose files or packs everything into game.zip with a loose strings file beside it.
 */
#include "tools/makegame/GameWriter.hpp"
#include "base/Exception.hpp"
#include "gamekit/StringsWriter.hpp"
#include "gamekit/ZipWriter.hpp"
#include "tools/makegame/LargeGame.hpp"
#include "tools/makegame/SampleGame.hpp"

#include <filesystem>
#include <memory>

namespace MakeGame
{
   // Replaces the whole set rather than adding to it, so only the last accepted kind text counts;
   // "all" selects all four kinds.
   bool ParseKind(const std::string& text, std::set<GameKind>& kinds)
   {
      if (text == "all")
         kinds = { kindUw1, kindDemo, kindUw2, kindZip };
      else if (text == "uw1")
         kinds = { kindUw1 };
      else if (text == "demo")
         kinds = { kindDemo };
      else if (text == "uw2")
         kinds = { kindUw2 };
      else if (text == "zip")
         kinds = { kindZip };
      else
         return false;
      return true;
   }

   std::string KindFolderName(GameKind kind)
   {
      switch (kind)
      {
      case kindUw1: return "uw1";
      case kindDemo: return "demo";
      case kindUw2: return "uw2";
      case kindZip: return "uw1-zip";
      }
      // Reached only for a value outside the four enumerators.
      return "unknown";
   }

   void WriteGameFolder(const GameKit::GameFolderContent& content, GameKind kind, const std::string& folder)
   {
      // a folder written before may hold files of another kind
      std::error_code error;
      // The error_code overload reports a failure instead of throwing; a folder that does not
      // exist yet is not an error.
      std::filesystem::remove_all(folder, error);
      if (error)
         throw Base::Exception("could not clear folder " + folder + ": " + error.message());
      std::filesystem::create_directories(folder, error);
      if (error)
         throw Base::Exception("could not create folder " + folder + ": " + error.message());

      if (kind != kindZip)
      {
         GameKit::GameFolderWriter::Write(content, folder);
         return;
      }

      GameKit::ZipWriter zip;
      GameKit::GameFolderWriter::Pack(content, zip);
      std::string zipPath = (std::filesystem::path(folder) / "game.zip").string();
      if (!zip.WriteTo(zipPath))
         throw Base::Exception("could not write file " + zipPath);
      GameKit::GameFolderWriter::WriteFile((std::filesystem::path(folder) / "data" / "strings.pak").string(),
         GameKit::StringsWriter::Write(content.m_strings));
   }

   std::vector<std::string> WriteGames(const GameWriterOptions& options)
   {
      std::vector<std::string> written;
      // The sample is read and translated once and reused for every kind; only the variant passed
      // to BuildContent differs. The large game is built anew for each kind.
      std::unique_ptr<SampleGame> sample;
      if (!options.m_large)
         sample = std::make_unique<SampleGame>(options.m_sampleFolder);

      for (GameKind kind : options.m_kinds)
      {
         // The zip kind keeps the first game's variant, since only demo and uw2 change it.
         GameKit::GameVariant variant = GameKit::variantUw1;
         if (kind == kindDemo)
            variant = GameKit::variantUwDemo;
         else if (kind == kindUw2)
            variant = GameKit::variantUw2;

         GameKit::GameFolderContent content = options.m_large
            ? LargeGame::BuildContent(variant) : sample->BuildContent(variant);
         std::string folder = (std::filesystem::path(options.m_outputFolder) / KindFolderName(kind)).string();
         WriteGameFolder(content, kind, folder);
         written.push_back(folder);
      }
      return written;
   }

} // namespace MakeGame
