/*
 * Checks the settings store through its public calls: defaults after construction, reading a
 * stored text back as bool or int, the typed SetValue overloads, the mapping between keys and
 * config-file names, and loading and saving a config file. Each test builds its own Settings, and
 * the file tests write their input into a TempFolder, except the missing-file case, which names a
 * path meant not to exist.
 */
#include "base/Settings.hpp"
#include "base/Exception.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Base;
using TestSupport::TempFolder;

namespace
{
   std::string ReadText(const std::string& path)
   {
      // Opened in binary mode so the CRLF line ends that Save writes reach the comparison
      // unchanged.
      std::ifstream stream(path, std::ios::binary);
      std::stringstream text;
      text << stream.rdbuf();
      return text.str();
   }
}

TEST(Settings, DefaultsAfterConstruction)
{
   Settings settings;
   EXPECT_EQ(gameUw1, settings.GetGameType());

   struct Case { SettingsKey key; const char* value; };
   const Case cases[] =
   {
      { settingUnderworldPath, "" },
      { settingGxdataPath, "./data/" },
      { settingSavegameFolder, "./savegames/" },
      { settingFullscreen, "false" },
      { settingCutsceneNarration, "sound" },
      { settingWin32MidiDevice, "-1" },
      { settingGamePrefix, "" },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.value, settings.GetString(c.key)) << c.key;
   // The default text "-1" also parses as a negative int.
   EXPECT_EQ(-1, settings.GetInt(settingWin32MidiDevice));
}

TEST(Settings, GetBoolAndGetInt)
{
   struct Case { const char* value; bool asBool; int asInt; };
   // As the cases show, GetBool is true for "yes" and "true" in any case and for "1", but not for
   // "on"; GetInt reads a leading number, skipping leading blanks and stopping at the first
   // non-digit, and gives 0 when there is none.
   const Case cases[] =
   {
      { "Yes", true, 0 },
      { "on", false, 0 },
      { "TRUE", true, 0 },
      { "1", true, 1 },
      { "0", false, 0 },
      { "12abc", false, 12 },
      { " 7", false, 7 },
      { "-42", false, -42 },
      { "", false, 0 },
   };
   for (const Case& c : cases)
   {
      // A fresh store for each case, so no value from an earlier case remains.
      Settings settings;
      // The value is passed as std::string so the text overload is the one taken.
      settings.SetValue(settingSmoothUI, std::string(c.value));
      EXPECT_EQ(c.asBool, settings.GetBool(settingSmoothUI)) << c.value;
      EXPECT_EQ(c.asInt, settings.GetInt(settingSmoothUI)) << c.value;
   }

   Settings settings;
   // settingAudioEnabled starts empty, which reads as 0, false and an empty string.
   EXPECT_EQ(0, settings.GetInt(settingAudioEnabled));
   EXPECT_FALSE(settings.GetBool(settingAudioEnabled));
   EXPECT_EQ("", settings.GetString(settingAudioEnabled));
}

TEST(Settings, SetValueOverloads)
{
   Settings settings;
   settings.SetValue(settingUw1Path, "c:/games/uw1/"); // a literal stays text, not bool
   EXPECT_EQ("c:/games/uw1/", settings.GetString(settingUw1Path));
   settings.SetValue(settingFullscreen, true);
   EXPECT_EQ("true", settings.GetString(settingFullscreen));
   settings.SetValue(settingFullscreen, false);
   EXPECT_EQ("false", settings.GetString(settingFullscreen));
   settings.SetValue(settingWin32MidiDevice, 3);
   EXPECT_EQ("3", settings.GetString(settingWin32MidiDevice));

   settings.SetGameType(gameUw2);
   EXPECT_EQ(gameUw2, settings.GetGameType());
}

TEST(Settings, KeyNamesAreThoseOfTheConfigFile)
{
   SettingsKey key = settingUnderworldPath;
   // FindKeyByName writes the found key into its out parameter; the initial value only gives it
   // something to overwrite.
   EXPECT_TRUE(Settings::FindKeyByName("win32-midi-device", key));
   EXPECT_EQ(settingWin32MidiDevice, key);
   EXPECT_FALSE(Settings::FindKeyByName("Fullscreen", key)); // case-sensitive
   // settingGamePrefix has no config-file name, so no line of a loaded file can set it.
   EXPECT_EQ(nullptr, Settings::GetKeyName(settingGamePrefix));
   EXPECT_STREQ("enable-grottix-features", Settings::GetKeyName(settingEnableGrottixFeatures));
}

