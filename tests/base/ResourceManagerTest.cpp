/*
 * Tests ResourceManager, which scans a game folder's zip archives and loose files and serves game
 * and gxdata files as SDL streams. Each test fills a TempFolder with ZipWriter archives or loose
 * files, builds a manager from Settings made by MakeSettings, and checks which names are
 * available, what the streams read, the messages the scan hands to a TraceSink, and the
 * FileSystemException thrown for files that are missing or can't be delivered. The scan runs in
 * the constructor and again in Init, so files written later are found only where the manager asks
 * the disk.
 */
#include "base/ResourceManager.hpp"
#include "base/Exception.hpp"
#include "base/Settings.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/ZipWriter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Base;
using TestSupport::TempFolder;
using GameKit::ZipWriter;

namespace
{
   // All three game path settings point at the same folder, so whichever game is detected reads
   // from it; the gxdata path defaults to a relative folder unless a test gives one.
   Settings MakeSettings(const std::string& gamePath, const std::string& gxdataPath = "./data/")
   {
      Settings settings;
      settings.SetValue(settingUnderworldPath, gamePath);
      settings.SetValue(settingUw1Path, gamePath);
      settings.SetValue(settingUw2Path, gamePath);
      settings.SetValue(settingGxdataPath, gxdataPath);
      return settings;
   }

   // Reads in 256-byte pieces until SDL_RWread returns 0; a null stream gives a marker text, so a
   // comparison fails with a readable message instead of dereferencing null.
   std::string ReadAll(const SDL_RWopsPtr& rwops)
   {
      std::string text;
      if (rwops == nullptr)
         return "<no stream>";
      char buffer[256];
      size_t got;
      while ((got = SDL_RWread(rwops.get(), buffer, 1, sizeof(buffer))) > 0)
         text.append(buffer, got);
      return text;
   }

   // Each member holds "content of " plus its name, which tests read back to tell members apart.
   ZipWriter MakeZip(const std::vector<std::string>& names)
   {
      ZipWriter zip;
      for (const std::string& name : names)
         zip.AddMember(name, "content of " + name);
      return zip;
   }

   /// a sink that appends what it gets to the text, which lives as long as
   /// the sink does
   TraceSink Collector(const std::shared_ptr<std::string>& text)
   {
      // The lambda keeps its own copy of the shared_ptr, so the text lives while any copy of the
      // sink does, and the caller's pointer reads what arrived.
      return [text](const std::string& message) { *text += message; };
   }

   /// builds a manager over the folder and returns the messages its scan gave
   std::string ScanFolder(const std::string& folder, std::unique_ptr<ResourceManager>& manager)
   {
      // Only the messages sent while the constructor scans are returned; a later call on the
      // manager may add more to the shared text, which this copy doesn't show.
      auto messages = std::make_shared<std::string>();
      manager = std::make_unique<ResourceManager>(MakeSettings(folder), Collector(messages));
      return *messages;
   }
}

