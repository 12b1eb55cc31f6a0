/*
 * Checks the generated large game. Its source text depends only on the arguments, its content
 * fills all 511 conversation slots with code sizes inside a range, and some sample slots run to
 * their end in the test script runner. Each run translates a generated source and hands the runner
 * the function imports by id.
 */
#include "ScriptRunner.hpp"
#include "tools/makegame/LargeGame.hpp"
#include "tools/makegame/SampleGame.hpp"

#include <gtest/gtest.h>

#include <map>

TEST(LargeGame, IsTheSameOnEveryRun)
{
   EXPECT_EQ(MakeGame::LargeGame::GenerateSource(17), MakeGame::LargeGame::GenerateSource(17));
   EXPECT_NE(MakeGame::LargeGame::GenerateSource(17), MakeGame::LargeGame::GenerateSource(18));
   // A second argument changes the text too, so both arguments take part in the generation.
   EXPECT_NE(MakeGame::LargeGame::GenerateSource(17), MakeGame::LargeGame::GenerateSource(17, 99));
}

TEST(LargeGame, FillsEverySlotWithinTheSizeRange)
{
   GameKit::GameFolderContent content = MakeGame::LargeGame::BuildContent(GameKit::variantUw1);
   ASSERT_EQ(511u, content.m_conversations.size());
   EXPECT_EQ(511u, content.m_conversationSlots);
   // Block 7 holds 16 entries before the partner names, so slot 510's name sits at index 526.
   EXPECT_EQ(511u + 16u, content.m_strings.at(7).size());
   EXPECT_EQ("Dweller 510", content.m_strings.at(7).at(510 + 16));
   EXPECT_EQ(1u, content.m_strings.count(0x0E00 + 510));
   EXPECT_EQ(0u, content.m_strings.count(0x0E00 + 511));

   for (const auto& [slot, member] : content.m_conversations)
   {
      // the code word count of the conversation header
      ASSERT_GE(member.size(), 6u);
      // The word count is stored low byte first: bytes 0xE8 and 0x03 give 1000.
      size_t words = member[4] | (member[5] << 8);
      EXPECT_GE(words, 1000u) << slot;
      EXPECT_LE(words, 4000u) << slot;
      // below the words the loader mends in these slots
      const std::map<Uint16, size_t> limits = { { 6, 1902u }, { 15, 1412u }, { 23, 1277u } };
      auto limit = limits.find(slot);
      if (limit != limits.end())
      {
         EXPECT_LE(words, limit->second) << slot;
      }
   }
}

TEST(LargeGame, ConversationsRunToTheirEnd)
{
   GameKit::ConvSourceTranslator translator([](const std::string&) -> std::string { return ""; });
   for (Uint16 slot : { 0, 6, 15, 23, 200, 510 })
   {
      GameKit::ConversationSource source =
         translator.Translate(MakeGame::LargeGame::GenerateSource(slot), "large", slot);
      std::map<Uint16, std::string> functions;
      for (const auto& import : source.m_conv.m_imports)
      {
         if (import.kind == GameKit::ConvWriter::c_kindFunction)
            functions[import.id] = import.name;
      }
      MakeGameTest::ScriptRunner runner(source.m_conv.m_code, source.m_strings, functions,
         source.m_conv.m_globalsReserved);
      // Every menu gets answer 2. The 200 answers and the million steps bound the run, and running
      // out of either is reported in the result's error.
      runner.m_answers.assign(200, 2);
      MakeGameTest::RunResult result = runner.Run(1000000);
      EXPECT_EQ("", result.m_error) << slot;
      EXPECT_TRUE(result.m_ended) << slot;
   }
}
