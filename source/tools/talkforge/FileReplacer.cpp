#include "tools/talkforge/FileReplacer.hpp"
#include "tools/talkforge/FileAccess.hpp"
#include "base/Exception.hpp"
#include "base/FileSystem.hpp"

#include <cstdio>

namespace Talkforge
{
   void FileReplacer::Add(const std::string& path, std::vector<Uint8> bytes,
      std::optional<std::vector<Uint8>> present)
   {
      m_replacements.push_back(Replacement{ path, std::move(bytes), std::move(present) });
   }

   bool FileReplacer::Rename(const std::string& from, const std::string& to)
   {
      return Base::FileSystem::MoveFileOver(from, to);
   }

   void FileReplacer::WriteBeside(const std::string& path, const std::vector<Uint8>& bytes)
   {
      std::string newPath = path + c_newSuffix;
      WriteWholeFile(newPath, bytes);
      if (!Rename(newPath, path))
      {
         std::string reason = SystemReason();
         std::remove(newPath.c_str());
         throw Base::Exception(path + ": cannot replace (" + reason + ")");
      }
   }

   void FileReplacer::RemoveNewFiles(size_t from, size_t to)
   {
      for (size_t index = from; index < to; ++index)
         std::remove((m_replacements[index].path + c_newSuffix).c_str());
   }

   void FileReplacer::Commit()
   {
      const std::vector<Replacement>& replacements = m_replacements;

      // 1. the new files, whole, beside the originals
      for (size_t index = 0; index < replacements.size(); ++index)
      {
         try
         {
            WriteWholeFile(replacements[index].path + c_newSuffix, replacements[index].bytes);
         }
         catch (const Base::Exception&)
         {
            RemoveNewFiles(0, index);
            throw;
         }
      }

      // 2. the first change keeps the file as it was
      for (const Replacement& replacement : replacements)
      {
         std::string backupPath = replacement.path + c_backupSuffix;
         if (!replacement.present.has_value() || Base::FileSystem::FileExists(backupPath))
            continue;
         try
         {
            WriteBeside(backupPath, *replacement.present);
         }
         catch (const Base::Exception&)
         {
            RemoveNewFiles(0, replacements.size());
            throw;
         }
      }

      // 3. into place; a failure puts back what was moved before it
      for (size_t index = 0; index < replacements.size(); ++index)
      {
         const Replacement& replacement = replacements[index];
         if (Rename(replacement.path + c_newSuffix, replacement.path))
            continue;

         std::string message = replacement.path + ": cannot replace (" + SystemReason() + ")";
         RemoveNewFiles(index, replacements.size());
         bool restored = true;
         for (size_t done = 0; done < index; ++done)
         {
            const Replacement& previous = replacements[done];
            try
            {
               if (previous.present.has_value())
                  WriteBeside(previous.path, *previous.present);
               else
                  std::remove(previous.path.c_str());
            }
            catch (const Base::Exception& error)
            {
               restored = false;
               message += "; putting back the previous bytes failed too: " + std::string(error.what());
            }
         }
         throw Base::Exception(message + (restored ? "; no file was changed" : ""));
      }
      m_replacements.clear();
   }

} // namespace Talkforge
