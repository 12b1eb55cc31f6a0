// The built program: exit status, standard input and output, one line on
// standard error for a failure; game folders with upper-case names.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

using namespace TalkforgeTest;

namespace
{
   // status stays -1 until the echoed exit status has been read back.
   struct ProgramRun
   {
      std::string output;
      std::string errors;
      int status = -1;
   };

   /// runs talkforge with the arguments (quoted for the shell) and optional standard input
   ProgramRun RunTalkforge(const TestSupport::TempFolder& folder, const std::string& arguments, const std::string& input = "")
   {
      // Standard input always comes from a file, empty by default, so the program never waits on a
      // terminal. Standard error and $? go to files of their own, so the returned output holds
      // standard output alone. The arguments are pasted in as they are, which is why callers put
      // paths in single quotes.
      std::string inputPath = folder.Path() + "stdin.txt";
      std::string errorPath = folder.Path() + "stderr.txt";
      std::string statusPath = folder.Path() + "status.txt";
      WriteText(inputPath, input);
      ProgramRun run;
      run.output = RunCommand(std::string(TALKFORGE_PROGRAM) + " " + arguments + " < '" + inputPath + "' 2> '" +
         errorPath + "'; echo $? > '" + statusPath + "'");
      run.errors = ReadText(errorPath);
      // The status file holds the echoed $?, for example "2\n", which gives 2.
      run.status = std::stoi(ReadText(statusPath));
      return run;
   }

   std::string Upper(std::string text)
   {
      // Each char is cast to unsigned char first, since std::toupper is undefined for negative
      // values other than EOF.
      for (char& ch : text)
         ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return text;
   }
}

TEST(TalkforgeProgram, WrongArgumentsSayWhatIsWrongPrintTheUsageAndExit2)
{
   TestSupport::TempFolder folder;
   struct Case { const char* arguments; const char* wrong; };
   const Case cases[] =
   {
      { "", "no command given" },
      { "conv", "unknown command \"conv\"" },
      { "conv export g", "conv export takes GAME SLOT FILE; 1 of 3 given" },
      { "conv export g x1 f", "SLOT \"x1\" is no number from 0 to 65535 (decimal or 0x hexadecimal)" },
      { "strings export g f extra", "strings export takes GAME FILE; 3 of 2 given" },
      { "strings export --forse g f", "unknown option \"--forse\"" },
   };
   for (const Case& c : cases)
   {
      ProgramRun run = RunTalkforge(folder, c.arguments);
      EXPECT_EQ(2, run.status) << c.arguments;
      EXPECT_EQ("", run.output);
      // Only the error line and the first usage line are fixed. The text is cut where the usage's
      // "     every string block" part starts; if that marker is missing, find gives npos and
      // substr keeps the whole text, so the test fails.
      EXPECT_EQ("talkforge: " + std::string(c.wrong) + "\nusage: talkforge strings export [--force] GAME FILE",
         run.errors.substr(0, run.errors.find("     every string block"))) << run.errors;
   }
}

TEST(TalkforgeProgram, ExportAllMakesTheFoldersItNeeds)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   // A regular file stands where a folder is needed, so creating blocker/texts fails with "Not a
   // directory".
   std::string blocker = folder.WriteFile("a-file", "x");
   struct Case { const char* name; std::string target; int status; std::string errors; };
   const Case cases[] =
   {
      { "folders that do not exist", folder.Path() + "new/deeper/texts", 0, "" },
      { "a file in the way", blocker + "/texts", 1,
         "talkforge: " + blocker + "/texts: couldn't create folder (Not a directory)\n" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      ProgramRun run = RunTalkforge(folder, "conv export-all '" + game + "' '" + c.target + "'");
      EXPECT_EQ(c.status, run.status);
      EXPECT_EQ(c.errors, run.errors);
      if (c.status == 0)
         EXPECT_EQ(8u, FileNames(c.target).size());
      else
         EXPECT_EQ("", run.output);
   }
}

TEST(TalkforgeProgram, HelpPrintsTheUsageOnStandardOutputAndExit0)
{
   TestSupport::TempFolder folder;
   for (const char* arguments : { "--help", "-h", "conv import --help" })
   {
      ProgramRun run = RunTalkforge(folder, arguments);
      EXPECT_EQ(0, run.status) << arguments;
      // The usage must start at offset 0 of standard output, not after other text.
      EXPECT_EQ(0u, run.output.find("usage: talkforge strings export [--force] GAME FILE")) << run.output;
      EXPECT_NE(std::string::npos, run.output.find("talkforge --help | --version\n"));
      // where the writer's names of a source are kept
      EXPECT_NE(std::string::npos, run.output.find("data/cnv.names"));
      EXPECT_EQ("", run.errors);
   }
}