// An accepted archive gives no message and offers its member under the lowercase name; a rejected
// one sends "zip archive "<path>" rejected: <reason>" with a newline and offers nothing. A
// misspelled data file ("scd.ark") or the executable alone is rejected, while uppercase names and
// both games in subfolders are accepted.
TEST(ResourceManager, ZipAcceptanceAndRejection)
{
   struct Case { std::vector<std::string> members; const char* reason; const char* offered; };
   const Case cases[] =
   {
      { { "uwdemo.exe", "data/level13.st" }, nullptr, "uwdemo.exe" },
      { { "UW.EXE", "DATA/LEV.ARK", "DATA/CNV.ARK" }, nullptr, "data/cnv.ark" },
      { { "uw2.exe", "data/sdc.ark" }, nullptr, "data/sdc.ark" },
      { { "uw/uw.exe", "uw/data/lev.ark", "uw2/uw2.exe", "uw2/data/sdc.ark" }, nullptr, "uw2/uw2.exe" },
      { { "uw_demo.exe" },
         "zip archive only contains the uw_demo.exe self extracting archive for uw_demo; "
         "please extract it with dosbox first", nullptr },
      { { "uw_demo.exe", "readme.txt" },
         "zip archive is a corrupt uw_demo zip archive that is missing its subfolder files; "
         "please use a valid zip archive", nullptr },
      { { "install.exe", "UW.LZH", "CNV.LZH" },
         "zip archive contains the installation files for uw1, not the extracted game files itself", nullptr },
      { { "base0001.lzh", "base0002.lzh" },
         "zip archive contains the installation files for uw2, not the extracted game files itself", nullptr },
      { { "uw2.exe", "data/scd.ark" }, "zip archive doesn't contain uw_demo, uw1 or uw2 game files", nullptr },
      { { "uw.exe" }, "zip archive doesn't contain uw_demo, uw1 or uw2 game files", nullptr },
   };

   for (const Case& c : cases)
   {
      TempFolder temp;
      std::string archive = temp.Path() + "game.zip";
      // WriteTo returns false on failure, which ends the test here instead of scanning a folder
      // without the archive.
      ASSERT_TRUE(MakeZip(c.members).WriteTo(archive));

      std::unique_ptr<ResourceManager> manager;
      std::string output = ScanFolder(temp.Path(), manager);
      if (c.reason == nullptr)
      {
         EXPECT_EQ("", output) << c.members[0];
         EXPECT_TRUE(manager->IsFileAvailable(c.offered)) << c.offered;
      }
      else
      {
         EXPECT_EQ("zip archive \"" + archive + "\" rejected: " + c.reason + "\n", output);
         std::string first = c.members[0];
         // The first member is checked to show that a rejected archive offers none of its members.
         EXPECT_FALSE(manager->IsFileAvailable(first));
      }
   }
}

TEST(ResourceManager, UppercaseMembersAreFoundUnderLowercaseNames)
{
   TempFolder temp;
   ZipWriter zip;
   zip.AddMember("UW.EXE", "MZ");
   zip.AddMember("DATA/LEV.ARK", "levels");
   // The 3000 bytes are deflated, so reading them back passes through decompression, not just a
   // stored copy.
   zip.AddMember("DATA/CNV.ARK", std::string(3000, 'c'), ZipWriter::methodDeflated);
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "UW1.ZIP"));

   std::unique_ptr<ResourceManager> manager;
   ScanFolder(temp.Path(), manager);
   EXPECT_TRUE(manager->IsFileAvailable("data/lev.ark"));
   EXPECT_TRUE(manager->IsFileAvailable("Data/Lev.Ark"));
   // A mixed-case request and one with backslashes both reach the members stored in uppercase.
   EXPECT_EQ(std::string(3000, 'c'), ReadAll(manager->GetResourceFile(0, "data/cnv.ark")));
   EXPECT_EQ("levels", ReadAll(manager->GetResourceFile(0, "DATA\\LEV.ARK")));
}

// No message is sent for these members: they are just not offered, an absolute path and any name
// with "..", even "data/a..b", where the dots are part of a name.
TEST(ResourceManager, UnsafeMemberNamesAreNotOffered)
{
   TempFolder temp;
   ZipWriter zip;
   zip.AddMember("uw.exe", "MZ");
   zip.AddMember("data/lev.ark", "levels");
   zip.AddMember("/etc/passwd", "x");
   zip.AddMember("data/../../evil.txt", "x");
   zip.AddMember("data/a..b", "x");
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "game.zip"));

   std::unique_ptr<ResourceManager> manager;
   EXPECT_EQ("", ScanFolder(temp.Path(), manager));
   EXPECT_TRUE(manager->IsFileAvailable("uw.exe"));
   EXPECT_FALSE(manager->IsFileAvailable("/etc/passwd"));
   EXPECT_FALSE(manager->IsFileAvailable("data/../../evil.txt"));
   EXPECT_FALSE(manager->IsFileAvailable("data/a..b"));
}

// a.zip is written last yet serves uw.exe, so the order comes from the names rather than from when
// the files were written, and the .gog file, though first by name, doesn't serve it.
TEST(ResourceManager, FirstAcceptedArchiveServesAMember)
{
   TempFolder temp;
   ZipWriter gog;
   gog.AddMember("uw.exe", "from gog");
   gog.AddMember("data/lev.ark", "x");
   ASSERT_TRUE(gog.WriteTo(temp.Path() + "a-first-by-name.gog"));

   ZipWriter second;
   second.AddMember("uw.exe", "from b.zip");
   second.AddMember("data/lev.ark", "x");
   ASSERT_TRUE(second.WriteTo(temp.Path() + "b.zip"));

   ZipWriter first;
   first.AddMember("UW.EXE", "from a.zip");
   first.AddMember("data/lev.ark", "x");
   ASSERT_TRUE(first.WriteTo(temp.Path() + "a.zip"));

   std::unique_ptr<ResourceManager> manager;
   ScanFolder(temp.Path(), manager);
   EXPECT_EQ("from a.zip", ReadAll(manager->GetResourceFile(0, "uw.exe")));
}

