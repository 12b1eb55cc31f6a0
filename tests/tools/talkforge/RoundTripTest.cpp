// Export, then import, changes nothing: every slot of the sample game and of
// the large generated game, in the plain and the extended archive form.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "gamekit/ArkReader.hpp"
#include "support/ListingNames.hpp"
#include "import/GameStringsImporter.hpp"
#include "underworld/GameStrings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

using namespace TalkforgeTest;
using Talkforge::Commands::ExportAllConv;
using Talkforge::Commands::ImportConv;

namespace
{
   std::string TalkcarveListing(const std::string& game)
   {
      return RunCommand(std::string(TALKCARVE_PROGRAM) + " '" + game + "' '*'");
   }

   /// exports every slot, imports every file back; returns the number of
   /// slots. Each import assembles its member again and finds it as it was.
   size_t ExportAndImportAll(const std::string& game, const std::string& textFolder)
   {
      ExportAllConv(game, textFolder);
      std::vector<std::string> files = FileNames(textFolder);
      for (const std::string& file : files)
      {
         Uint16 slot = static_cast<Uint16>(std::strtoul(file.substr(0, 4).c_str(), nullptr, 16));
         std::vector<std::string> report = ImportConv(game, slot, textFolder + "/" + file);
         EXPECT_NE(std::string::npos, report.at(0).find("the game holds it already, nothing written")) << report[0];
      }
      return files.size();
   }

   void ExpectSameMembers(const std::vector<Uint8>& before, const std::vector<Uint8>& after)
   {
      GameKit::ArkWriter oldArchive = GameKit::ReadArk(before, true);
      GameKit::ArkWriter newArchive = GameKit::ReadArk(after, true);
      ASSERT_EQ(oldArchive.GetNumMembers(), newArchive.GetNumMembers());
      for (size_t slot = 0; slot < oldArchive.GetNumMembers(); ++slot)
      {
         EXPECT_EQ(oldArchive.Member(slot).m_present, newArchive.Member(slot).m_present) << slot;
         EXPECT_EQ(oldArchive.Member(slot).m_compressed, newArchive.Member(slot).m_compressed) << slot;
         EXPECT_EQ(GameKit::MemberBytes(oldArchive.Member(slot)), GameKit::MemberBytes(newArchive.Member(slot))) << slot;
      }
   }

   struct GameCase
   {
      const char* name;
      std::string (*write)(const TestSupport::TempFolder&, GameKit::GameVariant);
      GameKit::GameVariant variant;
      size_t slots;
   };

   void PrintTo(const GameCase& game, std::ostream* os)
   {
      *os << game.name;
   }

   class ConvRoundTrip : public testing::TestWithParam<GameCase>
   {
   };
}

TEST_P(ConvRoundTrip, LeavesEveryMemberAsItWas)
{
   const GameCase& game = GetParam();
   TestSupport::TempFolder folder;
   std::string gameFolder = game.write(folder, game.variant);
   std::string archive = gameFolder + "/data/cnv.ark";
   std::vector<Uint8> before = ReadBytes(archive);
   bool extended = game.variant == GameKit::variantUw2;
   std::string listingBefore = extended ? TalkcarveListing(gameFolder) : std::string();

   EXPECT_EQ(game.slots, ExportAndImportAll(gameFolder, folder.Path() + "text"));

   // every member came back byte for byte, so that no import wrote the archive
   EXPECT_FALSE(std::filesystem::exists(archive + ".bak"));
   std::vector<Uint8> after = ReadBytes(archive);
   if (!extended)
      EXPECT_EQ(before, after); // the plain form byte for byte
   else
   {
      ExpectSameMembers(before, after);
      EXPECT_EQ(listingBefore, TalkcarveListing(gameFolder));
   }
}

