// Replacing a file through a new one beside it, with real failures of the
// system: a missing folder, a full device (/dev/full takes no byte), an old
// file that is a folder. The flush to the disk fails only under fault
// injection; the talkforge program tests run that under strace.
#include "base/FileReplacement.hpp"
#include "base/Exception.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Base::FileSystem;
using TestSupport::TempFolder;

namespace
{
   // Binary mode returns the bytes unchanged; the result is empty when the file cannot be opened.
   std::string ReadText(const std::string& path)
   {
      std::ifstream stream(path, std::ios::binary);
      std::stringstream text;
      text << stream.rdbuf();
      return text.str();
   }

   // Sorting makes the list independent of the order in which the directory iterator returns
   // entries.
   std::vector<std::string> Names(const std::string& folder)
   {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
         names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      return names;
   }
}

TEST(FileReplacement, ReplacesOrCreatesAFileWhole)
{
   TempFolder temp;
   struct Case { const char* name; const char* oldText; };
   // The "existing" old text is longer than the new one, so any leftover tail would show. The
   // "missing" case checks that the file is created when there was none.
   const Case cases[] = { { "existing", "the old text, longer than the new" }, { "missing", nullptr } };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::string path = temp.Path() + c.name + ".txt";
      if (c.oldText != nullptr)
         temp.WriteFile(std::string(c.name) + ".txt", c.oldText);

      FileReplacement file(path, path + ".new");
      EXPECT_TRUE(file.Write("new ", 4));
      EXPECT_TRUE(file.Write("text", 4));
      EXPECT_TRUE(file.Finish());
      // Write and Finish touch only the new file, so until MoveIntoPlace the target still holds
      // the old text, or reads as empty when there was none.
      EXPECT_EQ(c.oldText == nullptr ? "" : c.oldText, ReadText(path)); // nothing moved before MoveIntoPlace
      EXPECT_TRUE(file.MoveIntoPlace());
      EXPECT_FALSE(file.Failed());
      EXPECT_EQ("new text", ReadText(path));
      EXPECT_FALSE(std::filesystem::exists(path + ".new"));
   }
}

TEST(FileReplacement, AFailedStepLeavesTheOldFileAndNoNewOne)
{
   struct Case
   {
      const char* name;
      std::function<void(const TempFolder&)> arrange; ///< makes the system fail
      std::string newName;                            ///< below the folder
      ReplaceStep step;
      int error;
      std::string failedFile;                         ///< below the folder
      const char* failure;
   };
   // In each case arrange makes exactly one step fail. Under /dev/full every write fails with
   // ENOSPC, and a folder at the old name lets the writing succeed but makes the move fail with
   // EISDIR, reported against the old name.
   const Case cases[] =
   {
      { "no folder for the new file", [](const TempFolder&) {}, "missing/game.dat.new", stepWrite, ENOENT,
         "missing/game.dat.new", "cannot write" },
      { "a full device", [](const TempFolder& temp) {
            std::filesystem::create_symlink("/dev/full", temp.Path() + "game.dat.new"); },
         "game.dat.new", stepWrite, ENOSPC, "game.dat.new", "cannot write" },
      { "the old file is a folder", [](const TempFolder& temp) {
            std::filesystem::remove(temp.Path() + "game.dat");
            std::filesystem::create_directory(temp.Path() + "game.dat"); },
         "game.dat.new", stepMove, EISDIR, "game.dat", "cannot replace" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      TempFolder temp;
      std::string path = temp.WriteFile("game.dat", "old bytes");
      c.arrange(temp);
      // The names are taken after arrange, so whatever arrange created counts as expected apart
      // from the new file.
      const std::vector<std::string> names = Names(temp.Path());

      FileReplacement file(path, temp.Path() + c.newName);
      // The && stops at the first failed step; the separate MoveIntoPlace call below checks that a
      // later step also refuses once the replacement has failed.
      bool done = file.Write("new bytes", 9) && file.Finish() && file.MoveIntoPlace();
      EXPECT_FALSE(done);
      EXPECT_TRUE(file.Failed());
      EXPECT_EQ(c.step, file.FailedStep());
      EXPECT_EQ(static_cast<unsigned long>(c.error), file.ErrorCode());
      std::string message = temp.Path() + c.failedFile + ": " + c.failure + " (" + std::strerror(c.error) + ")";
      EXPECT_EQ(message, file.FailureMessage());
      // every later step fails at once
      EXPECT_FALSE(file.MoveIntoPlace());

      // In the folder case the old name is a directory, so its content is compared only when it is
      // still a regular file.
      if (std::filesystem::is_regular_file(path))
      {
         EXPECT_EQ("old bytes", ReadText(path));
      }
      // the new file is gone (a link that stood for it too)
      std::vector<std::string> expected = names;
      // The new name is removed from the expected list even when arrange created it as a link, so
      // the failed replacement must delete that link as well.
      expected.erase(std::remove(expected.begin(), expected.end(), "game.dat.new"), expected.end());
      EXPECT_EQ(expected, Names(temp.Path()));
   }
}

TEST(FileReplacement, ReplaceFileThrowsTheFailure)
{
   TempFolder temp;
   std::string path = temp.WriteFile("game.dat", "old bytes");
   std::filesystem::create_symlink("/dev/full", path + ".new");
   try
   {
      // The failure arrives as an exception whose text matches FailureMessage's format.
      ReplaceFileBytes(path, path + ".new", "new bytes", 9);
      ADD_FAILURE() << "no exception";
   }
   catch (const Base::Exception& error)
   {
      EXPECT_EQ(path + ".new: cannot write (" + std::strerror(ENOSPC) + ")", std::string(error.what()));
   }
   EXPECT_EQ("old bytes", ReadText(path));
   EXPECT_EQ((std::vector<std::string>{ "game.dat" }), Names(temp.Path()));

   // The failed call removed the link to /dev/full, so this second call writes a real file and
   // succeeds.
   ReplaceFileBytes(path, path + ".new", "new bytes", 9);
   EXPECT_EQ("new bytes", ReadText(path));
}
