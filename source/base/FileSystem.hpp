#pragma once

#include <string>
#include <vector>

namespace Base
{
   /// File and folder functions; paths are narrow strings in the system code
   /// page, with "/" separators (Windows also takes backslashes).
   namespace FileSystem
   {
      /// The platform's folder separator, which the programs append to the
      /// folders they are given; both separators are understood in paths on
      /// Windows.
#if defined(_WIN32)
      constexpr char c_folderSeparator = '\\';
#else
      constexpr char c_folderSeparator = '/';
#endif

      /// the separator or, on Windows, the other one
      constexpr bool IsFolderSeparator(char c)
      {
         return c == '/' || c == c_folderSeparator;
      }

      /// What a listing saw besides the files that match its mask; every path
      /// is folder + separator + name.
      struct ListingRecord
      {
         /// the regular files of the pattern's folder itself, whatever the mask
         std::vector<std::string> folderFiles;
         /// every folder listed, the pattern's own first, as the pattern names it
         std::vector<std::string> listedFolders;
         /// the entries that are neither regular files nor listed: symbolic
         /// links to folders, which are not followed so that a link loop can't
         /// trap the listing; the subfolders of a listing that isn't
         /// recursive; devices, pipes and sockets
         std::vector<std::string> unlistedEntries;
      };

      /// Splits the pattern at its last separator into a folder and a file mask
      /// (no separator: the folder ".") and appends folder + separator + name of every
      /// regular file whose name matches the mask; with recursive, subfolders
      /// are listed too, breadth first. Listing errors throw
      /// std::filesystem::filesystem_error. With a record, what else the
      /// listing saw goes there too, so that one listing serves a caller
      /// that wants to know more of the folder.
      void FindFiles(const std::string& pattern, std::vector<std::string>& fileList, bool recursive,
         ListingRecord* record = nullptr);

      /// "*" and "*.*" match everything; "?" is any one character, "*" any run
      /// of characters; other characters match regardless of letter case.
      bool MatchWildcard(const std::string& name, const std::string& mask);

      bool FileExists(const std::string& path);
      bool FolderExists(const std::string& path);

      // The changes of the file system print nothing: a failure throws
      // FileSystemException "what (the system's reason)" that names the path
      // and keeps the system's error number.

      /// creates one folder; throws "couldn't create folder (reason)"
      void MakeFolder(const std::string& path);
      /// creates a folder and the folders missing above it, quietly when it
      /// exists; throws "couldn't create folder (reason)"
      void MakeFolders(const std::string& path);
      /// removes a file; throws "couldn't remove file (reason)"
      void RemoveFile(const std::string& path);
      /// removes an empty folder; throws "couldn't delete folder (reason)"
      void RemoveFolder(const std::string& path);
      /// removes a folder with its contents; throws "couldn't delete folder
      /// recursively (reason)"
      void RemoveFolderRecursive(const std::string& path);

      /// The all-users folder of the program, with a trailing separator, when
      /// it holds grottix.cfg, else "./". Windows: the shell's common
      /// application data folder + "\\Grottix\\"; Linux: the first entry of
      /// $XDG_CONFIG_DIRS (or /etc/xdg) + "/grottix/".
      std::string GetCommonAppDataFolder();

      /// The user's documents folder, without trailing separator. Windows: the
      /// shell's documents folder; Linux: $XDG_DOCUMENTS_DIR, else
      /// $HOME/Documents when it exists, else $HOME. Where there is none,
      /// GetCommonAppDataFolder().
      std::string GetUserPersonalFolder();
   }

} // namespace Base
