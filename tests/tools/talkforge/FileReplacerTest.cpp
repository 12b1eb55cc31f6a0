/*
 * Checks how FileReplacer replaces files. Each test stages new bytes for one or more paths with
 * Add, then calls Commit. The first test shows that the file as it was before the first change is
 * kept as a .bak, and later changes leave it alone. The other two put a folder where a rename
 * target or a new file would go. They show that a failed rename puts back the files already moved,
 * and that a failed write happens before any rename, so no target file changes.
 */
#include "TalkforgeGame.hpp"
#include "tools/talkforge/FileReplacer.hpp"
#include "base/File.hpp"
#include "base/Exception.hpp"
#include "base/FileSystem.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

using Talkforge::FileReplacer;
using namespace TalkforgeTest;

namespace
{
   // The text's characters as raw bytes, one Uint8 per char, with no terminator.
   std::vector<Uint8> Bytes(const std::string& text)
   {
      return std::vector<Uint8>(text.begin(), text.end());
   }

   void Replace(const std::string& path, const std::string& text)
   {
      FileReplacer replacer;
      // The file's current bytes go in as the third argument, so the replacer sees the file
      // exactly as it is on disk at Add time.
      replacer.Add(path, Bytes(text), Base::ReadWholeFile(path));
      replacer.Commit();
   }

}

TEST(FileReplacer, TheFirstChangeKeepsTheOriginalAsBackup)
{
   TestSupport::TempFolder folder;
   std::string path = folder.WriteFile("cnv.ark", "original");

   // The first Commit on a path with no .bak yet saves "original" as cnv.ark.bak.
   Replace(path, "first change");
   EXPECT_EQ("first change", ReadText(path));
   EXPECT_EQ("original", ReadText(path + ".bak"));

   Replace(path, "second change");
   EXPECT_EQ("second change", ReadText(path));
   EXPECT_EQ("original", ReadText(path + ".bak")); // later changes leave the backup alone
   // Exactly these two names remain, so Commit leaves no staged new file behind.
   EXPECT_EQ((std::vector<std::string>{ "cnv.ark", "cnv.ark.bak" }), FileNames(folder.Path()));
}

TEST(FileReplacer, AFailedRenamePutsBackTheFilesMovedBeforeIt)
{
   TestSupport::TempFolder folder;
   std::string strings = folder.WriteFile("strings.pak", "old strings");
   // a folder where the archive should be: the rename over it fails
   std::string archive = folder.Path() + "cnv.ark";
   Base::FileSystem::MakeFolder(archive);

   FileReplacer replacer;
   // Added first, so strings.pak is already renamed into place when the rename onto the archive's
   // folder fails.
   replacer.Add(strings, Bytes("new strings"), Bytes("old strings"));
   replacer.Add(archive, Bytes("new archive"), Bytes("old archive"));
   // std::strerror(EISDIR) makes the expected text follow the platform's wording for "is a
   // directory".
   EXPECT_EQ(archive + ": cannot replace (" + std::strerror(EISDIR) + "); no file was changed",
      ErrorOf([&] { replacer.Commit(); }));
   EXPECT_EQ("old strings", ReadText(strings));
   // The folder that blocked the rename is still there and still a folder.
   EXPECT_TRUE(std::filesystem::is_directory(archive));
   // the backups of the first change stay; no new file is left behind
   EXPECT_EQ((std::vector<std::string>{ "cnv.ark", "cnv.ark.bak", "strings.pak", "strings.pak.bak" }),
      FileNames(folder.Path()));
}

TEST(FileReplacer, AFileThatCannotBeWrittenChangesNothing)
{
   TestSupport::TempFolder folder;
   std::string strings = folder.WriteFile("strings.pak", "old strings");
   std::string archive = folder.WriteFile("cnv.ark", "old archive");
   // a folder where the new archive would be written
   Base::FileSystem::MakeFolder(archive + FileReplacer::c_newSuffix);

   FileReplacer replacer;
   replacer.Add(strings, Bytes("new strings"), Bytes("old strings"));
   // Writing this path's new file fails, and every new file is written before any rename happens.
   replacer.Add(archive, Bytes("new archive"), Bytes("old archive"));
   EXPECT_EQ(archive + FileReplacer::c_newSuffix + ": cannot write (" + std::strerror(EISDIR) + ")",
      ErrorOf([&] { replacer.Commit(); }));
   EXPECT_EQ("old strings", ReadText(strings));
   EXPECT_EQ("old archive", ReadText(archive));
   // Only the blocking folder remains; strings.pak got no .bak, and its staged new file was
   // removed.
   EXPECT_EQ((std::vector<std::string>{ "cnv.ark", "cnv.ark.talkforge-new", "strings.pak" }), FileNames(folder.Path()));
}
