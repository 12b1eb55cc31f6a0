// What the console programs do differently on Windows: the folder separator,
// replacing a file that exists, and the shell folders.
#include "base/FileSystem.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <windows.h>
#include <shlobj.h>

using namespace Base;

namespace
{
   std::string ReadText(const std::string& path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
   }

   std::string ShellFolder(int folderId)
   {
      char path[MAX_PATH] = {};
      EXPECT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, path)));
      return path;
   }
}

TEST(ToolsPlatform, FoldersEndInABackslash)
{
   EXPECT_EQ('\\', FileSystem::c_folderSeparator);
   EXPECT_TRUE(FileSystem::IsFolderSeparator('\\'));
   EXPECT_TRUE(FileSystem::IsFolderSeparator('/'));
   EXPECT_FALSE(FileSystem::IsFolderSeparator(':'));
}

TEST(ToolsPlatform, MoveFileOverReplacesAnExistingFile)
{
   TestSupport::TempFolder temp;
   temp.WriteFile("new.txt", std::string("the new text"));
   temp.WriteFile("game.txt", std::string("the old text"));

   EXPECT_TRUE(FileSystem::MoveFileOver(temp.Path() + "new.txt", temp.Path() + "game.txt"));
   EXPECT_EQ("the new text", ReadText(temp.Path() + "game.txt"));
   EXPECT_FALSE(FileSystem::FileExists(temp.Path() + "new.txt"));

   // the source is gone now: the reason is in errno, as the callers expect
   errno = 0;
   EXPECT_FALSE(FileSystem::MoveFileOver(temp.Path() + "new.txt", temp.Path() + "game.txt"));
   EXPECT_EQ(ENOENT, errno);
   EXPECT_EQ("the new text", ReadText(temp.Path() + "game.txt"));
}

TEST(ToolsPlatform, DocumentsAreTheShellsFolder)
{
   std::string documents = FileSystem::GetUserPersonalFolder();
   EXPECT_EQ(ShellFolder(CSIDL_PERSONAL), documents);
   EXPECT_TRUE(FileSystem::FolderExists(documents));
}

TEST(ToolsPlatform, CommonFolderCountsOnlyWithItsConfiguration)
{
   const std::string folder = ShellFolder(CSIDL_COMMON_APPDATA) + "\\Grottix\\";
   std::error_code error;
   std::filesystem::remove_all(folder, error);
   EXPECT_EQ("./", FileSystem::GetCommonAppDataFolder());

   std::filesystem::create_directories(folder);
   EXPECT_EQ("./", FileSystem::GetCommonAppDataFolder()); // a folder without grottix.cfg
   std::ofstream(folder + "grottix.cfg") << "; settings\n";
   EXPECT_EQ(folder, FileSystem::GetCommonAppDataFolder());

   std::filesystem::remove_all(folder, error);
}
