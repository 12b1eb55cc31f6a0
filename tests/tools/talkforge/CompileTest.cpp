// A conversation's source compiled back: every slot of the sample game, in
// the plain and the compressed archive form. An unchanged source leaves the
// archive as it was; a fresh compile gives the same source again, up to the
// names that positions give; an edit plays as written.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "support/ListingNames.hpp"

#include <gtest/gtest.h>


using namespace TalkforgeTest;
using Talkforge::Commands::CompileConv;
using Talkforge::Commands::DecompileConv;

namespace
{
   using TestSupport::WithoutPositions;

   class CompileTest : public testing::TestWithParam<GameKit::GameVariant>
   {
   };

   TEST_P(CompileTest, EverySlotCompilesBackUnchangedAndFresh)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GetParam());
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");

      // the slots that hold a conversation
      std::vector<Uint16> slots;
      std::string source = folder.Path() + "slot.c";
      for (Uint16 slot = 0; slot < 32; ++slot)
      {
         if (ErrorOf([&] { DecompileConv(game, slot, source, true); }) == "no error")
            slots.push_back(slot);
      }
      ASSERT_EQ(8u, slots.size());

      for (Uint16 slot : slots)
      {
         DecompileConv(game, slot, source, true);
         std::vector<std::string> report = CompileConv(game, slot, source);
         EXPECT_NE(std::string::npos, report.back().find("the game holds it already, nothing written")) << report.back();
      }
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));

      for (Uint16 slot : slots)
      {
         DecompileConv(game, slot, source, true);
         std::string before = ReadText(source);
         CompileConv(game, slot, source, true);
         DecompileConv(game, slot, source, true);
         EXPECT_EQ(WithoutPositions(before), WithoutPositions(ReadText(source))) << "slot " << slot;
      }
   }

   INSTANTIATE_TEST_SUITE_P(Games, CompileTest, testing::Values(GameKit::variantUw1, GameKit::variantUw2),
      [](const testing::TestParamInfo<GameKit::GameVariant>& paramInfo)
      { return std::string(paramInfo.param == GameKit::variantUw1 ? "Uw1" : "Uw2"); });

   TEST(CompileTest, AnEditedSourceSaysItsNewText)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      std::string text = ReadText(source);
      const std::string old = "say(\"Mind the dark, friend.\");";
      size_t at = text.find(old);
      ASSERT_NE(std::string::npos, at) << text;
      text.replace(at, old.size(), old + "\n      say(\"Come back soon.\");");
      WriteText(source, text);

      std::vector<std::string> report = CompileConv(game, 1, source);
      EXPECT_NE(std::string::npos, report.back().find("1 strings added")) << report.back();

      DecompileConv(game, 1, source, true);
      EXPECT_NE(std::string::npos, ReadText(source).find(old + "\n      say(\"Come back soon.\");"));
   }

   TEST(CompileTest, AnErrorNamesFileLineAndColumnAndWritesNothing)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      std::string text = ReadText(source);
      text.replace(text.find("exit;"), 5, "quit;");
      WriteText(source, text);

      std::string error = ErrorOf([&] { CompileConv(game, 1, source); });
      // "quit" reads as a value, after which an assignment or a call was due
      EXPECT_EQ(source + ":7:8: expected \"=\" or a call", error);
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));
   }
} // unnamed namespace
