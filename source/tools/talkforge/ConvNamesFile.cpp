/*
 * Holds the game's conversation names file for one command. The constructor keeps the present
 * bytes, parses them into names per slot and picks the loose path to write. Of and Set read and
 * change single slots, and Changed turns true only on a real difference. AddTo hands the rewritten
 * text to the replacer, with the old bytes as its backup. A parse failure leaves no names and sets
 * a note; an empty path makes AddTo throw.
 */
#include "tools/talkforge/ConvNamesFile.hpp"
#include "conv/NamesFile.hpp"
#include "base/Exception.hpp"

namespace Talkforge
{
   namespace
   {
      const char* const c_archiveName = "data/cnv.ark";

      /// the path of the game's loose file; empty where a zip archive holds it
      std::string LoosePath(GameFiles& files, const std::string& relativeName)
      {
         // Any failure to get a writable path counts as no loose file, leaving the path empty.
         try
         {
            return files.WritablePath(relativeName);
         }
         catch (const Base::Exception&)
         {
            return std::string();
         }
      }
   }

   ConvNamesFile::ConvNamesFile(GameFiles& files)
   {
      if (files.Has(Conv::NamesFile::c_path))
      {
         m_present = files.Read(Conv::NamesFile::c_path);
         m_path = LoosePath(files, Conv::NamesFile::c_path);
         try
         {
            m_names = Conv::NamesFile::Read(std::string(m_present->begin(), m_present->end()));
         }
         catch (const Conv::NamesFile::Error& error)
         {
            m_note = m_path + ":" + std::to_string(error.Line()) + ": " + error.what() +
               " (the names file is left out; a compile writes it anew and keeps this one as its backup)";
         }
         // A present file keeps its own path even when its text could not be parsed.
         return;
      }
      // a new file goes beside the archive, in the folder the archive lies in
      std::string archive = LoosePath(files, c_archiveName);
      // For example "game/data/cnv.ark" gives "game/data/cnv.names"; an archive name without a
      // slash gives "cnv.names"; no loose archive leaves the path empty.
      size_t slash = archive.find_last_of("/\\");
      if (!archive.empty())
         m_path = (slash == std::string::npos ? std::string() : archive.substr(0, slash + 1)) + "cnv.names";
   }

   const Conv::SlotNames& ConvNamesFile::Of(Uint16 slot) const
   {
      // A static empty set lets a missing slot return a reference that stays valid.
      static const Conv::SlotNames c_none;
      auto names = m_names.find(slot);
      return names == m_names.end() ? c_none : names->second;
   }

   void ConvNamesFile::Set(Uint16 slot, Conv::SlotNames names)
   {
      // Equal names change nothing; empty names remove the slot's entry instead of storing an
      // empty section.
      if (Of(slot) == names)
         return;
      m_changed = true;
      if (names.empty())
         m_names.erase(slot);
      else
         m_names[slot] = std::move(names);
   }

   void ConvNamesFile::AddTo(FileReplacer& replacer) const
   {
      // Throws before anything is added to the replacer.
      if (m_path.empty())
         throw Base::Exception(std::string(Conv::NamesFile::c_path) + ": the game keeps its conversations in a zip "
            "archive; talkforge writes loose files only");
      std::string text = Conv::NamesFile::Write(m_names);
      replacer.Add(m_path, std::vector<Uint8>(text.begin(), text.end()), m_present);
   }

} // namespace Talkforge
