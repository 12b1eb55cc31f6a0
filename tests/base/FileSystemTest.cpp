/*
 * Tests Base::FileSystem's wildcard matching, file search, folder creation and removal, and the
 * lookup of the shared and personal data folders. Each test builds its files in a TempFolder,
 * calls FileSystem functions and checks the result or the thrown exception's message, path and
 * error number, and in some tests that nothing reached stdout. ScopedEnv changes an environment
 * variable for the folder lookups and puts the old value back when it leaves scope, so one test's
 * variables don't reach the next.
 */
#include "base/FileSystem.hpp"
#include "base/Exception.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace Base;
using TestSupport::TempFolder;

namespace
{
   /// sets an environment variable for one test and restores it afterwards
   class ScopedEnv
   {
   public:
      // The current value is saved before anything changes, so the destructor can restore it; a
      // null value unsets the variable instead of setting it.
      ScopedEnv(const char* name, const char* value)
         : m_name(name)
      {
         // The string getenv returns can change with the next setenv, so it is copied into m_old
         // before the variable is touched.
         if (const char* old = std::getenv(name))
            m_old = old;
         if (value != nullptr)
            ::setenv(name, value, 1);
         else
            ::unsetenv(name);
      }

      // Restores the state from before the constructor: the saved value if the variable existed,
      // otherwise the variable is removed, even if something set it in between.
      ~ScopedEnv()
      {
         if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
         else
            ::unsetenv(m_name.c_str());
      }

   private:
      std::string m_name;
      // Empty when the variable didn't exist at construction, which the destructor tells apart
      // from a variable that held an empty string.
      std::optional<std::string> m_old;
   };
}

// The cases show that matching ignores case, that '?' takes exactly one character, that "*.*" also
// matches a name without a dot, and that an empty mask matches nothing, not even an empty name.
TEST(FileSystem, MatchWildcard)
{
   struct Case { const char* name; const char* mask; bool matches; };
   const Case cases[] =
   {
      { "GXDATA01.ZIP", "gxdata??.zip", true },
      { "a.txt", "*", true },
      { "noextension", "*.*", true },
      { "abc", "a?", false },
      { "abc", "a?c", true },
      { "gxdata1.zip", "gxdata??.zip", false },
      { "game.zip", "*.zip", true },
      { "game.zip.bak", "*.zip", false },
      { "a.b.c", "*.c", true },
      { "abcabd", "*ab?", true },              // the star has to give back characters
      { "", "*", true },
      { "", "?", false },
      { "x", "", false },
   };
   // The name and mask go into the failure message so a failing row can be told from the others.
   for (const Case& c : cases)
      EXPECT_EQ(c.matches, FileSystem::MatchWildcard(c.name, c.mask)) << c.name << " / " << c.mask;
}

// No timer is involved: the final 'b' never matches, so a matcher that retried every length for
// each of the eight stars would hang or crawl here instead of returning false.
TEST(FileSystem, MatchWildcardWithManyStarsStaysFast)
{
   std::string name(2000, 'a');
   std::string mask = "*a*a*a*a*a*a*a*a*b";
   EXPECT_FALSE(FileSystem::MatchWildcard(name, mask));
}

TEST(FileSystem, FindFilesFlatAndRecursive)
{
   TempFolder temp;
   temp.WriteFile("uw.exe", "x");
   temp.WriteFile("game.zip", "x");
   temp.WriteFile("data/cnv.ark", "x");
   temp.WriteFile("data/deeper/level13.st", "x");

   std::vector<std::string> flat;
   // Without recursion only the top folder is searched, and each hit comes back as the full path,
   // folder prefix plus name.
   FileSystem::FindFiles(temp.Path() + "*.zip", flat, false);
   EXPECT_EQ(std::vector<std::string>{ temp.Path() + "game.zip" }, flat);

   std::vector<std::string> all;
   FileSystem::FindFiles(temp.Path() + "*.*", all, true);
   // ASSERT stops the test when the count is wrong, so all.back() below is never taken from an
   // empty vector.
   ASSERT_EQ(4u, all.size());
   // breadth first: the files of the top folder come before those of subfolders
   EXPECT_EQ(temp.Path() + "data/deeper/level13.st", all.back());
   // The order within one folder isn't fixed, so the other subfolder file is only checked for
   // presence.
   EXPECT_NE(all.end(), std::find(all.begin(), all.end(), temp.Path() + "data/cnv.ark"));

   // the folder's own files come with any listing, whatever its mask
   std::vector<std::string> zips;
   // Passing a record makes FindFiles fill it besides the result vector; folderFiles gets every
   // file of the top folder, here uw.exe too, though the mask only asks for zips.
   FileSystem::ListingRecord record;
   FileSystem::FindFiles(temp.Path() + "*.zip", zips, true, &record);
   std::vector<std::string>& own = record.folderFiles;
   // Sorted because the disk gives the entries in no set order.
   std::sort(own.begin(), own.end());
   EXPECT_EQ((std::vector<std::string>{ temp.Path() + "game.zip", temp.Path() + "uw.exe" }), own);
   EXPECT_EQ(std::vector<std::string>{ temp.Path() + "game.zip" }, zips);
}