TEST(ResourceManager, BrokenArchivesAreReportedAndSkipped)
{
   TempFolder temp;
   std::vector<unsigned char> good = MakeZip({ "uw.exe", "data/lev.ark" }).Build();
   temp.WriteFile("a-garbage.zip", std::string("this is no zip archive at all"));
   // Half of a valid archive loses the end of central directory record, which a zip keeps at its
   // end.
   temp.WriteFile("b-truncated.zip", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2));
   temp.WriteFile("c-empty.zip", std::string());
   temp.WriteFile("d-good.zip", good);

   std::unique_ptr<ResourceManager> manager;
   std::string output = ScanFolder(temp.Path(), manager);
   // Each broken archive gets its own "couldn't open zip archive" message with its path and a
   // reason in parentheses, and the scan goes on to the next one.
   for (const char* name : { "a-garbage.zip", "b-truncated.zip", "c-empty.zip" })
      EXPECT_NE(std::string::npos, output.find("couldn't open zip archive: " + temp.Path() + name + " ("))
         << output;
   // The good archive after the broken ones is accepted without a message and serves its members.
   EXPECT_EQ(std::string::npos, output.find("d-good.zip"));
   EXPECT_TRUE(manager->IsFileAvailable("data/lev.ark"));
}

// The scan's messages go to the sink as they are found and are kept: a
// manager without a sink, and a copy of it, hand them out again alike.
TEST(ResourceManager, ScanMessagesGoToTheSinkAndAreKept)
{
   TempFolder temp;
   temp.WriteFile("a-garbage.zip", std::string("this is no zip archive at all"));
   ASSERT_TRUE(MakeZip({ "uw.exe" }).WriteTo(temp.Path() + "b-rejected.zip"));
   // The messages come in file-name order, each ending in a newline: first the archive that can't
   // be opened, then the one that is rejected.
   const std::string expected = "couldn't open zip archive: " + temp.Path() +
      "a-garbage.zip (no end of central directory record found)\n"
      "zip archive \"" + temp.Path() + "b-rejected.zip\" rejected: zip archive doesn't contain uw_demo, uw1 or uw2 "
      "game files\n";

   std::unique_ptr<ResourceManager> manager;
   EXPECT_EQ(expected, ScanFolder(temp.Path(), manager));

   // A manager made without a sink prints nothing to stdout, and neither does copying it.
   testing::internal::CaptureStdout();
   ResourceManager quiet(MakeSettings(temp.Path()));
   ResourceManager copy(quiet);
   EXPECT_EQ("", testing::internal::GetCapturedStdout());
   // The sinkless manager, its copy and the manager that had a sink all hand the same stored
   // messages to a new sink.
   for (const ResourceManager* kept : { &quiet, &copy, manager.get() })
   {
      auto repeated = std::make_shared<std::string>();
      kept->RepeatScanMessages(Collector(repeated));
      EXPECT_EQ(expected, *repeated);
   }
}

