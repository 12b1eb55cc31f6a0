/*
 * Lists files by wildcard, breadth first, and wraps std::filesystem calls that test, create and
 * remove files and folders. FindFiles splits the pattern into a folder and a mask, then walks a
 * queue of folders, testing each regular file's name with MatchWildcard. MatchWildcard passes
 * every mask except the catch-all ones to the backtracking MatchFrom. The change functions use the
 * error_code overloads and turn a bare false result into a specific errc. They throw through Fail
 * as FileSystemException, with the system's message and number, while the existence tests swallow
 * errors and answer false.
 */
#include "base/FileSystem.hpp"
#include "base/Exception.hpp"

#include <cctype>
#include <deque>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Base
{
   namespace FileSystem
   {
      namespace
      {
         bool SameCharacter(char left, char right)
         {
            // The cast to unsigned char keeps the negative chars of a code page out of the range
            // where tolower is undefined.
            return std::tolower(static_cast<unsigned char>(left)) ==
               std::tolower(static_cast<unsigned char>(right));
         }

         /// Iterative wildcard match with backtracking to the last "*": the
         /// star is tried at every length without exponential recursion.
         bool MatchFrom(const std::string& name, const std::string& mask)
         {
            size_t namePos = 0, maskPos = 0;
            // starMask is the position of the last "*" seen (npos: none yet); starName is the
            // first name position that this star has not yet consumed.
            size_t starMask = std::string::npos, starName = 0;

            while (namePos < name.size())
            {
               if (maskPos < mask.size() && mask[maskPos] == '*')
               {
                  starMask = maskPos++;
                  starName = namePos;
               }
               else if (maskPos < mask.size() &&
                  (mask[maskPos] == '?' || SameCharacter(mask[maskPos], name[namePos])))
               {
                  ++maskPos;
                  ++namePos;
               }
               else if (starMask != std::string::npos)
               {
                  // On a mismatch after a star, the star takes one more name character and the
                  // mask resumes just past it. For name "abcd" and mask "a*d", "b" and then "c"
                  // fail against "d", so starName moves from 1 to 2 to 3, and then "d" matches.
                  maskPos = starMask + 1;
                  namePos = ++starName;
               }
               else
                  return false;
            }

            // Trailing stars match the empty rest, so "abc" matches "abc**".
            while (maskPos < mask.size() && mask[maskPos] == '*')
               ++maskPos;
            return maskPos == mask.size();
         }

         /// the failure of an operation on the path, with the system's reason
         [[noreturn]] void Fail(const char* what, const std::string& path, const std::error_code& error)
         {
            throw FileSystemException(what, error.message(), path, error.value());
         }
      }

      void FindFiles(const std::string& pattern, std::vector<std::string>& fileList, bool recursive,
         ListingRecord* record)
      {
         size_t separator = pattern.find_last_of("/\\");
         // With "/x.txt" the separator is at 0, so the folder is the root rather than an empty
         // string; with "x.txt" the folder is ".".
         std::string folder = separator == std::string::npos ? std::string(".") :
            separator == 0 ? std::string("/") : pattern.substr(0, separator);
         std::string mask = separator == std::string::npos ? pattern : pattern.substr(separator + 1);

         std::deque<std::string> folders{ folder };
         // Only the first folder taken from the queue is the pattern's own, so only its files go
         // to folderFiles.
         bool first = true;
         while (!folders.empty())
         {
            std::string current = folders.front();
            folders.pop_front();
            // current is never empty, so back() is valid; a folder that already ends in a
            // separator gets no second one.
            std::string prefix = IsFolderSeparator(current.back()) ? current : current + c_folderSeparator;
            bool ownFolder = first;
            first = false;
            if (record != nullptr)
               record->listedFolders.push_back(current);

            // folders are collected first and listed after this one: breadth first
            for (const fs::directory_entry& entry : fs::directory_iterator(current))
            {
               std::string name = entry.path().filename().string();
               std::error_code error;

               // symbolic links to folders are not followed, so a link loop can't trap the listing
               if (recursive && entry.is_directory(error) && !entry.is_symlink(error))
                  folders.push_back(prefix + name);
               else if (entry.is_regular_file(error))
               {
                  if (MatchWildcard(name, mask))
                     fileList.push_back(prefix + name);
                  if (ownFolder && record != nullptr)
                     record->folderFiles.push_back(prefix + name);
               }
               else if (record != nullptr)
                  record->unlistedEntries.push_back(prefix + name);
            }

            if (!recursive)
               break;
         }
      }

      bool MatchWildcard(const std::string& name, const std::string& mask)
      {
         // Without this shortcut, "*.*" would need a dot in the name; here it also matches names
         // that have none.
         if (mask == "*" || mask == "*.*")
            return true;
         return MatchFrom(name, mask);
      }

      bool FileExists(const std::string& path)
      {
         std::error_code error;
         return !path.empty() && fs::is_regular_file(path, error);
      }

      bool FolderExists(const std::string& path)
      {
         std::error_code error;
         return !path.empty() && fs::is_directory(path, error);
      }

      void MakeFolder(const std::string& path)
      {
         std::error_code error;
         // create_directory returns false without an error when the path already exists, and that
         // case is reported as file_exists.
         if (!fs::create_directory(path, error) && !error)
            error = std::make_error_code(std::errc::file_exists);

         if (error)
            Fail("couldn't create folder", path, error);
      }

      void MakeFolders(const std::string& path)
      {
         std::error_code error;
         fs::create_directories(path, error);
         // create_directories is quiet when the path exists, even as a file, so is_directory
         // rejects a non-folder; an error from that test is reported in place of not_a_directory.
         if (!error && !fs::is_directory(path, error) && !error)
            error = std::make_error_code(std::errc::not_a_directory);
         if (error)
            Fail("couldn't create folder", path, error);
      }

      void RemoveFile(const std::string& path)
      {
         std::error_code error;
         // fs::remove would also delete an empty folder, so folders are refused first. A false
         // result without an error means nothing was there.
         if (fs::is_directory(path, error))
            error = std::make_error_code(std::errc::is_a_directory);
         else if (!fs::remove(path, error) && !error)
            error = std::make_error_code(std::errc::no_such_file_or_directory);

         if (error)
            Fail("couldn't remove file", path, error);
      }

      void RemoveFolder(const std::string& path)
      {
         std::error_code error;
         // fs::remove would delete a file as well, so anything that isn't a folder, including a
         // missing path, is refused first.
         if (!fs::is_directory(path, error))
            error = std::make_error_code(std::errc::not_a_directory);
         else if (!fs::remove(path, error) && !error)
            error = std::make_error_code(std::errc::no_such_file_or_directory);

         if (error)
            Fail("couldn't delete folder", path, error);
      }

      void RemoveFolderRecursive(const std::string& path)
      {
         std::error_code error;
         // remove_all on a missing path reports no error, so the folder check is what makes a
         // missing path or a file fail.
         if (!fs::is_directory(path, error))
            error = std::make_error_code(std::errc::not_a_directory);
         else
            fs::remove_all(path, error);

         if (error)
            Fail("couldn't delete folder recursively", path, error);
      }
   }

} // namespace Base
