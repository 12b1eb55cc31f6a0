/*
 * Checks the sample game built from the sample folder. The tests cover the cast's slots, the
 * shared function layout of every conversation, and which opcodes and imported functions the
 * sources use between them. Each conversation is also run with scripted menu answers through the
 * test script runner. The game folders of every kind are then written into a temporary folder, and
 * each conversation is loaded back through the game's own loaders to compare code, string blocks
 * and partner names. The sample is built once and shared by all tests here.
 */
#include "ScriptRunner.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "conv/CodeVM.hpp"
#include "conv/Opcodes.hpp"
#include "import/ConvLoader.hpp"
#include "import/GameStringsImporter.hpp"
#include "support/TempFolder.hpp"
#include "tools/makegame/GameWriter.hpp"
#include "tools/makegame/SampleGame.hpp"
#include "underworld/GameStrings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace
{
   const MakeGame::SampleGame& Sample()
   {
      // A function-local static builds the sample on first use only, so its parsing and
      // translation run once for all of this file's tests.
      static const MakeGame::SampleGame sample(MAKEGAME_SAMPLE_DIR);
      return sample;
   }

   // Maps each imported function's id to its name and skips imported globals. The runner looks up
   // CALLI operands in this map.
   std::map<Uint16, std::string> FunctionNames(const GameKit::ConversationSource& source)
   {
      std::map<Uint16, std::string> names;
      for (const auto& import : source.m_conv.m_imports)
      {
         if (import.kind == GameKit::ConvWriter::c_kindFunction)
            names[import.id] = import.name;
      }
      return names;
   }

   MakeGameTest::ScriptRunner Runner(Uint16 slot)
   {
      // at() throws for a slot without a conversation, which fails the test that asked for it.
      const GameKit::ConversationSource& source = Sample().GetConversations().at(slot);
      return MakeGameTest::ScriptRunner(source.m_conv.m_code, source.m_strings, FunctionNames(source),
         source.m_conv.m_globalsReserved);
   }

   bool Said(const MakeGameTest::RunResult& result, const std::string& start)
   {
      // Matches by prefix, so a test only needs the start of a longer text.
      return std::any_of(result.m_said.begin(), result.m_said.end(),
         [&](const std::string& text) { return text.compare(0, start.size(), start) == 0; });
   }
}

TEST(SampleGame, HasACastOfAtLeastEightInTheSlotsTheLoaderLeavesAlone)
{
   const auto& cast = Sample().GetCast();
   EXPECT_GE(cast.size(), 8u);
   for (const auto& [slot, entry] : cast)
   {
      // the loader mends words of slots 6, 15 and 23 of the game's own data
      EXPECT_TRUE(slot != 6 && slot != 15 && slot != 23) << slot;
      EXPECT_FALSE(entry.m_partnerName.empty());
   }
}

TEST(SampleGame, KeepsTheSharedFunctionsAtTheirKnownPositions)
{
   const std::pair<const char*, Uint16> known[] =
   {
      { "set_global_and_exit", 0x0012 },
      { "set_npc_attitude_upset_flee_player_and_exit", 0x0063 },
      { "target_player_and_exit", 0x008b },
      { "set_npc_attitude_and_exit", 0x00b1 },
      { "get_game_time", 0x00ea },
      { "subtract_and_check_game_time", 0x0106 },
      { "subtract_and_compare_game_times", 0x018f },
      { "start", 0x029d },
   };
   for (const auto& [slot, source] : Sample().GetConversations())
   {
      const std::vector<Uint16>& code = source.m_conv.m_code;
      // Makes sure the code reaches the highest known position, start at 0x29d.
      ASSERT_GT(code.size(), 0x29du) << slot;
      // main: START, then the frame PUSHBP SPTOBP PUSHI n ADDSP
      EXPECT_EQ(op_START, code[0]);
      EXPECT_EQ(op_PUSHBP, code[1]);
      for (const auto& [name, position] : known)
      {
         SCOPED_TRACE(std::string(name) + " in slot " + std::to_string(slot));
         ASSERT_EQ(1u, source.m_labels.count(name));
         EXPECT_EQ(position, source.m_labels.at(name));
         // Each shared function opens with its own frame. position + 3 holds the PUSHI operand,
         // which is why ADDSP is checked at position + 4.
         EXPECT_EQ(op_PUSHBP, code[position]);
         EXPECT_EQ(op_SPTOBP, code[position + 1]);
         EXPECT_EQ(op_PUSHI, code[position + 2]);
         EXPECT_EQ(op_ADDSP, code[position + 4]);
      }
      // below the loader's mended word positions (1277 is the lowest)
      EXPECT_LT(code.size(), 1277u) << slot;
   }
}

