#include "tools/talkforge/FileReplacer.hpp"
#include "base/Exception.hpp"
#include "base/FileReplacement.hpp"
#include "base/FileSystem.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace Talkforge
{
   namespace
   {
      using Base::FileSystem::FileReplacement;

      /// a file written beside the one it replaces and moved over it, all at once
      void WriteBeside(const std::string& path, const std::vector<Uint8>& bytes)
      {
         Base::FileSystem::ReplaceFileBytes(path, path + FileReplacer::c_newSuffix, bytes.data(), bytes.size());
      }
   } // unnamed namespace

   void FileReplacer::Add(const std::string& path, std::vector<Uint8> bytes,
      std::optional<std::vector<Uint8>> present)
   {
      m_replacements.push_back(Replacement{ path, std::move(bytes), std::move(present) });
   }

   std::string FileReplacer::PutBack(size_t moved) const
   {
      std::string failures;
      for (size_t done = 0; done < moved; ++done)
      {
         const Replacement& previous = m_replacements[done];
         try
         {
            if (previous.present.has_value())
               WriteBeside(previous.path, *previous.present);
            else if (std::remove(previous.path.c_str()) != 0)
               throw Base::Exception(previous.path + ": cannot remove (" + Base::FileSystem::SystemReason(
                  static_cast<unsigned long>(errno)) + ")");
         }
         catch (const Base::Exception& error)
         {
            failures += "; putting back the previous bytes failed too: " + std::string(error.what());
         }
      }
      return failures;
   }

   void FileReplacer::Commit()
   {
      const std::vector<Replacement>& replacements = m_replacements;

      // 1. the new files, whole and on the disk, beside the originals; a
      // failure removes those written before it as they go away
      std::vector<std::unique_ptr<FileReplacement>> newFiles;
      for (const Replacement& replacement : replacements)
      {
         newFiles.push_back(std::make_unique<FileReplacement>(replacement.path, replacement.path + c_newSuffix));
         FileReplacement& file = *newFiles.back();
         if (!file.Write(replacement.bytes.data(), replacement.bytes.size()) || !file.Finish())
            throw Base::Exception(file.FailureMessage());
      }

      // 2. the first change keeps the file as it was
      for (const Replacement& replacement : replacements)
      {
         std::string backupPath = replacement.path + c_backupSuffix;
         if (replacement.present.has_value() && !Base::FileSystem::FileExists(backupPath))
            WriteBeside(backupPath, *replacement.present);
      }

      // 3. into place; a failure puts back what was moved before it
      for (size_t index = 0; index < replacements.size(); ++index)
      {
         FileReplacement& file = *newFiles[index];
         if (file.MoveIntoPlace())
            continue;

         // a folder that cannot be flushed comes after the file's rename
         size_t moved = file.FailedStep() == Base::FileSystem::stepFlushFolder ? index + 1 : index;
         std::string failures = PutBack(moved);
         throw Base::Exception(file.FailureMessage() + (failures.empty() ? "; no file was changed" : failures));
      }
      m_replacements.clear();
   }

} // namespace Talkforge