// The record tells which folders a listing looked into and which entries it
// saw but didn't: a caller may take a file as missing only where it looked.
TEST(FileSystem, ListingRecordsWhereItLooked)
{
   TempFolder temp;
   temp.WriteFile("uw.exe", "x");
   temp.WriteFile("data/cnv.ark", "x");
   temp.WriteFile("elsewhere/strings.pak", "x");
   // LinkFolder returns an empty string when the link was made and the reason otherwise; the test
   // is skipped without links.
   std::string linkFailure = temp.LinkFolder("elsewhere", "linked");
   if (!linkFailure.empty())
      GTEST_SKIP() << "no symbolic links here: " << linkFailure;
   // Path() ends in a separator, but the record names the top folder without it, while subfolders
   // appear as Path() plus their name.
   const std::string top = temp.Path().substr(0, temp.Path().size() - 1);

   // In recursive mode the linked folder is seen but not entered; in flat mode every subfolder is
   // seen but not entered.
   struct Case { bool recursive; std::vector<std::string> listed; std::vector<std::string> unlisted; };
   const Case cases[] =
   {
      { true, { top, temp.Path() + "data", temp.Path() + "elsewhere" }, { temp.Path() + "linked" } },
      { false, { top }, { temp.Path() + "data", temp.Path() + "elsewhere", temp.Path() + "linked" } },
   };
   for (const Case& c : cases)
   {
      std::vector<std::string> files;
      FileSystem::ListingRecord record;
      FileSystem::FindFiles(temp.Path() + "*.*", files, c.recursive, &record);
      // The first entry stays in place because the top folder is listed first; only the folders
      // after it are sorted.
      std::sort(record.listedFolders.begin() + 1, record.listedFolders.end());
      std::sort(record.unlistedEntries.begin(), record.unlistedEntries.end());
      EXPECT_EQ(c.listed, record.listedFolders) << c.recursive;
      EXPECT_EQ(c.unlisted, record.unlistedEntries) << c.recursive;
   }
}

// A missing folder throws std::filesystem::filesystem_error, not FileSystemException.
TEST(FileSystem, FindFilesOnAMissingFolderThrows)
{
   std::vector<std::string> list;
   EXPECT_THROW(FileSystem::FindFiles("/nonexistent-folder-of-grottix/*.*", list, false),
      std::filesystem::filesystem_error);
}

TEST(FileSystem, ExistenceMakeAndRemove)
{
   TempFolder temp;
   std::string folder = temp.Path() + "sub";
   FileSystem::MakeFolder(folder);
   EXPECT_TRUE(FileSystem::FolderExists(folder));
   // FileExists is false for a folder, so the two checks tell files and folders apart.
   EXPECT_FALSE(FileSystem::FileExists(folder));

   std::string file = temp.WriteFile("sub/file.txt", "x");
   EXPECT_TRUE(FileSystem::FileExists(file));

   // not empty: the plain removal fails, the recursive one works
   EXPECT_THROW(FileSystem::RemoveFolder(folder), FileSystemException);
   FileSystem::RemoveFolderRecursive(folder);
   EXPECT_FALSE(FileSystem::FolderExists(folder));

   // Made again so that RemoveFolder is also checked on an empty folder, where it succeeds.
   FileSystem::MakeFolder(folder);
   FileSystem::RemoveFolder(folder);
   EXPECT_FALSE(FileSystem::FolderExists(folder));
}

