/*
 * Tests of loading and rewriting the name-and-value config text, first through SDL memory streams
 * and then through files in a temporary folder. The memory cases feed text in with
 * SDL_RWFromConstMem, so parsing and rewriting are checked without touching the disk. The file
 * cases check each thrown FileSystemException's message, file name and error number. They also
 * check that a failed rewrite leaves the old file as it was and removes the ".grottix-new" file
 * that is written beside the target first.
 */
#include "base/ConfigFile.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Base;
using TestSupport::TempFolder;

namespace
{
   // The ConfigFile is local, so each call parses into an empty map and earlier cases cannot leak
   // into later ones.
   ConfigFile::ValueMap LoadText(const std::string& text)
   {
      File file(MakeRWopsPtr(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))));
      ConfigFile configFile;
      configFile.Load(file);
      return configFile.GetValueMap();
   }

   // Binary mode keeps "\r\n" as written, so the rewritten line endings are compared byte for
   // byte.
   std::string ReadText(const std::string& path)
   {
      std::ifstream stream(path, std::ios::binary);
      std::stringstream text;
      text << stream.rdbuf();
      return text.str();
   }
}

TEST(ConfigFile, LoadLines)
{
   using Map = ConfigFile::ValueMap;
   struct Case { const char* text; Map values; };
   // As these cases show, the first word is the name and the rest of the line up to "#" is the
   // value, trimmed. A name with no value adds nothing to the map, and lines that begin with "#"
   // or ";" are comments.
   const Case cases[] =
   {
      { "  uw1-path   c:\\games\\uw1  # comment\n", { { "uw1-path", "c:\\games\\uw1" } } },
      { "fullscreen\n", {} },
      { "fullscreen\ttrue\r\n", { { "fullscreen", "true" } } },
      { "# only\n; comments\n\n   \n", {} },
      { "a 1\na 2\n", { { "a", "2" } } },                    // the later value wins
      { "name   value with spaces\n", { { "name", "value with spaces" } } },
      { "a\t\t b\n", { { "a", "b" } } },
      { "x #y z\n", {} },                                   // the comment takes the value away
      { "lastword", {} },
      { "key value", { { "key", "value" } } },              // no line feed at the end
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.values, LoadText(c.text)) << c.text;
}

TEST(ConfigFile, RewriteKeepsCommentsAndLayout)
{
   struct Case { const char* oldText; ConfigFile::ValueMap values; const char* newText; };
   // Rewritten lines always end in "\r\n" and lose their indentation, with one space between name
   // and value. A trailing comment moves onto its own line above the entry, and a lone name stays
   // as it is.
   const Case cases[] =
   {
      { "smooth-ui false #fast\n", { { "smooth-ui", "true" } }, "#fast\r\nsmooth-ui true\r\n" },
      { "fullscreen\n", { { "fullscreen", "true" } }, "fullscreen\r\n" },
      { "   # indented comment\n\n", {}, "# indented comment\r\n\r\n" },
      { "a\tb   \n", {}, "a b\r\n" },                     // the value read is kept
      { "  ; semicolon\r\nuw1-path  x\r\n", { { "uw1-path", "y" } }, "; semicolon\r\nuw1-path y\r\n" },
      { "word#note\n", {}, "#note\r\nword\r\n" },
   };
   for (const Case& c : cases)
   {
      File oldFile(MakeRWopsPtr(SDL_RWFromConstMem(c.oldText, static_cast<int>(std::strlen(c.oldText)))));
      // The buffer starts zeroed and the stream is given one byte less than its size, so its last
      // byte stays 0 and EXPECT_STREQ can read it as a C string.
      char buffer[256] = {};
      File newFile(MakeRWopsPtr(SDL_RWFromMem(buffer, sizeof(buffer) - 1)));

      ConfigFile configFile;
      // The map is set instead of loaded, so the "a\tb" case shows that a name missing from the
      // map keeps the value read from the old text.
      configFile.GetValueMap() = c.values;
      configFile.Rewrite(oldFile, newFile);
      EXPECT_STREQ(c.newText, buffer) << c.oldText;
   }
}