TEST(SampleGame, CoversEveryStatementForm)
{
   // the opcodes and imported functions the sources promise between them
   std::set<Uint16> opcodes;
   std::set<std::string> functions;
   for (const auto& [slot, source] : Sample().GetConversations())
   {
      const std::vector<Uint16>& code = source.m_conv.m_code;
      std::map<Uint16, std::string> names = FunctionNames(source);
      // Steps one whole instruction at a time, so operands are never read as opcodes. The max with
      // 1 keeps the walk moving if a word reports length 0.
      for (size_t pos = 0; pos < code.size(); pos += std::max(1u, InstructionLength(code[pos])))
      {
         opcodes.insert(code[pos]);
         // For an id that is no function import, operator[] yields an empty name, which matches
         // none of the names checked below.
         if (code[pos] == op_CALLI && pos + 1 < code.size())
            functions.insert(names[code[pos + 1]]);
      }
   }
   // The sets hold each value once, so a count of 1 means the opcode appears in at least one
   // conversation.
   for (Uint16 op : { op_OPADD, op_OPMUL, op_OPSUB, op_OPDIV, op_OPMOD,
           op_OPOR, op_OPAND, op_OPNOT, op_TSTGT, op_TSTGE, op_TSTLT,
           op_TSTLE, op_TSTEQ, op_TSTNE, op_JMP, op_BEQ, op_BRA,
           op_CALL, op_CALLI, op_SWAP, op_OFFSET, op_SAVE_REG,
           op_PUSH_REG, op_EXIT_OP, op_SAY_OP, op_OPNEG })
      EXPECT_EQ(1u, opcodes.count(op)) << g_opcodeTable[op].mnemonic;
   for (const char* name : { "babl_menu", "babl_fmenu", "compare", "contains", "length", "random", "babl_ask" })
      EXPECT_EQ(1u, functions.count(name)) << name;
}

TEST(SampleGame, EveryConversationRunsToItsEnd)
{
   // answers that walk each conversation through its menus to the end
   const std::map<Uint16, std::vector<Uint16>> answers =
   {
      { 1, { 1, 2, 2, 3 } },  // lamps, oil, oil again, bye
      { 2, { 1, 2 } },        // count again, then stop
      { 3, {} },
      { 4, { 4 } },
      { 5, { 1 } },
      { 7, { 1 } },
      { 8, { 1, 2, 3 } },
      { 9, { 2, 1, 3 } },
   };
   // Every conversation of the sample needs an entry in the answers map, so a new cast member also
   // needs answers here.
   for (const auto& [slot, source] : Sample().GetConversations())
   {
      SCOPED_TRACE("slot " + std::to_string(slot));
      MakeGameTest::ScriptRunner runner = Runner(slot);
      auto iter = answers.find(slot);
      ASSERT_NE(answers.end(), iter) << "no answers for this slot in the test";
      runner.m_answers.assign(iter->second.begin(), iter->second.end());
      MakeGameTest::RunResult result = runner.Run();
      EXPECT_EQ("", result.m_error);
      EXPECT_TRUE(result.m_ended);
      // Answers left over mean a menu was never reached, so the run took another path than the
      // answers describe.
      EXPECT_TRUE(runner.m_answers.empty()) << "answers left over";
      EXPECT_FALSE(result.m_said.empty());
   }
}

