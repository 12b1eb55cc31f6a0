// What the console programs do differently on Windows: the folder separator,
// replacing a file that exists or is in use, and the shell folders.
#include "base/FileReplacement.hpp"
#include "base/FileSystem.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <windows.h>
#include <shlobj.h>

using namespace Base;

namespace
{
   // Reads the file as raw bytes, so no line-end translation changes what is compared; a file that
   // cannot be opened gives an empty string.
   std::string ReadText(const std::string& path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
   }

   // The shell's current path of a known folder; a failed call marks the test failed and returns
   // the zeroed buffer, so the result is an empty string.
   std::string ShellFolder(int folderId)
   {
      char path[MAX_PATH] = {};
      EXPECT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, path)));
      return path;
   }
}

TEST(ToolsPlatform, FoldersEndInABackslash)
{
   // Both slash kinds count as separators when a path is read, but the backslash is the one
   // written; the drive colon is not a separator.
   EXPECT_EQ('\\', FileSystem::c_folderSeparator);
   EXPECT_TRUE(FileSystem::IsFolderSeparator('\\'));
   EXPECT_TRUE(FileSystem::IsFolderSeparator('/'));
   EXPECT_FALSE(FileSystem::IsFolderSeparator(':'));
}

TEST(ToolsPlatform, AReplacementTakesThePlaceOfAnExistingFile)
{
   TestSupport::TempFolder temp;
   std::string path = temp.WriteFile("game.txt", std::string("the old text"));

   // 12 is the byte length of "the new text"; the bytes go to the .new file first, and that file
   // must be gone once it has replaced the old one.
   FileSystem::ReplaceFileBytes(path, path + ".new", "the new text", 12);
   EXPECT_EQ("the new text", ReadText(path));
   EXPECT_FALSE(FileSystem::FileExists(path + ".new"));
}

TEST(ToolsPlatform, AReplacementThatFailsSaysWhyAndLeavesTheOldFile)
{
   TestSupport::TempFolder temp;
   std::string path = temp.WriteFile("game.txt", std::string("the old text"));
   struct Case
   {
      const char* name;
      std::string newPath;
      FileSystem::ReplaceStep step;
      DWORD error;
      DWORD otherError; ///< Windows says access denied or sharing violation for a file in use
   };
   const Case cases[] =
   {
      { "no folder for the new file", temp.Path() + "missing\\game.txt.new", FileSystem::stepWrite,
         ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND },
      // the old file is held open by a program that lets nobody delete it
      { "the old file is in use", path + ".new", FileSystem::stepMove, ERROR_SHARING_VIOLATION,
         ERROR_ACCESS_DENIED },
   };
   // The holder shares reading and writing but not deletion, so writing the .new file still works
   // and only moving it over the old file fails.
   HANDLE holder = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
   ASSERT_NE(INVALID_HANDLE_VALUE, holder);
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      FileSystem::FileReplacement file(path, c.newPath);
      // The && chain stops at the first step that fails, so FailedStep names the step where each
      // case stopped.
      EXPECT_FALSE(file.Write("the new text", 12) && file.Finish() && file.MoveIntoPlace());
      EXPECT_EQ(c.step, file.FailedStep());
      EXPECT_TRUE(file.ErrorCode() == c.error || file.ErrorCode() == c.otherError) << file.ErrorCode();
      EXPECT_EQ(file.FailedFile() + ": " + file.FailureReason(), file.FailureMessage());
      // The reason must end in the system text in parentheses: for "x (y)", find gives 2, so the
      // substring starts at 3 with length 5 - 2 - 2 = 1, which is "y".
      EXPECT_EQ(FileSystem::SystemReason(file.ErrorCode()), file.FailureReason().substr(
         file.FailureReason().find('(') + 1, file.FailureReason().size() - file.FailureReason().find('(') - 2));
      EXPECT_FALSE(FileSystem::FileExists(c.newPath));
   }
   ::CloseHandle(holder);
   EXPECT_EQ("the old text", ReadText(path));
}

TEST(ToolsPlatform, DocumentsAreTheShellsFolder)
{
   std::string documents = FileSystem::GetUserPersonalFolder();
   EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), documents);
   EXPECT_TRUE(FileSystem::FolderExists(documents));
}

TEST(ToolsPlatform, CommonFolderCountsOnlyWithItsConfiguration)
{
   // Removed first, so that the test starts with neither the folder nor its configuration file.
   const std::string folder = ShellFolder(CSIDL_COMMON_APPDATA) + "\\Grottix\\";
   std::error_code error;
   std::filesystem::remove_all(folder, error);
   EXPECT_EQ("./", FileSystem::GetCommonAppDataFolder());

   std::filesystem::create_directories(folder);
   EXPECT_EQ("./", FileSystem::GetCommonAppDataFolder()); // a folder without grottix.cfg
   // The temporary stream is closed at the end of the statement, so the file is complete before
   // the next call looks for it.
   std::ofstream(folder + "grottix.cfg") << "; settings\n";
   EXPECT_EQ(folder, FileSystem::GetCommonAppDataFolder());

   std::filesystem::remove_all(folder, error);
}
