#include "tools/talkforge/FileReplacer.hpp"
#include "tools/talkforge/FileAccess.hpp"
#include "base/Exception.hpp"
#include "base/FileSystem.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

using Talkforge::FileReplacer;

namespace
{
   std::vector<Uint8> Bytes(const std::string& text)
   {
      return std::vector<Uint8>(text.begin(), text.end());
   }

   std::string Text(const std::string& path)
   {
      std::vector<Uint8> bytes = Talkforge::ReadWholeFile(path);
      return std::string(bytes.begin(), bytes.end());
   }

   /// the names in the folder, to see that nothing was left behind
   std::vector<std::string> Names(const std::string& folder)
   {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
         names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      return names;
   }

   void Replace(const std::string& path, const std::string& text)
   {
      FileReplacer replacer;
      replacer.Add(path, Bytes(text), Talkforge::ReadWholeFile(path));
      replacer.Commit();
   }

   /// fails the rename of one file into place
   class FailingReplacer : public FileReplacer
   {
   public:
      explicit FailingReplacer(std::string failingTarget)
         : m_failingTarget(std::move(failingTarget))
      {
      }

   protected:
      bool Rename(const std::string& from, const std::string& to) override
      {
         if (to == m_failingTarget)
         {
            errno = EXDEV;
            return false;
         }
         return FileReplacer::Rename(from, to);
      }

   private:
      std::string m_failingTarget;
   };
}

TEST(FileReplacer, TheFirstChangeKeepsTheOriginalAsBackup)
{
   TestSupport::TempFolder folder;
   std::string path = folder.WriteFile("cnv.ark", "original");

   Replace(path, "first change");
   EXPECT_EQ("first change", Text(path));
   EXPECT_EQ("original", Text(path + ".bak"));

   Replace(path, "second change");
   EXPECT_EQ("second change", Text(path));
   EXPECT_EQ("original", Text(path + ".bak")); // later changes leave the backup alone
   EXPECT_EQ((std::vector<std::string>{ "cnv.ark", "cnv.ark.bak" }), Names(folder.Path()));
}

TEST(FileReplacer, AFailedRenamePutsBackTheFilesMovedBeforeIt)
{
   TestSupport::TempFolder folder;
   std::string strings = folder.WriteFile("strings.pak", "old strings");
   std::string archive = folder.WriteFile("cnv.ark", "old archive");

   FailingReplacer replacer(archive);
   replacer.Add(strings, Bytes("new strings"), Bytes("old strings"));
   replacer.Add(archive, Bytes("new archive"), Bytes("old archive"));
   try
   {
      replacer.Commit();
      ADD_FAILURE() << "the failed rename was not reported";
   }
   catch (const Base::Exception& error)
   {
      EXPECT_EQ(archive + ": cannot replace (" + std::strerror(EXDEV) + "); no file was changed", error.what());
   }
   EXPECT_EQ("old strings", Text(strings));
   EXPECT_EQ("old archive", Text(archive));
   // the backups of the first change stay; no new file is left behind
   EXPECT_EQ((std::vector<std::string>{ "cnv.ark", "cnv.ark.bak", "strings.pak", "strings.pak.bak" }),
      Names(folder.Path()));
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
   replacer.Add(archive, Bytes("new archive"), Bytes("old archive"));
   try
   {
      replacer.Commit();
      ADD_FAILURE() << "the failed write was not reported";
   }
   catch (const Base::Exception& error)
   {
      EXPECT_EQ(archive + FileReplacer::c_newSuffix + ": cannot write (" + std::strerror(EISDIR) + ")", error.what());
   }
   EXPECT_EQ("old strings", Text(strings));
   EXPECT_EQ("old archive", Text(archive));
   EXPECT_EQ((std::vector<std::string>{ "cnv.ark", "cnv.ark.talkforge-new", "strings.pak" }), Names(folder.Path()));
}
