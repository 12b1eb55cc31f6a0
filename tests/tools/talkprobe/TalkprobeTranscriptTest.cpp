// End-to-end runs of the talkprobe program: a game folder written by the game
// data kit, a command script on standard input, and the whole output compared
// with the expected transcript kept beside this file (transcripts/<name>.txt,
// the script in transcripts/<name>.in).

#include "tools/talkprobe/TalkprobeGame.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/ZipWriter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace
{
   std::string ReadTextFile(const std::string& path)
   {
      std::ifstream stream(path, std::ios::binary);
      std::ostringstream text;
      text << stream.rdbuf();
      return text.str();
   }

   /// the parts of a transcript that depend on the machine it ran on
   std::string Normalise(std::string output, const std::string& gameFolder)
   {
      for (size_t pos = output.find(gameFolder); pos != std::string::npos; pos = output.find(gameFolder))
         output.replace(pos, gameFolder.size(), "<game>");

      // assertion reports name the source file and line of the check
      static const std::regex c_report(R"([^\s"]+\(\d+\): assertion failed)");
      return std::regex_replace(output, c_report, "<file>(<line>): assertion failed");
   }

   struct TranscriptCase
   {
      const char* name;
      const char* arguments; ///< <game> stands for the game folder
      /// adds damaged or crafted files to the game folder, or nullptr
      void (*addFiles)(const TestSupport::TempFolder& game) = nullptr;
   };

   /// an initial globals file whose one record claims 65535 globals
   void AddGlobalsBeyondTheStack(const TestSupport::TempFolder& game)
   {
      game.WriteFile("data/crafted_babglobs.dat", std::vector<unsigned char>{ 0, 0, 0xff, 0xff });
   }

   /// an accepted archive whose strings.pak claims 1.8 GB of a few bytes
   void AddZipThatClaimsTooMuch(const TestSupport::TempFolder& game)
   {
      GameKit::ZipWriter zip;
      zip.AddMember("uw.exe", "MZ");
      zip.AddMember("data/lev.ark", "levels");
      zip.AddMember("data/strings.pak", std::string(64, 's'), GameKit::ZipWriter::methodDeflated);
      zip.ClaimSize(1800000000);
      zip.WriteTo(game.Path() + "game.zip");
   }

   void PrintTo(const TranscriptCase& c, std::ostream* os)
   {
      *os << c.name;
   }

   class TalkprobeTranscriptTest : public testing::TestWithParam<TranscriptCase>
   {
   };

   TEST_P(TalkprobeTranscriptTest, MatchesTheExpectedTranscript)
   {
      const TranscriptCase& c = GetParam();
      const std::string transcripts = TALKPROBE_TRANSCRIPTS;

      TestSupport::TempFolder game;
      GameKit::GameFolderWriter::Write(TalkprobeTest::MakeDebuggerGame(), game.Path());
      if (c.addFiles != nullptr)
         c.addFiles(game);

      // started from another, empty working folder
      TestSupport::TempFolder work;
      std::string output = work.Path() + "output.txt";

      // the folder without its trailing separator
      std::string folder = game.Path().substr(0, game.Path().size() - 1);
      std::string arguments = c.arguments;
      for (size_t pos = arguments.find("<game>"); pos != std::string::npos; pos = arguments.find("<game>"))
         arguments.replace(pos, 6, folder);

      std::string command = "cd '" + work.Path() + "' && '" + TALKPROBE_PROGRAM + "' " + arguments +
         " < '" + transcripts + "/" + c.name + ".in' > '" + output + "'";
      int status = std::system(command.c_str());
      EXPECT_EQ(0, status) << command;

      std::string expected = ReadTextFile(transcripts + "/" + c.name + ".txt");
      std::string actual = Normalise(ReadTextFile(output), folder);
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(expected, actual);

      // keeps the last run's output for comparing by hand
      std::ofstream(std::string(TALKPROBE_ACTUAL_FOLDER) + "/" + c.name + ".txt", std::ios::binary) << actual;
   }

   const TranscriptCase c_transcripts[] =
   {
      { "usage", "" },
      { "missing_globals", "'<game>/' data/bglobals.dat" },
      { "session", "'<game>/' data/babglobs.dat" },
      { "errors", "'<game>/' data/babglobs.dat" },
      { "eof_at_answer", "'<game>/' data/babglobs.dat" },
      { "loop", "'<game>' data/babglobs.dat" },
      { "bare_conv", "'<game>/' data/babglobs.dat" },
      { "step_count", "'<game>' data/babglobs.dat" },
      { "globals_beyond_the_stack", "'<game>' data/crafted_babglobs.dat", AddGlobalsBeyondTheStack },
      { "zip_claims_too_much", "'<game>' data/babglobs.dat", AddZipThatClaimsTooMuch },
   };

   INSTANTIATE_TEST_SUITE_P(Talkprobe, TalkprobeTranscriptTest, testing::ValuesIn(c_transcripts),
      [](const testing::TestParamInfo<TranscriptCase>& param) { return std::string(param.param.name); });
} // unnamed namespace