// A member that the archive which has it can't deliver is no missing file:
// the archive's reason is thrown, naming the archive, and a loose file of the
// same name is not read instead. The archive's other members are served.
TEST(ResourceManager, BrokenZipMemberThrowsTheArchivesReason)
{
   TempFolder temp;
   ZipWriter zip;
   zip.AddMember("uw.exe", "MZ");
   zip.AddMember("data/lev.ark", "levels");
   zip.AddMember("data/cnv.ark", std::string(100, 'c'));
   // Makes the last added member, data/cnv.ark, claim 101 bytes while its data holds 100;
   // data/lev.ark still reads below.
   zip.ClaimSize(101);
   const std::string archive = temp.Path() + "game.zip";
   ASSERT_TRUE(zip.WriteTo(archive));
   // A loose file of the same name, which must not be read in place of the archive's member.
   temp.WriteFile("data/cnv.ark", "loose");

   std::unique_ptr<ResourceManager> manager;
   // The scan accepts the archive without a message; the size fault only shows when the member is
   // opened.
   EXPECT_EQ("", ScanFolder(temp.Path(), manager));
   EXPECT_EQ("levels", ReadAll(manager->GetResourceFile(0, "data/lev.ark")));
   try
   {
      // Asked in uppercase, the message still names the member as stored, in lowercase, and the
      // archive's path.
      manager->GetResourceFile(0, "DATA/CNV.ARK");
      ADD_FAILURE() << "no exception";
   }
   catch (const FileSystemException& ex)
   {
      EXPECT_EQ("couldn't open zip member data/cnv.ark of " + archive +
         " (the member claims 101 bytes, more than its 100 bytes of data can hold)", ex.what());
      EXPECT_EQ(archive, ex.FileName());
   }
}

// DetectGame writes the game type, prefix and demo flag into the settings and returns whether a
// game was found. The demo also needs data/pals.dat; strings.pak or t64.tr alone mean the second
// game; when nothing is found the type reads gameUw1 and both strings are empty.
TEST(ResourceManager, DetectGame)
{
   struct Case
   {
      const char* description;
      std::vector<std::string> files;
      bool detected;
      GameType gameType;
      const char* prefix;
      const char* isDemo;
   };
   const Case cases[] =
   {
      { "first game", { "UW.EXE", "DATA/CNV.ARK" }, true, gameUw1, "uw1", "false" },
      { "demo", { "uwdemo.exe", "data/level13.st", "data/level13.anx", "data/level13.txm", "data/pals.dat" },
         true, gameUw1, "uw_demo", "true" },
      { "demo files without a data file", { "uwdemo.exe", "data/level13.st", "data/level13.anx",
         "data/level13.txm" }, false, gameUw1, "", "" },
      { "incomplete demo falls to the second game", { "uwdemo.exe", "data/level13.st", "data/strings.pak" },
         true, gameUw2, "uw2", "" },
      { "strings only", { "data/strings.pak" }, true, gameUw2, "uw2", "" },
      { "second game", { "uw2.exe", "data/scd.ark" }, true, gameUw2, "uw2", "" },
      { "t64 only", { "data/t64.tr" }, true, gameUw2, "uw2", "" },
      { "nothing", { "readme.txt" }, false, gameUw1, "", "" },
   };

   for (const Case& c : cases)
   {
      TempFolder temp;
      for (const std::string& file : c.files)
         temp.WriteFile(file, "x");

      Settings settings = MakeSettings(temp.Path());
      // Built from the same settings that DetectGame then changes, so each case's checks read what
      // detection wrote.
      ResourceManager manager(settings);
      EXPECT_EQ(c.detected, manager.DetectGame(settings)) << c.description;
      EXPECT_EQ(c.gameType, settings.GetGameType()) << c.description;
      EXPECT_EQ(c.prefix, settings.GetString(settingGamePrefix)) << c.description;
      EXPECT_EQ(c.isDemo, settings.GetString(settingUw1IsUwdemo)) << c.description;
   }
}

TEST(ResourceManager, DetectGameInsideAZipArchive)
{
   TempFolder temp;
   // Detection also works on files that exist only inside an accepted archive.
   ASSERT_TRUE(MakeZip({ "uw2.exe", "data/sdc.ark", "data/strings.pak" }).WriteTo(temp.Path() + "uw2.zip"));

   Settings settings = MakeSettings(temp.Path());
   auto messages = std::make_shared<std::string>();
   ResourceManager manager(settings, Collector(messages));
   EXPECT_EQ("", *messages);
   EXPECT_TRUE(manager.DetectGame(settings));
   EXPECT_EQ(gameUw2, settings.GetGameType());
}

// The folder and file are uppercase on disk, yet lookups in any case and with backslashes reach
// them.
TEST(ResourceManager, CaseInsensitiveLooseFiles)
{
   TempFolder temp;
   temp.WriteFile("DATA/CNV.ARK", "conversations");

   std::unique_ptr<ResourceManager> manager;
   ScanFolder(temp.Path(), manager);
   EXPECT_TRUE(manager->IsFileAvailable("data/cnv.ark"));
   EXPECT_EQ("conversations", ReadAll(manager->GetResourceFile(0, "data/cnv.ark")));
   EXPECT_EQ("conversations", ReadAll(manager->GetResourceFile(1, "Data\\Cnv.Ark")));
   EXPECT_EQ("conversations", ReadAll(manager->GetResourceFile(2, "data/CNV.ark")));
}