TEST(ConfigFile, ARewriteIntoAStreamTooSmallIsAnError)
{
   // every line of a name takes the value the file ends with, so the
   // rewritten text can be far longer than the old one
   const std::string oldText = "b x\nb x\nb " + std::string(40, 'v') + "\n";
   const std::string newLine = "b " + std::string(40, 'v') + "\r\n";
   const std::string newText = newLine + newLine + newLine;

   ConfigFile configFile;
   File loaded(MakeRWopsPtr(SDL_RWFromConstMem(oldText.data(), static_cast<int>(oldText.size()))));
   configFile.Load(loaded);

   // Each rewritten line is "b " plus 40 letters plus "\r\n", 44 bytes, so three lines make 132
   // bytes. A stream one byte short takes only 131, and the exception reports both counts, while
   // exactly 132 succeeds.
   struct Case { size_t room; const char* message; };
   const Case cases[] =
   {
      { newText.size() - 1, "could not rewrite config file: the stream took 131 of 132 bytes" },
      { newText.size(), nullptr },
   };
   for (const Case& c : cases)
   {
      File oldFile(MakeRWopsPtr(SDL_RWFromConstMem(oldText.data(), static_cast<int>(oldText.size()))));
      std::string buffer(c.room, '\0');
      // A memory stream over a fixed buffer cannot grow, so a stream that is too small gives a
      // short write instead of a larger buffer.
      File newFile(MakeRWopsPtr(SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()))));
      try
      {
         configFile.Rewrite(oldFile, newFile);
         EXPECT_EQ(nullptr, c.message) << "no exception";
         EXPECT_EQ(newText, buffer);
      }
      catch (const FileSystemException& ex)
      {
         ASSERT_NE(nullptr, c.message) << ex.what();
         EXPECT_STREQ(c.message, ex.what());
      }
   }
}

TEST(ConfigFile, RewriteFilesAndTheirErrors)
{
   TempFolder temp;
   std::string oldPath = temp.WriteFile("old.cfg", "audio-enabled  no\n");
   std::string newPath = temp.Path() + "new.cfg";

   ConfigFile configFile;
   configFile.Load(oldPath);
   EXPECT_EQ("no", configFile.GetValueMap()["audio-enabled"]);
   configFile.GetValueMap()["audio-enabled"] = "yes";
   // The new file has a different path from the old one, so only the rewritten text is found
   // there.
   configFile.Rewrite(oldPath, newPath);
   EXPECT_EQ("audio-enabled yes\r\n", ReadText(newPath));

   ConfigFile emptyFile;
   emptyFile.Load(temp.WriteFile("empty.cfg", std::string()));
   EXPECT_TRUE(emptyFile.GetValueMap().empty());

   struct Case { std::string oldName; std::string newName; const char* message; std::string fileName; };
   // A missing old file is reported under its own name. A missing folder is reported under the
   // ".grottix-new" name beside the target, because the new text is written there before it
   // replaces anything.
   const Case cases[] =
   {
      { temp.Path() + "missing.cfg", newPath, "could not open config file", temp.Path() + "missing.cfg" },
      { oldPath, temp.Path() + "no/such/folder.cfg",
         "could not rewrite config file: cannot write (No such file or directory)",
         temp.Path() + "no/such/folder.cfg.grottix-new" },
   };
   for (const Case& c : cases)
   {
      try
      {
         configFile.Rewrite(c.oldName, c.newName);
         ADD_FAILURE() << "no exception for " << c.message;
      }
      catch (const FileSystemException& ex)
      {
         EXPECT_STREQ(c.message, ex.what());
         EXPECT_EQ(c.fileName, ex.FileName());
         // Both failures are ENOENT, which is 2 on Linux, where these tests run.
         EXPECT_EQ(2, ex.ErrorNumber());
      }
   }
}

TEST(ConfigFile, ARewriteThatFailsLeavesTheOldFileWhole)
{
   TempFolder temp;
   std::string path = temp.WriteFile("grottix.cfg", "# settings\naudio-enabled no\n");
   // the new file lands on a device that takes no byte, as a full disk
   std::filesystem::create_symlink("/dev/full", path + ".grottix-new");

   ConfigFile configFile;
   configFile.Load(path);
   configFile.GetValueMap()["audio-enabled"] = "yes";
   try
   {
      // Old and new path are the same here, the usual save over the file that was loaded.
      configFile.Rewrite(path, path);
      ADD_FAILURE() << "no exception";
   }
   catch (const FileSystemException& ex)
   {
      EXPECT_STREQ("could not rewrite config file: cannot write (No space left on device)", ex.what());
      EXPECT_EQ(path + ".grottix-new", ex.FileName());
      EXPECT_EQ(ENOSPC, ex.ErrorNumber());
   }
   // After the failed write, the old text is still in place and the temporary name, which was a
   // link to /dev/full, is gone.
   EXPECT_EQ("# settings\naudio-enabled no\n", ReadText(path));
   EXPECT_FALSE(std::filesystem::exists(path + ".grottix-new"));
}
