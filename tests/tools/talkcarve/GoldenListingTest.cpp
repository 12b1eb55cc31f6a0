// Whole listings of kit-made conversations, each compared with a listing
// written by hand from the decompiler's rules (golden/<name>.txt). On a
// difference the actual listing is kept beside the test's binary for reading.
#include "TalkcarveGame.hpp"
#include "GoldenConversations.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using namespace TalkcarveTest;

namespace
{
   // name picks golden/<name>.txt and also gives the test's name, with '-' turned into '_'. slot
   // is passed to the program as given, and showDisasm adds --show-disasm.
   struct GoldenCase
   {
      const char* name;  ///< golden/<name>.txt
      const char* slot;
      bool showDisasm;
   };

   /// the case's name in test listings
   void PrintTo(const GoldenCase& paramCase, std::ostream* os)
   {
      *os << paramCase.name;
   }

   // Each conversation appears twice, once plain and once with disassembly, and each has its own
   // golden file.
   const GoldenCase c_goldenCases[] =
   {
      { "basics", "1", false },
      { "basics-disasm", "1", true },
      { "switch", "2", false },
      { "switch-disasm", "2", true },
      { "loops", "3", false },
      { "loops-disasm", "3", true },
      { "ifelse", "4", false },
      { "ifelse-disasm", "4", true },
      { "gotos", "5", false },
      { "gotos-disasm", "5", true },
   };

   class GoldenListingTest : public testing::TestWithParam<GoldenCase>
   {
   protected:
      // The game folder is written once for the whole suite and shared by every case, which only
      // reads it.
      static void SetUpTestSuite()
      {
         s_folder = new TestSupport::TempFolder();
         GameKit::GameFolderWriter::Write(MakeGoldenGame(), s_folder->Path() + "game");
      }

      static void TearDownTestSuite()
      {
         delete s_folder;
         s_folder = nullptr;
      }

      static TestSupport::TempFolder* s_folder;
   };

   TestSupport::TempFolder* GoldenListingTest::s_folder = nullptr;

   TEST_P(GoldenListingTest, ListingMatches)
   {
      const GoldenCase& golden = GetParam();
      std::vector<std::string> arguments = { s_folder->Path() + "game", golden.slot };
      if (golden.showDisasm)
         arguments.push_back("--show-disasm");

      RunResult result = RunTalkcarve(arguments);
      EXPECT_EQ(0, result.m_status);
      EXPECT_EQ("", result.m_errors);

      std::string expected;
      std::string goldenPath = std::string(TALKCARVE_GOLDEN) + "/" + golden.name + ".txt";
      // EXPECT_NO_THROW keeps the test running when the golden file is missing, so the comparison
      // below still fails and the actual listing is still written.
      EXPECT_NO_THROW(expected = ReadTextFile(goldenPath)) << goldenPath;
      if (expected != result.m_output)
      {
         std::string actualPath = std::string(TALKCARVE_ACTUAL_FOLDER) + "/" + golden.name + ".actual.txt";
         // Binary mode writes the output byte for byte, so line ends match what was compared.
         std::ofstream(actualPath, std::ios::binary) << result.m_output;
         ADD_FAILURE() << "listing differs from golden/" << golden.name << ".txt; actual in " << actualPath;
      }
   }

   INSTANTIATE_TEST_SUITE_P(Listings, GoldenListingTest, testing::ValuesIn(c_goldenCases),
      [](const testing::TestParamInfo<GoldenCase>& paramInfo)
      {
         // GoogleTest parameter names may hold only letters, digits and underscores, so the dashes
         // of the -disasm names become underscores.
         std::string name = paramInfo.param.name;
         for (char& ch : name)
         {
            if (ch == '-')
               ch = '_';
         }
         return name;
      });
} // unnamed namespace

namespace
{
   // For each variant, slot 2 is written into its own temp folder and must give exactly the switch
   // golden listing. m_variant is set after MakeContent, which defaults to variantUw1.
   TEST(GoldenVariantTest, EveryGameVariantGivesTheSameListing)
   {
      // the second game's archive holds compressed members in the extended
      // form; only its uw2.exe tells the program to read it that way
      for (GameKit::GameVariant variant : { GameKit::variantUwDemo, GameKit::variantUw2 })
      {
         SCOPED_TRACE(variant);
         TestSupport::TempFolder folder;
         GameKit::GameFolderContent content = MakeGoldenGame();
         content.m_variant = variant;
         GameKit::GameFolderWriter::Write(content, folder.Path() + "game");

         RunResult result = RunTalkcarve({ folder.Path() + "game", "2" });
         EXPECT_EQ(0, result.m_status);
         EXPECT_EQ(ReadTextFile(std::string(TALKCARVE_GOLDEN) + "/switch.txt"), result.m_output);
      }
   }
} // unnamed namespace