// A file is available when the scan found it. Where the scan couldn't look
// (a folder reached through a symbolic link, the second game's folder
// elsewhere, a path that "." or ".." lead on) the disk is asked; in the
// folders it listed, a file it didn't see is missing without a look.
TEST(ResourceManager, AvailabilityComesFromTheScanWhereItLooked)
{
   TempFolder game;
   game.WriteFile("UW.EXE", "MZ");
   game.WriteFile("DATA/CNV.ARK", "conversations");
   game.WriteFile("elsewhere/strings.pak", "strings");
   std::string linkFailure = game.LinkFolder("elsewhere", "linked");
   if (!linkFailure.empty())
      GTEST_SKIP() << "no symbolic links here: " << linkFailure;
   TempFolder second;
   second.WriteFile("uw2.exe", "MZ");

   Settings settings = MakeSettings(game.Path());
   settings.SetValue(settingUw2Path, second.Path());
   ResourceManager manager(settings);
   // Written after the scan: DATA/PALS.DAT lies in a listed folder and stays unavailable, while
   // elsewhere/t64.tr is reached through the link, where the disk is asked.
   game.WriteFile("DATA/PALS.DAT", "written after the scan");
   game.WriteFile("elsewhere/t64.tr", "written after the scan");

   struct Case { const char* name; bool available; };
   // strings.pak lies in elsewhere, not data; "uw.exe/data" treats a file as a folder;
   // "DATA/../UW.EXE" is asked on disk; uw2.exe is found in the second game's own folder.
   const Case cases[] =
   {
      { "uw.exe", true },
      { "data/cnv.ark", true },
      { "data/strings.pak", false },
      { "sound/uw.exe", false },
      { "uw.exe/data", false },
      { "linked/strings.pak", true },
      { "linked/missing.dat", false },
      { "DATA/../UW.EXE", true },
      { "uw2.exe", true },
      { "data/pals.dat", false },
      { "linked/t64.tr", true },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.available, manager.IsFileAvailable(c.name)) << c.name;
}

// Users give the game folder with a trailing separator, to which the tools
// append their own; the files are still found whatever their case.
TEST(ResourceManager, GameFolderWithATrailingSeparator)
{
   TempFolder temp;
   temp.WriteFile("UW2.EXE", "MZ");
   temp.WriteFile("DATA/STRINGS.PAK", "strings");

   // The folder as given, with one more slash, and with a backslash appended all find the same
   // files.
   for (const std::string& folder : { temp.Path(), temp.Path() + "/", temp.Path() + "\\" })
   {
      std::unique_ptr<ResourceManager> manager;
      ScanFolder(folder, manager);
      EXPECT_EQ("strings", ReadAll(manager->GetResourceFile(0, "data/strings.pak"))) << folder;
      EXPECT_TRUE(manager->IsFileAvailable("uw2.exe")) << folder;

      Settings settings = MakeSettings(folder);
      // Detection reads through the same settings form and finds the second game in each case.
      EXPECT_TRUE(manager->DetectGame(settings)) << folder;
      EXPECT_EQ(gameUw2, settings.GetGameType()) << folder;
   }
}

// The path of a loose game file in the case the folder has it, for the
// programs that open a file by its path
TEST(ResourceManager, GameFilePathHasTheFoldersCase)
{
   TempFolder temp;
   temp.WriteFile("DATA/STRINGS.PAK", "strings");
   temp.WriteFile("Uw2.Exe", "MZ");
   ZipWriter zip = MakeZip({ "uw.exe", "data/lev.ark", "data/cnv.ark" });
   ASSERT_TRUE(zip.WriteTo(temp.Path() + "game.zip"));

   std::unique_ptr<ResourceManager> manager;
   // The folder has an extra slash, yet a loose file's path is Path() plus the name in the
   // folder's case; an archive member comes back as the given folder joined with the name as
   // asked.
   ScanFolder(temp.Path() + "/", manager);
   EXPECT_EQ(temp.Path() + "DATA/STRINGS.PAK", manager->GetGameFilePath("data/strings.pak"));
   EXPECT_EQ(temp.Path() + "Uw2.Exe", manager->GetGameFilePath("UW2.EXE"));

   // archives are not searched: a name that is no loose file stays as given
   EXPECT_EQ(temp.Path() + "/data/cnv.ark", manager->GetGameFilePath("data/cnv.ark"));
}

