#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <string>
#include <vector>

namespace Talkforge
{
   /// Replaces one or more files together, so that a failure never leaves a
   /// file half written and never leaves one file changed without the others,
   /// and a crash after the work leaves the new files on the disk:
   ///
   /// 1. every new file is written whole beside its original
   ///    (FILE.talkforge-new) and flushed to the disk;
   /// 2. an original that has no FILE.bak yet keeps its present bytes there
   ///    (the first change keeps the file as it was; later ones leave it);
   /// 3. the new files are renamed over the originals, in the order added,
   ///    each rename flushed with its folder. When a rename or its flush
   ///    fails, the files renamed before it get their previous bytes back.
   ///
   /// Every file goes into place the one way files are replaced
   /// (Base::FileSystem::FileReplacement). Every failure throws
   /// Base::Exception naming the file and the system's reason, and leaves no
   /// FILE.talkforge-new behind.
   class FileReplacer
   {
   public:
      /// present: the file's bytes now; nothing when there is no such file yet
      void Add(const std::string& path, std::vector<Uint8> bytes, std::optional<std::vector<Uint8>> present);

      /// does the work
      void Commit();

      static constexpr const char* c_newSuffix = ".talkforge-new";
      static constexpr const char* c_backupSuffix = ".bak";

   private:
      struct Replacement
      {
         std::string path;
         std::vector<Uint8> bytes;
         std::optional<std::vector<Uint8>> present;
      };

      /// puts the replacements before index "moved" back as they were; the
      /// message of what went wrong on the way, if anything did
      std::string PutBack(size_t moved) const;

      std::vector<Replacement> m_replacements;
   };

} // namespace Talkforge
