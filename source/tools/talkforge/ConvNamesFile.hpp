#pragma once

#include "tools/talkforge/FileReplacer.hpp"
#include "tools/talkforge/GameFiles.hpp"
#include "conv/WriterNames.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>

namespace Talkforge
{
   /// The game's names file (data/cnv.names, beside the archive): the
   /// writer's names of each conversation, read once, changed slot by slot
   /// by the compiles and written together with the archive.
   class ConvNamesFile
   {
   public:
      /// reads the file where the game has one; a file that cannot be read
      /// as names counts as none, and Note says why
      explicit ConvNamesFile(GameFiles& files);

      /// the slot's names; none where the file has no section for it
      const Conv::SlotNames& Of(Uint16 slot) const;

      /// the slot's names from now on
      void Set(Uint16 slot, Conv::SlotNames names);

      /// a slot's names changed since the file was read
      bool Changed() const { return m_changed; }

      /// "FILE:LINE: ... (the names file is left out)" for a file that
      /// could not be read; empty otherwise
      const std::string& Note() const { return m_note; }

      /// the path it is written to: the file the game has, or a new one
      /// beside the archive
      const std::string& Path() const { return m_path; }

      /// adds the new file to the replacer, which keeps the old one as
      /// its backup
      void AddTo(FileReplacer& replacer) const;

   private:
      std::string m_path;
      std::map<Uint16, Conv::SlotNames> m_names;
      std::optional<std::vector<Uint8>> m_present;
      std::string m_note;
      bool m_changed = false;
   };

} // namespace Talkforge
