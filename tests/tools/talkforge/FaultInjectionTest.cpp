// The built talkforge meets real failures of the system, made by strace's
// fault injection: a full disk at the first write of a new file, a failing
// rename, a failing flush of the new file and of its folder. Every one ends
// with status 1 and one line naming the file and the system's reason, the
// game's files byte for byte as they were and no new file left beside them.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <cerrno>
#include <cstring>

using namespace TalkforgeTest;

namespace
{
   const char* const c_stringEdit = "Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.";

   /// the sample game in a folder of its own, with a strings text and Mira's
   /// conversation edited, ready to import; an earlier edit of each, to
   /// import before
   struct EditedGame
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string data = game + "/data";

      EditedGame()
      {
         std::string stringsText = folder.Path() + "exported.txt";
         Talkforge::Commands::ExportStrings(game, stringsText);
         std::string strings = ReadText(stringsText);
         size_t greeting = strings.find(c_stringEdit);
         for (const char* edit : { "Welcome, stranger.", "Welcome back, stranger." })
         {
            WriteText(Text(false, edit == std::string("Welcome, stranger.")),
               std::string(strings).replace(greeting, std::strlen(c_stringEdit), edit));
         }

         std::string convText = folder.Path() + "exported.asm";
         Talkforge::Commands::ExportConv(game, 1, convText);
         std::string conv = ReadText(convText);
         size_t block = conv.find(".block 0x0e01");
         for (const char* text : { "Why is it so dark?", "Why are there so many moths?" })
         {
            WriteText(Text(true, text == std::string("Why is it so dark?")),
               std::string(conv).replace(block, 13, std::string(".block 0x0e01\n.string s_new ") + text));
         }
      }

      std::string Text(bool conv, bool earlier) const
      {
         return folder.Path() + (earlier ? "earlier" : "edited") + (conv ? ".asm" : ".txt");
      }

      std::vector<std::string> Import(bool conv, bool earlier = false) const
      {
         if (conv)
            return { "conv", "import", game, "1", Text(conv, earlier) };
         return { "strings", "import", game, Text(conv, earlier) };
      }
   };

   /// runs talkforge under strace with the fault injected; with a file, only
   /// into the calls that reach it (a sanitizer build writes on its own before
   /// the program does)
   TestSupport::ProgramResult RunInjected(const std::string& injection, const std::string& file,
      const std::vector<std::string>& arguments)
   {
      // the leak check at the end of a sanitizer build attaches to the
      // program's threads, which a traced program does not allow
      std::vector<std::string> command = { "-f", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0" };
      if (!file.empty())
         command.insert(command.end(), { "-P", file, "-e", "trace=" + injection.substr(0, injection.find(':')) });
      command.insert(command.end(), { "-e", "inject=" + injection, TALKFORGE_PROGRAM });
      command.insert(command.end(), arguments.begin(), arguments.end());
      return TestSupport::RunProgram(STRACE_PROGRAM, command);
   }

   struct Case
   {
      const char* name;
      bool conv;                ///< conv import, else strings import
      bool again;               ///< an import before made the backups
      const char* injection;    ///< strace's -e inject=...
      const char* only;         ///< below data/: the file whose calls alone fail; none: every call
      int error;
      std::string file;         ///< the file named, below data/
      std::string message;      ///< what is said of it, before the reason
      std::string after;        ///< what follows the reason
   };
}

TEST(TalkforgeFaults, EveryFailureLeavesTheGameFilesAsTheyWere)
{
   // the first write of the new strings.pak
   const char* const enospc = "write:error=ENOSPC:when=1";
   const char* const newStrings = "strings.pak.talkforge-new";
   const char* const every = "";
   const char* const renameEio = "rename,renameat,renameat2:error=EIO";
   const char* const fsyncEio = "fsync,fdatasync:error=EIO";
   const char* const changed = "; no file was changed";
   const Case cases[] =
   {
      { "strings: full disk", false, false, enospc, newStrings, ENOSPC, "strings.pak.talkforge-new", "cannot write", "" },
      { "conv: full disk", true, false, enospc, newStrings, ENOSPC, "strings.pak.talkforge-new", "cannot write", "" },
      { "strings: flush", false, false, fsyncEio, every, EIO, "strings.pak.talkforge-new", "cannot flush to the disk", "" },
      { "conv: flush", true, false, fsyncEio, every, EIO, "strings.pak.talkforge-new", "cannot flush to the disk", "" },
      // the first import's first rename is the backup's
      { "strings: rename", false, false, renameEio, every, EIO, "strings.pak.bak", "cannot replace", "" },
      { "conv: rename", true, false, renameEio, every, EIO, "strings.pak.bak", "cannot replace", "" },
      { "strings again: rename", false, true, renameEio, every, EIO, "strings.pak", "cannot replace", changed },
      { "conv again: rename", true, true, renameEio, every, EIO, "strings.pak", "cannot replace", changed },
      // the folder's flush after strings.pak's rename: the second flush of a
      // strings import, the third of a conv import; the old bytes go back
      { "strings again: folder flush", false, true, "fsync:error=EIO:when=2", every, EIO, "strings.pak",
         "replaced, but its folder cannot be flushed to the disk", changed },
      { "conv again: folder flush", true, true, "fsync:error=EIO:when=3", every, EIO, "strings.pak",
         "replaced, but its folder cannot be flushed to the disk", changed },
   };

   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      EditedGame game;
      std::vector<std::string> arguments = game.Import(c.conv);
      if (c.again)
      {
         TestSupport::ProgramResult first = TestSupport::RunProgram(TALKFORGE_PROGRAM, game.Import(c.conv, true));
         ASSERT_EQ(0, first.m_status) << first.m_errors;
      }
      const DataFolder before(game.data);

      TestSupport::ProgramResult run =
         RunInjected(c.injection, *c.only == '\0' ? std::string() : game.data + "/" + c.only, arguments);
      EXPECT_EQ(1, run.m_status);
      EXPECT_EQ("", run.m_output);
      EXPECT_EQ("talkforge: " + game.data + "/" + c.file + ": " + c.message + " (" + std::strerror(c.error) + ")" +
         c.after + "\n", run.m_errors);
      EXPECT_TRUE(before == DataFolder(game.data)) << "the game's files changed";
   }
}

