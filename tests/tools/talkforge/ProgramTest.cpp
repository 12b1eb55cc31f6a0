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
   struct ProgramRun
   {
      std::string output;
      std::string errors;
      int status = -1;
   };

   /// runs talkforge with the arguments (quoted for the shell) and optional standard input
   ProgramRun RunTalkforge(const TestSupport::TempFolder& folder, const std::string& arguments, const std::string& input = "")
   {
      std::string inputPath = folder.Path() + "stdin.txt";
      std::string errorPath = folder.Path() + "stderr.txt";
      std::string statusPath = folder.Path() + "status.txt";
      WriteText(inputPath, input);
      ProgramRun run;
      run.output = RunCommand(std::string(TALKFORGE_PROGRAM) + " " + arguments + " < '" + inputPath + "' 2> '" +
         errorPath + "'; echo $? > '" + statusPath + "'");
      run.errors = ReadText(errorPath);
      run.status = std::stoi(ReadText(statusPath));
      return run;
   }

   std::string Upper(std::string text)
   {
      for (char& ch : text)
         ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return text;
   }
}

TEST(TalkforgeProgram, WrongArgumentsPrintTheUsageAndExit2)
{
   TestSupport::TempFolder folder;
   for (const char* arguments : { "", "conv", "conv export g", "conv export g x1 f", "strings export g f extra" })
   {
      ProgramRun run = RunTalkforge(folder, arguments);
      EXPECT_EQ(2, run.status) << arguments;
      EXPECT_EQ("", run.output);
      EXPECT_EQ(0u, run.errors.find("usage: talkforge strings export GAME FILE")) << run.errors;
   }
}

TEST(TalkforgeProgram, StandardInputAndOutputStandForDash)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string file = folder.Path() + "tobb.asm";
   Talkforge::Commands::ExportConv(game, 2, file);

   ProgramRun exported = RunTalkforge(folder, "conv export '" + game + "' 0x0002 -");
   EXPECT_EQ(0, exported.status);
   EXPECT_EQ(ReadText(file), exported.output);
   EXPECT_EQ("", exported.errors);

   ProgramRun imported = RunTalkforge(folder, "conv import '" + game + "' 2 -", exported.output);
   EXPECT_EQ(0, imported.status) << imported.errors;
   EXPECT_EQ(0u, imported.output.find("slot 2 (0x0002) assembled (")) << imported.output;

   ProgramRun strings = RunTalkforge(folder, "strings export '" + game + "' -");
   EXPECT_EQ(0, strings.status);
   EXPECT_NE(std::string::npos, strings.output.find("@block 0e02\nHmph. Mind the spores, they stick to boots.\n"));
}

TEST(TalkforgeProgram, AFailureIsOneLineOnStandardErrorAndExit1)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);

   ProgramRun run = RunTalkforge(folder, "conv import '" + game + "' 1 -", "   PUSHI\n");
   EXPECT_EQ(1, run.status);
   EXPECT_EQ("", run.output);
   EXPECT_EQ("talkforge: standard input:1:9: missing operand for PUSHI\n", run.errors);

   run = RunTalkforge(folder, "strings import '" + game + "' '" + folder.Path() + "missing.txt'");
   EXPECT_EQ(1, run.status);
   EXPECT_EQ("talkforge: " + folder.Path() + "missing.txt: cannot read (No such file or directory)\n", run.errors);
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
