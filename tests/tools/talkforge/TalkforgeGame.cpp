/*
 * Helpers the talkforge tests share. They write a sample or a large generated game into a
 * temporary folder, under a subfolder named by its variant, and return that game folder for later
 * calls. They also read and write files as raw bytes, snapshot a folder's files for
 * before-and-after comparison, and capture a shell command's standard output.
 */
#include "TalkforgeGame.hpp"
#include "base/File.hpp"
#include "tools/makegame/LargeGame.hpp"
#include "tools/makegame/SampleGame.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace TalkforgeTest
{
   namespace
   {
      const char* FolderName(GameKit::GameVariant variant)
      {
         // A value outside these three cases gives "game".
         switch (variant)
         {
         case GameKit::variantUw1: return "uw1";
         case GameKit::variantUwDemo: return "demo";
         case GameKit::variantUw2: return "uw2";
         }
         return "game";
      }
   }

   std::string WriteSampleGame(const TestSupport::TempFolder& folder, GameKit::GameVariant variant)
   {
      // folder.Path() is joined with no separator, so it is taken to end in one.
      std::string game = folder.Path() + FolderName(variant);
      GameKit::GameFolderWriter::Write(MakeGame::SampleGame(MAKEGAME_SAMPLE_DIR).BuildContent(variant), game);
      return game;
   }

   std::string WriteLargeGame(const TestSupport::TempFolder& folder, GameKit::GameVariant variant)
   {
      std::string game = folder.Path() + "large-" + FolderName(variant);
      GameKit::GameFolderWriter::Write(MakeGame::LargeGame::BuildContent(variant), game);
      return game;
   }

   std::vector<Uint8> ReadBytes(const std::string& path)
   {
      return Base::ReadWholeFile(path);
   }

   std::string ReadText(const std::string& path)
   {
      std::vector<Uint8> bytes = ReadBytes(path);
      return std::string(bytes.begin(), bytes.end());
   }

   void WriteText(const std::string& path, const std::string& text)
   {
      // Binary mode writes the bytes without newline translation, and trunc replaces any earlier
      // content.
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file.write(text.data(), static_cast<std::streamsize>(text.size()));
      file.close();
      // The state is checked after close, so a failed final flush is reported too.
      if (!file)
         throw std::runtime_error("cannot write " + path);
   }

   std::vector<std::string> FileNames(const std::string& folder)
   {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
         names.push_back(entry.path().filename().string());
      // directory_iterator gives no set order, so the names are sorted to make two snapshots
      // comparable.
      std::sort(names.begin(), names.end());
      return names;
   }

   DataFolder::DataFolder(const std::string& folder)
      : names(FileNames(folder))
   {
      // bytes[i] belongs to names[i]; the defaulted == compares names and contents together.
      for (const std::string& name : names)
         bytes.push_back(ReadBytes(folder + "/" + name));
   }

   std::string RunCommand(const std::string& command)
   {
      // pclose is the deleter, so the pipe is closed on every way out, including an exception. The
      // command's exit status is not examined.
      std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
      if (pipe == nullptr)
         throw std::runtime_error("cannot run " + command);
      std::string output;
      char buffer[4096];
      size_t count = 0;
      // fread returns 0 at the end of the output or on an error, which ends the loop.
      while ((count = std::fread(buffer, 1, sizeof(buffer), pipe.get())) > 0)
         output.append(buffer, count);
      return output;
   }

} // namespace TalkforgeTest