// A name no archive or loose file has throws, naming the game folder joined with the requested
// name and error number 2.
TEST(ResourceManager, MissingGameFileThrows)
{
   TempFolder temp;
   std::unique_ptr<ResourceManager> manager;
   ScanFolder(temp.Path(), manager);

   try
   {
      manager->GetResourceFile(0, "data/cnv.ark");
      ADD_FAILURE() << "no exception";
   }
   catch (const FileSystemException& ex)
   {
      EXPECT_STREQ("couldn't find uw game file", ex.what());
      EXPECT_EQ(temp.Path() + "data/cnv.ark", ex.FileName());
      EXPECT_EQ(2, ex.ErrorNumber());
   }
}

// Only gxdata archives with two digits match; the higher number wins for a shared member and the
// lower still serves its own, and gxdata3.zip is ignored. A loose file written after construction
// overrides every archive, and a name found nowhere gives a null stream, not an exception.
TEST(ResourceManager, GxdataOverrideOrder)
{
   TempFolder game;
   TempFolder gxdata;
   ZipWriter first;
   first.AddMember("ui/panel.txt", "from 01");
   first.AddMember("only-in-01.txt", "first only");
   ASSERT_TRUE(first.WriteTo(gxdata.Path() + "gxdata01.zip"));
   ZipWriter second;
   second.AddMember("ui/panel.txt", "from 02", ZipWriter::methodDeflated);
   ASSERT_TRUE(second.WriteTo(gxdata.Path() + "gxdata02.zip"));
   ZipWriter ignored;
   ignored.AddMember("ui/panel.txt", "not a gxdata archive");
   ASSERT_TRUE(ignored.WriteTo(gxdata.Path() + "gxdata3.zip"));

   ResourceManager manager(MakeSettings(game.Path(), gxdata.Path()));
   EXPECT_EQ("from 02", ReadAll(manager.GetGxdataFile("ui/panel.txt")));
   EXPECT_EQ("first only", ReadAll(manager.GetGxdataFile("only-in-01.txt")));
   EXPECT_EQ(nullptr, manager.GetGxdataFile("nowhere.txt"));

   gxdata.WriteFile("ui/panel.txt", "loose");
   EXPECT_EQ("loose", ReadAll(manager.GetGxdataFile("ui/panel.txt")));
   EXPECT_EQ("loose", ReadAll(manager.GetGxdataFile("ui\\panel.txt")));
}

// A damaged gxdata archive serves nothing and the ones below it serve on; a
// member that its archive can't deliver throws as a game file's does.
TEST(ResourceManager, GxdataArchiveFaults)
{
   // gxdata03 is damaged, so panel.txt comes from gxdata01 past gxdata02, which lacks it; keys.cfg
   // is in gxdata02, whose size fault throws rather than falling back to gxdata01.
   TempFolder game;
   TempFolder gxdata;
   ASSERT_TRUE(MakeZip({ "ui/panel.txt", "keys.cfg" }).WriteTo(gxdata.Path() + "gxdata01.zip"));
   ZipWriter claimsTooMuch = MakeZip({ "keys.cfg" });
   claimsTooMuch.ClaimSize(1000);
   ASSERT_TRUE(claimsTooMuch.WriteTo(gxdata.Path() + "gxdata02.zip"));
   gxdata.WriteFile("gxdata03.zip", std::string("damaged"));

   ResourceManager manager(MakeSettings(game.Path(), gxdata.Path()));
   EXPECT_EQ("content of ui/panel.txt", ReadAll(manager.GetGxdataFile("ui/panel.txt")));
   EXPECT_EQ(nullptr, manager.GetGxdataFile("nowhere.txt"));
   try
   {
      manager.GetGxdataFile("keys.cfg");
      ADD_FAILURE() << "no exception";
   }
   catch (const FileSystemException& ex)
   {
      EXPECT_EQ(gxdata.Path() + "gxdata02.zip", ex.FileName());
      EXPECT_NE(std::string::npos, std::string(ex.what()).find("(the member claims 1000 bytes")) << ex.what();
   }
}