TEST(SampleGame, ConversationsFollowTheirBranches)
{
   // Mira: the first meeting, the oil question twice, the private globals
   {
      MakeGameTest::ScriptRunner runner = Runner(1);
      // Answer 2 asks about the oil twice, and the second time gets the already-told reply. Answer
      // 3 then ends the talk.
      runner.m_answers = { 2, 2, 3 };
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      EXPECT_TRUE(Said(result, "Oh! A new face"));
      EXPECT_TRUE(Said(result, "From the fat-moss"));
      EXPECT_TRUE(Said(result, "I told you already"));
      ASSERT_EQ(6u, result.m_globals.size());
      EXPECT_EQ(1, result.m_globals[0]); // npc_talkedto set by main
      EXPECT_EQ(1, result.m_globals[4]); // asked about the oil
      EXPECT_EQ(1, result.m_globals[5]); // one visit
   }
   // Mira again, met before: the other greeting
   {
      MakeGameTest::ScriptRunner runner = Runner(1);
      // Global 0 set means met before, and the 4 earlier visits in global 5 become 5 after this
      // one.
      runner.m_initialGlobals = { 1, 0, 0, 0, 0, 4 };
      runner.m_answers = { 3 };
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      EXPECT_TRUE(Said(result, "Back again?"));
      EXPECT_EQ(5, result.m_globals[5]);
   }
   // Tobb: the while loop skips the rotten bed by continue
   {
      MakeGameTest::ScriptRunner runner = Runner(2);
      runner.m_answers = { 2 };
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      // The loop says the good-bed text four times and the rotten-bed text once, and global 4 ends
      // at 4.
      EXPECT_EQ(4, std::count(result.m_said.begin(), result.m_said.end(), "A fine bed of fat-moss."));
      EXPECT_EQ(1, std::count(result.m_said.begin(), result.m_said.end(), "That bed is rotten through. Skip it."));
      EXPECT_EQ(4, result.m_globals[4]);
   }
   // Ansel: the string built-ins on the typed word
   struct AnselCase { const char* word; const char* expected; Uint16 blessed; };
   const AnselCase anselCases[] =
   {
      { "Ember", "You know the word.", 1 },
      { "embers", "Speak up", 0 },           // contains "emb": not wrong; long enough: no remark
      { "ox", "That is no word", 0 },
   };
   for (const AnselCase& c : anselCases)
   {
      MakeGameTest::ScriptRunner runner = Runner(3);
      // The runner's babl_ask appends this word to the local texts and returns its index, which
      // compare, contains and length then read.
      runner.m_typedWord = c.word;
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      // For "embers" the check is reversed: the remark must be absent.
      if (std::string(c.word) == "embers")
         EXPECT_FALSE(Said(result, c.expected)) << c.word;
      else
         EXPECT_TRUE(Said(result, c.expected)) << c.word;
      EXPECT_EQ(c.blessed, result.m_globals[4]) << c.word;
   }
   // Garrick: passing sets the private global through set_global_and_exit
   {
      MakeGameTest::ScriptRunner runner = Runner(4);
      runner.m_answers = { 1 };
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      EXPECT_EQ(1, result.m_globals[5]);
      EXPECT_EQ(0, result.m_globals[0]); // set_global_and_exit ends the talk before main goes on
   }
   // Nell: rope costs 12 * 3 / 2 = 18, haggled to 17: a deal
   {
      MakeGameTest::ScriptRunner runner = Runner(5);
      runner.m_answers = { 1 };
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      EXPECT_TRUE(Said(result, "A deal, then."));
      // The deal shows as exactly one call of take_from_npc in the runner's list of calls by name.
      EXPECT_EQ(1u, std::count(result.m_calls.begin(), result.m_calls.end(), "take_from_npc"));
   }
   // Pip: stopping leaves the loop by the goto and skips the count of games
   {
      MakeGameTest::ScriptRunner runner = Runner(8);
      runner.m_answers = { 3 };
      MakeGameTest::RunResult result = runner.Run();
      ASSERT_TRUE(result.m_ended) << result.m_error;
      EXPECT_TRUE(Said(result, "Aww."));
      // Global 4 stays 0 because the goto jumps over the count.
      EXPECT_EQ(0, result.m_globals[4]);
   }
}

TEST(SampleGame, FoldersOfEveryKindHoldTheSameConversations)
{
   TestSupport::TempFolder folder;
   MakeGame::GameWriterOptions options;
   // Path() ends with a slash, so kind folders such as uw1-zip are joined below by plain
   // concatenation.
   options.m_outputFolder = folder.Path();
   options.m_sampleFolder = MAKEGAME_SAMPLE_DIR;
   std::vector<std::string> written = MakeGame::WriteGames(options);
   ASSERT_EQ(4u, written.size());

   for (const std::string& gameFolder : written)
   {
      SCOPED_TRACE(gameFolder);
      std::string path = gameFolder + "/";
      // A folder holding uw2.exe is taken as the second game, and the settings are switched to it
      // before any conversation is loaded.
      bool second = std::filesystem::exists(path + "uw2.exe");
      Base::Settings settings;
      settings.SetValue(Base::settingUnderworldPath, path);
      Base::ResourceManager manager(settings);
      manager.Init(settings);
      if (second)
         settings.SetGameType(Base::gameUw2);

      // the strings file is loose in every kind, the zip kind included
      GameStrings strings;
      // The strings file is read straight from the folder rather than through the resource
      // manager.
      GameStringsImporter(strings).LoadStringsPakFile(path + "data/strings.pak");

      for (const auto& [slot, source] : Sample().GetConversations())
      {
         std::optional<Conv::LoadedConversation> conversation =
            LoadConvCode(settings, manager, "data/cnv.ark", slot);
         ASSERT_TRUE(conversation.has_value()) << slot;
         EXPECT_EQ(source.m_conv.m_code, conversation->code) << slot;
         // Each slot's conversation must name the string block at the first conversation block
         // plus the slot number.
         EXPECT_EQ(GameStrings::c_firstConversationBlock + slot, conversation->stringBlock);
         EXPECT_EQ(source.m_conv.m_globalsReserved, conversation->globalsReserved);
         EXPECT_EQ(source.m_strings, strings.GetStringBlock(
            static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot)));
         // Each slot's partner name is in string block 7 at slot + 16.
         EXPECT_EQ(Sample().GetCast().at(slot).m_partnerName, strings.GetString(7, static_cast<Uint16>(slot + 16)));
      }
   }
   EXPECT_TRUE(std::filesystem::exists(folder.Path() + "uw1-zip/game.zip"));
   // The zip kind holds its conversations only inside game.zip, so no loose cnv.ark may exist.
   EXPECT_FALSE(std::filesystem::exists(folder.Path() + "uw1-zip/data/cnv.ark"));
}