TEST(TalkforgeProgram, StandardInputAndOutputStandForDash)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string file = folder.Path() + "tobb.asm";
   // The library writes slot 2 to a file first. The program's "-" output must match it, with
   // 0x0002 read the same as 2.
   Talkforge::Commands::ExportConv(game, 2, file);

   ProgramRun exported = RunTalkforge(folder, "conv export '" + game + "' 0x0002 -");
   EXPECT_EQ(0, exported.status);
   EXPECT_EQ(ReadText(file), exported.output);
   EXPECT_EQ("", exported.errors);

   // The exported text is fed back through standard input, and the import must report slot 2 as
   // assembled.
   ProgramRun imported = RunTalkforge(folder, "conv import '" + game + "' 2 -", exported.output);
   EXPECT_EQ(0, imported.status) << imported.errors;
   EXPECT_EQ(0u, imported.output.find("slot 2 (0x0002) assembled (")) << imported.output;

   ProgramRun strings = RunTalkforge(folder, "strings export '" + game + "' -");
   EXPECT_EQ(0, strings.status);
   EXPECT_NE(std::string::npos, strings.output.find("@block 0e02\n0: Hmph. Mind the spores, they stick to boots.\n"));
}

TEST(TalkforgeProgram, AFailureIsOneLineOnStandardErrorAndExit1)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);

   ProgramRun run = RunTalkforge(folder, "conv import '" + game + "' 1 -", "   PUSHI\n");
   EXPECT_EQ(1, run.status);
   EXPECT_EQ("", run.output);
   // "   PUSHI" puts PUSHI in columns 4 to 8, so the missing operand is reported at column 9, just
   // after it. The file is named "standard input".
   EXPECT_EQ("talkforge: standard input:1:9: missing operand for PUSHI\n", run.errors);

   run = RunTalkforge(folder, "strings import '" + game + "' '" + folder.Path() + "missing.txt'");
   EXPECT_EQ(1, run.status);
   EXPECT_EQ("talkforge: " + folder.Path() + "missing.txt: cannot read (No such file or directory)\n", run.errors);
}

TEST(TalkforgeProgram, AnExportLeavesAnEditedFileAloneUnlessForced)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   struct Case { const char* name; std::string arguments; std::string edited; std::string message; };
   const std::string strings = folder.Path() + "strings.txt";
   const std::string mira = folder.Path() + "mira.asm";
   const std::string all = folder.Path() + "all";
   // This is the shared middle of export-all's message, which names the first edited file and
   // counts the rest.
   const std::string more = " differ from this export (edited since?); nothing written. ";
   const Case cases[] =
   {
      { "strings export", "strings export '" + game + "' '" + strings + "'", strings,
         strings + ": the file differs from this export (edited since?); nothing written. "
         "Export to another file, or give --force to replace it" },
      { "conv export", "conv export '" + game + "' 1 '" + mira + "'", mira,
         mira + ": the file differs from this export (edited since?); nothing written. "
         "Export to another file, or give --force to replace it" },
      { "conv export-all", "conv export-all '" + game + "' '" + all + "'", all + "/0002.asm",
         all + "/0002.asm and 1 more files" + more + "Export to another folder, or give --force to replace them" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      ProgramRun first = RunTalkforge(folder, c.arguments);
      ASSERT_EQ(0, first.status) << first.errors;
      // This is the text of the first export, kept to check that a refused run leaves the edit in
      // place and a forced run restores the export.
      const std::string exported = ReadText(c.edited);

      // an equal file is fine
      ProgramRun again = RunTalkforge(folder, c.arguments);
      EXPECT_EQ(0, again.status) << again.errors;
      EXPECT_NE(std::string::npos, again.output.find("unchanged")) << again.output;

      // an edited file stays as it is; with export-all, two of them
      WriteText(c.edited, exported + "; my notes\n");
      if (c.edited == all + "/0002.asm")
         WriteText(all + "/0003.asm", ReadText(all + "/0003.asm") + "; more notes\n");
      ProgramRun refused = RunTalkforge(folder, c.arguments);
      EXPECT_EQ(1, refused.status);
      EXPECT_EQ("", refused.output);
      EXPECT_EQ("talkforge: " + c.message + "\n", refused.errors);
      EXPECT_EQ(exported + "; my notes\n", ReadText(c.edited));

      ProgramRun forced = RunTalkforge(folder, c.arguments + " --force");
      EXPECT_EQ(0, forced.status) << forced.errors;
      EXPECT_EQ(exported, ReadText(c.edited));
   }

   // --force belongs to the exports
   ProgramRun wrong = RunTalkforge(folder, "strings import --force '" + game + "' '" + strings + "'");
   // --force on an import is a usage error, so the exit status is 2, not 1.
   EXPECT_EQ(2, wrong.status);
}

