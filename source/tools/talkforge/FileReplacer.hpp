#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <string>
#include <vector>

namespace Talkforge
{
   /// Replaces one or more files together, so that a failure never leaves a
   /// file half written and never leaves one file changed without the others:
   ///
   /// 1. every new file is written whole beside its original (FILE.talkforge-new);
   /// 2. an original that has no FILE.bak yet keeps its present bytes there
   ///    (the first change keeps the file as it was; later ones leave it);
   /// 3. the new files are renamed over the originals, in the order added. When
   ///    a rename fails, the files renamed before it get their previous bytes
   ///    back.
   ///
   /// Every failure throws Base::Exception naming the file and the system's
   /// reason.
   class FileReplacer
   {
   public:
      virtual ~FileReplacer() = default;

      /// present: the file's bytes now; nothing when there is no such file yet
      void Add(const std::string& path, std::vector<Uint8> bytes, std::optional<std::vector<Uint8>> present);

      /// does the work
      void Commit();

      static constexpr const char* c_newSuffix = ".talkforge-new";
      static constexpr const char* c_backupSuffix = ".bak";

   protected:
      /// the one step that moves a file into place; a test replaces it to fail
      virtual bool Rename(const std::string& from, const std::string& to);

   private:
      struct Replacement
      {
         std::string path;
         std::vector<Uint8> bytes;
         std::optional<std::vector<Uint8>> present;
      };

      void WriteBeside(const std::string& path, const std::vector<Uint8>& bytes);
      /// removes the new files of the replacements from index "from" up to "to"
      void RemoveNewFiles(size_t from, size_t to);

      std::vector<Replacement> m_replacements;
   };

} // namespace Talkforge