TEST(ResourceManager, GxdataFolderMissingGivesNoStream)
{
   TempFolder game;
   // A gxdata folder that doesn't exist is no error: each request just gives a null stream.
   ResourceManager manager(MakeSettings(game.Path(), game.Path() + "no-gxdata/"));
   EXPECT_EQ(nullptr, manager.GetGxdataFile("ui/panel.txt"));
}

// An empty gxdata path fails an assertion in the constructor, which is caught as RuntimeException.
TEST(ResourceManager, EmptyGxdataPathFailsTheAssertion)
{
   Settings settings;
   settings.SetValue(settingGxdataPath, "");
   try
   {
      ResourceManager manager(settings);
      ADD_FAILURE() << "no exception";
   }
   catch (const RuntimeException& ex)
   {
      EXPECT_NE(std::string::npos, std::string(ex.what()).find("assertion failed (!m_gxdataPath.empty())"));
   }
}

TEST(ResourceManager, Placeholders)
{
   TempFolder game;
   TempFolder gxdata;
   game.WriteFile("data/CNV.ARK", "conversations");
   gxdata.WriteFile("keymap.cfg", "keys");

   ResourceManager manager(MakeSettings(game.Path(), gxdata.Path()));
   // %uw-path% stands for the game folder with its trailing separator, so a following slash is
   // optional; %gxdata% does the same for the gxdata folder, and full paths under either folder
   // are served too.
   EXPECT_EQ("conversations", ReadAll(manager.GetResourceFileWithPlaceholders("%uw-path%/data/cnv.ark")));
   EXPECT_EQ("conversations", ReadAll(manager.GetResourceFileWithPlaceholders("%uw-path%data/cnv.ark")));
   EXPECT_EQ("keys", ReadAll(manager.GetResourceFileWithPlaceholders("%gxdata%/keymap.cfg")));
   EXPECT_EQ("keys", ReadAll(manager.GetResourceFileWithPlaceholders(gxdata.Path() + "keymap.cfg")));
   EXPECT_EQ("conversations", ReadAll(manager.GetResourceFileWithPlaceholders(game.Path() + "data/cnv.ark")));

   // A missing file under a full path throws, naming the path as given with error number 2, and a
   // missing one behind a placeholder also throws.
   try
   {
      manager.GetResourceFileWithPlaceholders(game.Path() + "nothing.txt");
      ADD_FAILURE() << "no exception";
   }
   catch (const FileSystemException& ex)
   {
      EXPECT_STREQ("couldn't find file for filename with placeholders", ex.what());
      EXPECT_EQ(game.Path() + "nothing.txt", ex.FileName());
      EXPECT_EQ(2, ex.ErrorNumber());
   }
   EXPECT_THROW(manager.GetResourceFileWithPlaceholders("%uw-path%/missing.dat"), FileSystemException);

   // Every occurrence is replaced, including one at the very end of the text.
   std::string text = "%gxdata%a;%uw-path%b;%gxdata%";
   manager.ReplacePlaceholders(text);
   EXPECT_EQ(gxdata.Path() + "a;" + game.Path() + "b;" + gxdata.Path(), text);
}

// Init scans the folder now in the settings and drops what the earlier scan found, so the first
// folder's archive no longer serves data/lev.ark.
TEST(ResourceManager, InitScansTheNewFolderOnly)
{
   TempFolder first;
   TempFolder second;
   ASSERT_TRUE(MakeZip({ "uw.exe", "data/lev.ark" }).WriteTo(first.Path() + "uw1.zip"));
   second.WriteFile("uw2.exe", "x");

   Settings settings = MakeSettings(first.Path());
   ResourceManager manager(settings);
   EXPECT_TRUE(manager.IsFileAvailable("data/lev.ark"));

   settings.SetValue(settingUnderworldPath, second.Path());
   manager.Init(settings);
   EXPECT_THROW(manager.GetResourceFile(0, "data/lev.ark"), FileSystemException);
   EXPECT_EQ("x", ReadAll(manager.GetResourceFile(0, "UW2.EXE")));
}