TEST(TalkforgeProgram, CheckDoesEveryCheckOfAnImportAndWritesNothing)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   const std::string mira = folder.Path() + "mira.asm";
   const std::string strings = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportConv(game, 1, mira);
   Talkforge::Commands::ExportStrings(game, strings);
   std::string conv = ReadText(mira);
   // std::string::replace changes conv itself and returns it, so added is a copy. 13 is the length
   // of ".block 0x0e01", so the new .string line follows the block line.
   const std::string added = conv.replace(conv.find(".block 0x0e01"), 13, ".block 0x0e01\n.string s_new A new text");
   std::string text = ReadText(strings);
   // 17 is the length of "0: Oh! A new face", the whole replaced entry.
   const std::string changed = text.replace(text.find("0: Oh! A new face"), 17, "0: Oh! An old face");
   std::string broken = added;
   // broken starts from added, so it keeps the new string and differs only in the call: 15 is the
   // length of "CALLI babl_menu".
   broken.replace(broken.find("CALLI babl_menu"), 15, "CALLI 99");

   struct Case { const char* name; std::string arguments; std::string file, text; int status; std::string says; };
   const Case cases[] =
   {
      { "conv import", "conv import --check '" + game + "' 1 '" + mira + "'", mira, added, 0,
         "slot 1 (0x0001) assembled (801 code words, 1 strings to add); checked, nothing written (--check)\n" },
      { "strings import", "strings import '" + game + "' '" + strings + "' --check", strings, changed, 0,
         strings + " checked; " + game + "/data/strings.pak would change, nothing written (--check)\n" },
      { "a conversation that fails a check", "conv import --check '" + game + "' 1 '" + mira + "'", mira, broken, 1,
         "talkforge: " + mira + ":" },
   };
   // These snapshots are taken before any case runs. Comparing the folder's names also catches a
   // backup file or any other new file.
   const std::vector<std::string> names = FileNames(game + "/data");
   const std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");
   const std::vector<Uint8> stringsPak = ReadBytes(game + "/data/strings.pak");
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      WriteText(c.file, c.text);
      ProgramRun run = RunTalkforge(folder, c.arguments);
      EXPECT_EQ(c.status, run.status);
      // find(...) == 0 means the output starts with the expected text. For the failure, only
      // "talkforge: FILE:" is fixed, because the position and wording follow it.
      EXPECT_EQ(0u, (c.status == 0 ? run.output : run.errors).find(c.says)) << run.output << run.errors;
      EXPECT_EQ(names, FileNames(game + "/data"));
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));
      EXPECT_EQ(stringsPak, ReadBytes(game + "/data/strings.pak"));
   }

   // --check belongs to the imports
   EXPECT_EQ(2, RunTalkforge(folder, "strings export --check '" + game + "' -").status);
}

TEST(TalkforgeProgram, UpperCaseGameFilesAreFoundAndReplacedInPlace)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw2);
   std::string upperGame = folder.Path() + "UW2";
   std::filesystem::create_directories(upperGame + "/DATA");
   for (const auto& entry : std::filesystem::recursive_directory_iterator(game))
   {
      if (!entry.is_regular_file())
         continue;
      std::string relative = std::filesystem::relative(entry.path(), game).string();
      // Each relative path is upper-cased, so "data/cnv.ark" is copied to "DATA/CNV.ARK".
      std::filesystem::copy_file(entry.path(), upperGame + "/" + Upper(relative));
   }

   // Mira's conversation into Tobb's slot: the archive changes
   std::string text = folder.Path() + "mira.asm";
   Talkforge::Commands::ExportConv(upperGame + "/", 1, text);
   Talkforge::Commands::ImportConv(upperGame + "/", 2, text);
   // the second game's archive was found and written in its own name
   EXPECT_EQ((std::vector<std::string>{ "BABGLOBS.DAT", "CNV.ARK", "CNV.ARK.bak", "SCD.ARK", "SDC.ARK", "STRINGS.PAK" }),
      FileNames(upperGame + "/DATA"));
}
