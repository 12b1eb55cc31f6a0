#pragma once

#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "gamekit/StringsWriter.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// The files of one game folder, found the way the other tools find them:
   /// loose in any letter case, or inside the zip archives the resource
   /// manager accepts. Reading takes either; writing only loose files.
   class GameFiles
   {
   public:
      /// scans the folder; throws Base::Exception when it is no folder
      explicit GameFiles(const std::string& folder);

      /// the second game keeps its conversations in the extended archive form
      bool IsSecondGame() const { return m_isSecondGame; }

      /// the game the folder holds, as a file made of it names it: "Ultima
      /// Underworld (uw1)", "Ultima Underworld demo (uw_demo)", "Ultima
      /// Underworld II (uw2)", or "an unknown game"
      std::string GameName();

      /// the game has the file, loose or in a zip archive
      bool Has(const std::string& relativeName) const;

      /// the bytes of a game file ("data/cnv.ark"); throws Base::Exception
      /// naming the file when it is missing or can't be read
      std::vector<Uint8> Read(const std::string& relativeName);

      /// the path of the loose file that writing replaces; throws
      /// Base::Exception when the game's file lies in a zip archive (import
      /// writes loose files only) or does not exist
      std::string WritablePath(const std::string& relativeName) const;

      /// every string block of data/strings.pak
      GameKit::StringBlocks ReadStrings();

   private:
      std::string m_folder;
      Base::Settings m_settings;
      Base::ResourceManager m_resources;
      bool m_isSecondGame = false;
   };

} // namespace Talkforge
