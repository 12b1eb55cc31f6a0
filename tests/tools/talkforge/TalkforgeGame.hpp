#pragma once

#include "gamekit/GameFolderWriter.hpp"
#include "support/TempFolder.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace TalkforgeTest
{
   /// the sample game (sample/) of the variant, written below the folder; returns the game folder
   std::string WriteSampleGame(const TestSupport::TempFolder& folder, GameKit::GameVariant variant);

   /// the large generated game of the variant, written below the folder; returns the game folder
   std::string WriteLargeGame(const TestSupport::TempFolder& folder, GameKit::GameVariant variant);

   std::vector<Uint8> ReadBytes(const std::string& path);
   std::string ReadText(const std::string& path);
   void WriteText(const std::string& path, const std::string& text);

   /// the names of the files in a folder, sorted
   std::vector<std::string> FileNames(const std::string& folder);

   /// the names and bytes of a folder's files, to compare before and after a run
   struct DataFolder
   {
      std::vector<std::string> names;
      std::vector<std::vector<Uint8>> bytes;

      explicit DataFolder(const std::string& folder);

      bool operator==(const DataFolder& other) const = default;
   };

   /// runs a shell command; returns its standard output
   std::string RunCommand(const std::string& command);

   /// the text of the command's error, "no error" when it ran through
   template <typename Command>
   std::string ErrorOf(Command command)
   {
      try
      {
         command();
      }
      catch (const std::exception& error)
      {
         return error.what();
      }
      return "no error";
   }

} // namespace TalkforgeTest