TEST(GameWriter, ParsesKinds)
{
   struct Case { const char* text; bool valid; std::set<MakeGame::GameKind> kinds; };
   const Case cases[] =
   {
      { "uw1", true, { MakeGame::kindUw1 } },
      { "demo", true, { MakeGame::kindDemo } },
      { "uw2", true, { MakeGame::kindUw2 } },
      { "zip", true, { MakeGame::kindZip } },
      { "all", true, { MakeGame::kindUw1, MakeGame::kindDemo, MakeGame::kindUw2, MakeGame::kindZip } },
      { "UW1", false, { MakeGame::kindDemo } },
      { "", false, { MakeGame::kindDemo } },
   };
   for (const Case& c : cases)
   {
      // Starting from {kindDemo} shows two things. A valid kind replaces the whole set, and an
      // invalid one, such as "UW1" in another case or the empty text, leaves it untouched.
      std::set<MakeGame::GameKind> kinds = { MakeGame::kindDemo };
      EXPECT_EQ(c.valid, MakeGame::ParseKind(c.text, kinds)) << c.text;
      EXPECT_EQ(c.kinds, kinds) << c.text;
   }
}

TEST(GameWriter, ReplacesAFolderOfAnotherKind)
{
   TestSupport::TempFolder folder;
   GameKit::GameFolderContent content = Sample().BuildContent(GameKit::variantUw1);
   std::string target = folder.Path() + "game";
   MakeGame::WriteGameFolder(content, MakeGame::kindUw1, target);
   EXPECT_TRUE(std::filesystem::exists(target + "/data/cnv.ark"));
   // Writing the zip kind over the uw1 folder removes uw.exe and the loose cnv.ark, while
   // strings.pak stays loose.
   MakeGame::WriteGameFolder(content, MakeGame::kindZip, target);
   EXPECT_FALSE(std::filesystem::exists(target + "/uw.exe"));
   EXPECT_FALSE(std::filesystem::exists(target + "/data/cnv.ark"));
   EXPECT_TRUE(std::filesystem::exists(target + "/game.zip"));
   EXPECT_TRUE(std::filesystem::exists(target + "/data/strings.pak"));
}

TEST(SampleGameCast, ParsesSlotsFilesAndNames)
{
   // Repeats the cast checks: comment and blank lines skipped, names trimmed, hex slots up to
   // 0x1fe, and errors tagged with file and line.
   auto cast = MakeGame::SampleGame::ParseCast("# comment\n\n1 a.asm  Mira Vell, the lamp keeper  \n0x1fe b.asm Pip\n", "cast.txt");
   ASSERT_EQ(2u, cast.size());
   EXPECT_EQ("a.asm", cast.at(1).m_sourceFile);
   EXPECT_EQ("Mira Vell, the lamp keeper", cast.at(1).m_partnerName);
   EXPECT_EQ("Pip", cast.at(0x1fe).m_partnerName);

   struct Case { const char* text; const char* expected; };
   const Case cases[] =
   {
      { "1 a.asm\n", "cast.txt:1: a cast line needs" },
      { "x a.asm Pip\n", "invalid slot \"x\"" },
      { "511 a.asm Pip\n", "invalid slot \"511\"" },
      { "1 a.asm Pip\n1 b.asm Tobb\n", "cast.txt:2: slot 1 given twice" },
   };
   for (const Case& c : cases)
   {
      try
      {
         MakeGame::SampleGame::ParseCast(c.text, "cast.txt");
         ADD_FAILURE() << "no error for " << c.text;
      }
      catch (const Base::Exception& error)
      {
         EXPECT_NE(std::string::npos, std::string(error.what()).find(c.expected)) << error.what();
      }
   }
}