TEST(TalkforgeFaults, ACompileWhoseNamesFileFailsLeavesTheArchiveAsItWas)
{
   // a source with names of its own: the compile writes the archive and,
   // after it, the names file
   auto namedSource = [](const EditedGame& game)
   {
      std::string source = game.folder.Path() + "named.c";
      Talkforge::Commands::DecompileConv(game.game, 1, source);
      std::string text = ReadText(source);
      text.replace(text.find("void start()"), 12, "void greet()");
      text.replace(text.find("   start();"), 11, "   greet();");
      WriteText(source, text);
      return source;
   };

   // the names file cannot be written, or it cannot be renamed after the
   // archive's rename went through: the archive gets its bytes back
   for (const char* injection : { "write:error=ENOSPC", "rename:error=EIO" })
   {
      SCOPED_TRACE(injection);
      EditedGame game;
      std::string source = namedSource(game);
      std::vector<Uint8> archive = ReadBytes(game.data + "/cnv.ark");
      TestSupport::ProgramResult run = RunInjected(injection, game.data + "/cnv.names.talkforge-new",
         { "conv", "compile", game.game, "1", source });
      EXPECT_EQ(1, run.m_status);
      EXPECT_EQ(0u, run.m_errors.find("talkforge: " + game.data + "/cnv.names")) << run.m_errors;
      EXPECT_EQ(archive, ReadBytes(game.data + "/cnv.ark"));
      EXPECT_FALSE(std::filesystem::exists(game.data + "/cnv.names"));
      // the backup that the first change makes holds the archive as it was
      if (std::filesystem::exists(game.data + "/cnv.ark.bak"))
      {
         EXPECT_EQ(archive, ReadBytes(game.data + "/cnv.ark.bak"));
      }

      // without a fault both go in
      run = TestSupport::RunProgram(TALKFORGE_PROGRAM, { "conv", "compile", game.game, "1", source });
      EXPECT_EQ(0, run.m_status) << run.m_errors;
      EXPECT_NE(std::string::npos, ReadText(game.data + "/cnv.names").find("function 029c greet"));
   }
}

TEST(TalkforgeFaults, ATranslationImportThatFailsLeavesTheStringsAsTheyWere)
{
   const char* const newStrings = "strings.pak.talkforge-new";
   struct Fault { const char* injection; const char* only; int error; const char* file; const char* message; };
   const Fault faults[] =
   {
      { "write:error=ENOSPC:when=1", newStrings, ENOSPC, "strings.pak.talkforge-new", "cannot write" },
      { "fsync,fdatasync:error=EIO", "", EIO, "strings.pak.talkforge-new", "cannot flush to the disk" },
      // the first import's first rename is the backup's
      { "rename,renameat,renameat2:error=EIO", "", EIO, "strings.pak.bak", "cannot replace" },
   };
   for (const Fault& fault : faults)
   {
      SCOPED_TRACE(fault.injection);
      EditedGame game;
      std::string pot = game.folder.Path() + "game.pot";
      Talkforge::Commands::ExportStringsPo(game.game, pot);
      std::string po = ReadText(pot);
      const std::string untranslated = std::string("msgid \"") + c_stringEdit + "\"\nmsgstr \"\"";
      size_t greeting = po.find(untranslated);
      ASSERT_NE(std::string::npos, greeting);
      po.replace(greeting, untranslated.size(), std::string("msgid \"") + c_stringEdit + "\"\n"
         "msgstr \"Willkommen, Fremder.\"");
      std::string translation = game.folder.WriteFile("de.po", po);
      const DataFolder before(game.data);

      TestSupport::ProgramResult run = RunInjected(fault.injection,
         *fault.only == '\0' ? std::string() : game.data + "/" + fault.only,
         { "strings", "import-po", game.game, translation });
      EXPECT_EQ(1, run.m_status);
      EXPECT_EQ("", run.m_output);
      EXPECT_EQ("talkforge: " + game.data + "/" + fault.file + ": " + fault.message + " (" +
         std::strerror(fault.error) + ")\n", run.m_errors);
      EXPECT_TRUE(before == DataFolder(game.data)) << "the game's files changed";

      // without a fault it goes in
      run = TestSupport::RunProgram(TALKFORGE_PROGRAM, { "strings", "import-po", game.game, translation });
      EXPECT_EQ(0, run.m_status) << run.m_errors;
      EXPECT_NE(std::string::npos, run.m_output.find("1 translated messages")) << run.m_output;
   }
}