TEST(Settings, LoadFillsTheStore)
{
   TempFolder temp;
   // The input mixes CRLF and LF ends, a whole-line comment, leading blanks, tab and multi-space
   // separators, and a trailing comment.
   std::string path = temp.WriteFile("grottix.cfg",
      "# grottix configuration\r\n"
      "  uw1-path   c:\\games\\uw1  # the first game\r\n"
      "fullscreen\ttrue\n"
      "fullscreen\n"
      "smooth-ui false\n");

   Settings settings;
   settings.Load(path);
   // Blanks before the trailing comment are trimmed, and the backslashes stay as written.
   EXPECT_EQ("c:\\games\\uw1", settings.GetString(settingUw1Path));
   // The later line "fullscreen" with no value leaves the earlier true in place.
   EXPECT_TRUE(settings.GetBool(settingFullscreen));
   EXPECT_EQ("false", settings.GetString(settingSmoothUI));
   // Keys the file doesn't mention keep their defaults.
   EXPECT_EQ("sound", settings.GetString(settingCutsceneNarration));
}

TEST(Settings, LoadWithAnUnknownNameFailsTheAssertion)
{
   TempFolder temp;
   std::string path = temp.WriteFile("grottix.cfg", "no-such-option 1\n");

   Settings settings;
   // Output written during the failing load is captured here and dropped at the end of the test.
   testing::internal::CaptureStdout();
   try
   {
      settings.Load(path);
      ADD_FAILURE() << "no exception";
   }
   catch (const RuntimeException& ex)
   {
      // Only the assertion text and the offending name are checked, not the whole message.
      EXPECT_NE(std::string::npos, std::string(ex.what()).find("): assertion failed (false): "));
      EXPECT_NE(std::string::npos, std::string(ex.what()).find("no-such-option"));
   }
   testing::internal::GetCapturedStdout();
}

TEST(Settings, LoadOfAMissingFileThrows)
{
   Settings settings;
   try
   {
      settings.Load("/nonexistent-folder-of-grottix/grottix.cfg");
      ADD_FAILURE() << "no exception";
   }
   catch (const FileSystemException& ex)
   {
      EXPECT_STREQ("could not open config file", ex.what());
      EXPECT_EQ("/nonexistent-folder-of-grottix/grottix.cfg", ex.FileName());
      // 2 is ENOENT, the errno for a file that doesn't exist.
      EXPECT_EQ(2, ex.ErrorNumber());
   }
}

TEST(Settings, SaveRewritesWithCurrentValues)
{
   TempFolder temp;
   // The old file serves as template: its lines and comments give the layout and the set of keys
   // of the new one.
   std::string oldPath = temp.WriteFile("old.cfg",
      "; options\n"
      "smooth-ui false #fast\n"
      "uw2-path\t/games/uw2/\n");
   std::string newPath = temp.Path() + "new.cfg";

   Settings settings;
   settings.SetValue(settingSmoothUI, true);
   settings.SetValue(settingUw2Path, "/elsewhere/uw2/");
   settings.SetValue(settingAudioEnabled, true); // not in the old file: not added
   settings.Save(newPath, oldPath);

   // Save writes CRLF line ends and a single space between name and value, keeps a whole-line
   // comment as it stood, and puts a trailing comment on its own line before its setting.
   EXPECT_EQ("; options\r\n#fast\r\nsmooth-ui true\r\nuw2-path /elsewhere/uw2/\r\n", ReadText(newPath));

   // saving onto the old file itself keeps its content
   settings.SetValue(settingSmoothUI, false);
   // Target and template are the same path here, so the old content must be read before the file
   // is rewritten.
   settings.Save(oldPath, oldPath);
   EXPECT_EQ("; options\r\n#fast\r\nsmooth-ui false\r\nuw2-path /elsewhere/uw2/\r\n", ReadText(oldPath));
}