TEST(FileSystem, MakeFoldersMakesTheMissingParentsQuietly)
{
   TempFolder temp;
   std::string folder = temp.Path() + "a/b/c";
   std::string file = temp.WriteFile("file.txt", "x");
   // A null error means the call must succeed; otherwise the exception must carry that message,
   // the path and ENOTDIR.
   struct Case { const char* name; std::string path; const char* error; };
   const Case cases[] =
   {
      { "with its parents", folder, nullptr },
      { "one that exists", folder, nullptr },
      { "below a file", file + "/sub", "couldn't create folder (Not a directory)" },
      { "a file", file, "couldn't create folder (Not a directory)" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      // Captured per case so each call, failing or not, can be checked to print nothing.
      testing::internal::CaptureStdout();
      try
      {
         FileSystem::MakeFolders(c.path);
         // Reached only without an exception, which fails the cases that expect one.
         EXPECT_EQ(nullptr, c.error);
         EXPECT_TRUE(FileSystem::FolderExists(c.path));
      }
      catch (const FileSystemException& ex)
      {
         EXPECT_STREQ(c.error, ex.what());
         EXPECT_EQ(c.path, ex.FileName());
         EXPECT_EQ(ENOTDIR, ex.ErrorNumber());
      }
      EXPECT_EQ("", testing::internal::GetCapturedStdout());
   }
}

// A failure prints nothing: it throws what failed with the system's reason,
// the path and the error number.
TEST(FileSystem, FailuresThrowWithTheReasonAndTheErrorNumber)
{
   TempFolder temp;
   // The parent of this path doesn't exist, so each of the four functions fails on it, with the
   // message and error number its row gives.
   std::string missing = temp.Path() + "missing/child";
   struct Case
   {
      const char* name;
      // The table points straight at the FileSystem functions, which all take just the path and
      // return nothing.
      void (*change)(const std::string& path);
      const char* message;
      int errorNumber;
   };
   const Case cases[] =
   {
      { "make", FileSystem::MakeFolder, "couldn't create folder (No such file or directory)", ENOENT },
      { "remove a file", FileSystem::RemoveFile, "couldn't remove file (No such file or directory)", ENOENT },
      { "remove a folder", FileSystem::RemoveFolder, "couldn't delete folder (Not a directory)", ENOTDIR },
      { "remove a tree", FileSystem::RemoveFolderRecursive, "couldn't delete folder recursively (Not a directory)",
         ENOTDIR },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      testing::internal::CaptureStdout();
      try
      {
         c.change(missing);
         // Reached only when the call returned normally.
         ADD_FAILURE() << "no exception";
      }
      catch (const FileSystemException& ex)
      {
         EXPECT_STREQ(c.message, ex.what());
         EXPECT_EQ(missing, ex.FileName());
         EXPECT_EQ(c.errorNumber, ex.ErrorNumber());
      }
      EXPECT_EQ("", testing::internal::GetCapturedStdout());
   }
}

// The lookup walks the colon-separated XDG_CONFIG_DIRS and takes a folder only when the program's
// subfolder there holds the config file; other files don't count, and without a match the result
// is "./".
TEST(FileSystem, CommonAppDataFolderNeedsTheConfigFile)
{
   TempFolder temp;
   ScopedEnv configDirs("XDG_CONFIG_DIRS", (temp.Path() + "first:/etc/xdg").c_str());

   temp.WriteFile("first/grottix/readme.txt", "x");
   EXPECT_EQ("./", FileSystem::GetCommonAppDataFolder());

   temp.WriteFile("first/grottix/grottix.cfg", "fullscreen true\n");
   EXPECT_EQ(temp.Path() + "first/grottix/", FileSystem::GetCommonAppDataFolder());
}

// The checks trace the order of fallbacks: XDG_DOCUMENTS_DIR when set, else HOME's Documents
// folder when it exists, else HOME itself without its trailing separator, and "./" when HOME is
// unset.
TEST(FileSystem, UserPersonalFolder)
{
   TempFolder temp;
   ScopedEnv documents("XDG_DOCUMENTS_DIR", nullptr);
   ScopedEnv home("HOME", temp.Path().c_str());
   ScopedEnv configDirs("XDG_CONFIG_DIRS", (temp.Path() + "nothing").c_str());

   std::string homeFolder = temp.Path().substr(0, temp.Path().size() - 1);
   EXPECT_EQ(homeFolder, FileSystem::GetUserPersonalFolder());

   FileSystem::MakeFolder(temp.Path() + "Documents");
   EXPECT_EQ(homeFolder + "/Documents", FileSystem::GetUserPersonalFolder());

   {
      // The inner block ends the override, so XDG_DOCUMENTS_DIR is unset again for the last check.
      ScopedEnv xdg("XDG_DOCUMENTS_DIR", "/somewhere/docs");
      EXPECT_EQ("/somewhere/docs", FileSystem::GetUserPersonalFolder());
   }

   // Destructors run in reverse order, so noHome restores HOME to the temp folder first and home
   // then restores the value from before the test.
   ScopedEnv noHome("HOME", nullptr);
   EXPECT_EQ("./", FileSystem::GetUserPersonalFolder());
}