// The sources of every slot compile back: unchanged, the game's files stay
// as they were; compiled fresh, every function from its text, the sources
// are the same again up to the names that positions give.
TEST_P(ConvRoundTrip, SourcesCompileBackUnchangedAndFresh)
{
   const GameCase& game = GetParam();
   TestSupport::TempFolder folder;
   std::string gameFolder = game.write(folder, game.variant);
   std::string archive = gameFolder + "/data/cnv.ark";
   std::vector<Uint8> before = ReadBytes(archive);
   std::string listingBefore = TalkcarveListing(gameFolder);

   std::string sources = folder.Path() + "src";
   Talkforge::Commands::DecompileAllConv(gameFolder, sources);
   EXPECT_EQ(game.slots, FileNames(sources).size());
   std::vector<std::string> report = Talkforge::Commands::CompileAllConv(gameFolder, sources);
   EXPECT_NE(std::string::npos, report.back().find("the game holds them already, nothing written")) << report.back();
   EXPECT_EQ(before, ReadBytes(archive));
   EXPECT_EQ(listingBefore, TalkcarveListing(gameFolder));

   Talkforge::Commands::CompileAllConv(gameFolder, sources, true);
   std::string again = folder.Path() + "again";
   Talkforge::Commands::DecompileAllConv(gameFolder, again);
   for (const std::string& file : FileNames(sources))
      EXPECT_EQ(TestSupport::WithoutPositions(ReadText(sources + "/" + file)),
         TestSupport::WithoutPositions(ReadText(again + "/" + file))) << file;
}

// the large game's 2 x 511 imports rewrite a 2.6 MB archive each: they run in
// talkforge_large_tests, which the slow sanitizer build leaves out
#ifdef TALKFORGE_LARGE_GAMES
INSTANTIATE_TEST_SUITE_P(Games, ConvRoundTrip, testing::Values(
   GameCase{ "LargeUw1", WriteLargeGame, GameKit::variantUw1, 511 },
   GameCase{ "LargeUw2", WriteLargeGame, GameKit::variantUw2, 511 }),
   [](const testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(Games, ConvRoundTrip, testing::Values(
   GameCase{ "SampleUw1", WriteSampleGame, GameKit::variantUw1, 8 },
   GameCase{ "SampleDemo", WriteSampleGame, GameKit::variantUwDemo, 8 },
   GameCase{ "SampleUw2", WriteSampleGame, GameKit::variantUw2, 8 }),
   [](const testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });

TEST(StringsRoundTrip, ExportImportExportGivesTheSameTextAndTheSameStrings)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string stringsPak = game + "/data/strings.pak";

   GameStrings original;
   GameStringsImporter(original).LoadStringsPakFile(stringsPak);

   std::string first = folder.Path() + "first.txt";
   std::string second = folder.Path() + "second.txt";
   std::vector<Uint8> before = ReadBytes(stringsPak);
   Talkforge::Commands::ExportStrings(game, first);
   // the strings come back byte for byte, so that nothing is written
   EXPECT_EQ(std::vector<std::string>{ stringsPak + " holds these strings already; nothing written" },
      Talkforge::Commands::ImportStrings(game, first));
   Talkforge::Commands::ExportStrings(game, second);
   EXPECT_EQ(ReadText(first), ReadText(second));
   EXPECT_EQ(before, ReadBytes(stringsPak));
   EXPECT_FALSE(std::filesystem::exists(stringsPak + ".bak"));

   GameStrings imported;
   GameStringsImporter(imported).LoadStringsPakFile(stringsPak);
   ASSERT_EQ(original.GetStringBlockSet(), imported.GetStringBlockSet());
   for (Uint16 block : original.GetStringBlockSet())
      EXPECT_EQ(original.GetStringBlock(block), imported.GetStringBlock(block)) << block;
}

TEST(StringsRoundTrip, ExportingAgainKeepsTheFileAndMakesNoBackup)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string text = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(game, text);
   EXPECT_EQ(std::vector<std::string>{ text + " unchanged" }, Talkforge::Commands::ExportStrings(game, text));
   EXPECT_FALSE(std::filesystem::exists(text + ".bak"));
}
#endif
