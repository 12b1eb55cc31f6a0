/*
 * Wraps one game folder in a resource manager whose settings point every game path at that folder,
 * and answers questions about its files through it. Reads take a name from the zip archive when
 * the resource manager reports one for it, and otherwise from the loose file. Writes only ever get
 * a loose path, and WritablePath refuses a name that lies in an archive. m_settings is declared
 * before m_resources, so it is built first and is ready when the resource manager is constructed
 * from it. ReadStrings runs data/strings.pak through the game strings importer and copies out
 * every block it found.
 */
#include "tools/talkforge/GameFiles.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "base/FileSystem.hpp"
#include "base/TraceSink.hpp"
#include "base/Uw2Decode.hpp"
#include "import/GameStringsImporter.hpp"
#include "underworld/GameStrings.hpp"

#include <algorithm>

namespace Talkforge
{
   namespace
   {
      // Adds a separator only when one is missing, so "games/uw" becomes "games/uw/" while
      // "games/uw/" stays as it is; an empty folder becomes the separator alone.
      std::string WithSeparator(const std::string& folder)
      {
         if (!folder.empty() && Base::FileSystem::IsFolderSeparator(folder.back()))
            return folder;
         return folder + Base::FileSystem::c_folderSeparator;
      }

      Base::Settings MakeSettings(const std::string& folder)
      {
         // A missing folder throws here, during member initialization, before the resource manager
         // is ever constructed on it.
         if (!Base::FileSystem::FolderExists(folder))
            throw Base::Exception(folder + ": no such game folder");
         Base::Settings settings;
         settings.SetValue(Base::settingUnderworldPath, WithSeparator(folder));
         // game detection looks below the first and the second game's folders: this one
         settings.SetValue(Base::settingUw1Path, WithSeparator(folder));
         settings.SetValue(Base::settingUw2Path, WithSeparator(folder));
         return settings;
      }
   } // unnamed namespace

   GameFiles::GameFiles(const std::string& folder)
      : m_folder(WithSeparator(folder)),
      m_settings(MakeSettings(folder)),
      m_resources(m_settings, Base::StandardOutputTrace())
   {
      // The second game is recognized by its executable, found either in an archive or loose;
      // otherwise m_isSecondGame stays false.
      m_isSecondGame = !m_resources.GetZipArchiveOf("uw2.exe").empty() ||
         Base::FileSystem::FileExists(m_resources.GetGameFilePath("uw2.exe"));
   }

   std::string GameFiles::GameName()
   {
      // detection writes what it finds into settings of its own; the folder's stay as they are
      Base::Settings detected = m_settings;
      if (!m_resources.DetectGame(detected))
         return "an unknown game";
      std::string prefix = detected.GetString(Base::settingGamePrefix);
      if (prefix == "uw1")
         return "Ultima Underworld (uw1)";
      if (prefix == "uw_demo")
         return "Ultima Underworld demo (uw_demo)";
      // Any prefix other than the two above is taken as the second game and is shown inside the
      // parentheses.
      return "Ultima Underworld II (" + prefix + ")";
   }

   bool GameFiles::Has(const std::string& relativeName) const
   {
      // Archive first, then loose file, the same order Read follows.
      return !m_resources.GetZipArchiveOf(relativeName).empty() ||
         Base::FileSystem::FileExists(m_resources.GetGameFilePath(relativeName));
   }

   std::vector<Uint8> GameFiles::Read(const std::string& relativeName)
   {
      // An empty archive name means the file is loose, so it is read from the path WritablePath
      // checks; a missing loose file throws there, naming the file.
      if (m_resources.GetZipArchiveOf(relativeName).empty())
         return Base::ReadWholeFile(WritablePath(relativeName));

      return m_resources.ReadZipMember(relativeName);
   }

   std::string GameFiles::WritablePath(const std::string& relativeName) const
   {
      // Read prefers the archive, so a loose file written beside an archived one would never be
      // read back; that case fails instead.
      std::string archive = m_resources.GetZipArchiveOf(relativeName);
      if (!archive.empty())
         throw Base::Exception(relativeName + " of the game lies in the zip archive " + archive +
            ", which the tools read before a loose file; talkforge writes loose files only: unpack the archive "
            "into the game folder, move the archive out of the folder, then import again");

      std::string path = m_resources.GetGameFilePath(relativeName);
      if (!Base::FileSystem::FileExists(path))
         throw Base::Exception(path + ": no such file in the game folder");
      return path;
   }

   GameKit::StringBlocks GameFiles::ReadStrings()
   {
      GameStrings strings;
      GameStringsImporter importer(strings);
      // The whole file is read into memory and handed to the importer as an in-memory file, so the
      // importer never opens the game folder itself.
      importer.LoadStringsPak(Base::MakeOwnedMemoryFile(Read("data/strings.pak")).GetRWops());

      GameKit::StringBlocks blocks;
      // Each block number the importer collected becomes a key of the map, holding that block's
      // strings.
      for (Uint16 block : strings.GetStringBlockSet())
         blocks[block] = strings.GetStringBlock(block);
      return blocks;
   }

} // namespace Talkforge
