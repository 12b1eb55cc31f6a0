// DebugClient against the simulated host: start, the lock around game state,
// the column table, the id list, level names, texts and the game folder.
#include "DebugClient.hpp"
#include "SimHost.hpp"
#include "TestFolders.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace
{
   // A host config with the given game folder and an image count of 3.
   SimHostConfig ConfigWithFolder(const std::string& folder)
   {
      SimHostConfig config;
      config.gameFolder = folder;
      config.imageCount = 3;
      return config;
   }

   class DebugClientTest : public testing::Test
   {
   protected:
      DebugClientTest()
         : m_host(ConfigWithFolder(CurrentFolderAnsi() + "clientgame"))
      {
      }

      void SetUp() override
      {
         // The host calls made by Init are cleared below, so each test counts only the calls it
         // makes itself.
         ASSERT_TRUE(m_client.Init(&m_host));
         m_host.ClearCalls();
      }

      void TearDown() override
      {
         // Every test must end with the lock released and with no host call made without it, which
         // SimHost records as violations.
         EXPECT_EQ(m_host.GetLockDepth(), 0);
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      SimHost m_host;
      DebugClient m_client;
   };

   TEST(DebugClientInitTest, RefusedVersionReadsNoGameState)
   {
      SimHostConfig config;
      config.acceptVersion = false;
      SimHost host(config);
      DebugClient client;

      // With the version refused, Init returns false after the one version check and reads no
      // player attribute.
      EXPECT_FALSE(client.Init(&host));
      EXPECT_EQ(host.CountCalls("CheckInterfaceVersion"), 1u);
      EXPECT_EQ(host.CountCalls("GetPlayerAttribute"), 0u);
   }

   TEST(DebugClientInitTest, WorkingLevelIsTheMapLevelReadUnderTheLock)
   {
      SimHost host(SimHostConfig{});
      // Init reads the working level from attributes[4] while the game thread started here runs;
      // the empty violation list shows the read was made under the lock.
      host.GetGame().attributes[4] = 3;
      host.StartGameThread(1);
      DebugClient client;

      ASSERT_TRUE(client.Init(&host));
      host.StopGameThread();
      EXPECT_EQ(client.GetWorkingLevel(), 3u);
      // Init adds no code debugger ids of its own.
      EXPECT_EQ(client.GetNumCodeDebugger(), 0u);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }

   // what the tests here read of the host: its record of calls, and the
   // lock checks that stay on when the record is turned off
   TEST(SimHostRecordTest, CallsAreRecordedInOrderWithTheLockState)
   {
      SimHost host(SimHostConfig{});
      host.Lock(true);
      host.GetPlayerAttribute(0);
      host.Lock(false);

      std::vector<SimHostCall> calls = host.GetCalls();
      // The Lock(true) call is recorded as unlocked, the call after it as locked and with the
      // calling thread's id.
      ASSERT_EQ(calls.size(), 3u);
      EXPECT_EQ(calls[0].name, "Lock(true)");
      EXPECT_FALSE(calls[0].locked);
      EXPECT_EQ(calls[1].name, "GetPlayerAttribute");
      EXPECT_TRUE(calls[1].locked);
      EXPECT_EQ(calls[1].threadId, ::GetCurrentThreadId());
      EXPECT_EQ(calls[2].name, "Lock(false)");
      EXPECT_EQ(host.CountCalls("GetPlayerAttribute"), 1u);
      EXPECT_EQ(host.CountCalls("GetPlayer"), 0u);

      // ClearCalls empties the record, but recording goes on for the calls that follow.
      host.ClearCalls();
      EXPECT_TRUE(host.GetCalls().empty());
      host.GetFlag(0);
      EXPECT_EQ(host.CountCalls("GetFlag"), 1u);
   }

   TEST(SimHostRecordTest, WithoutTheRecordTheLockIsStillChecked)
   {
      SimHostConfig config;
      config.recordCalls = false;
      SimHost host(config);
      host.Lock(true);
      host.GetPlayerAttribute(0);
      host.Lock(false);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());

      // Outside the lock the call counts as a violation even with recording off, and still nothing
      // is recorded.
      host.GetPlayerAttribute(0);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>{ "GetPlayerAttribute called without the lock" });
      EXPECT_TRUE(host.GetCalls().empty());
      EXPECT_EQ(host.CountCalls("GetPlayerAttribute"), 0u);
   }

   // the guard holds the host's lock for its scope, nests, and lets go on
   // every way out of it, a return in the middle included
   TEST_F(DebugClientTest, LockGuardHoldsTheHostForItsScope)
   {
      const auto readOrGiveUp = [this](bool giveUp) {
         // With giveUp the lambda returns while only the outer guard exists, so one lock and one
         // unlock must show; otherwise both guards nest to depth 2 and the tile read reaches the
         // host.
         DebugClient::Lock lock(m_client);
         EXPECT_EQ(m_host.GetLockDepth(), 1);
         if (giveUp)
            return 0u;
         DebugClient::Lock inner(m_client);
         EXPECT_EQ(m_host.GetLockDepth(), 2);
         return m_client.GetTileInfo(0, 0, 0);
      };
      for (bool giveUp : { true, false })
      {
         m_host.ClearCalls();
         readOrGiveUp(giveUp);
         EXPECT_EQ(m_host.GetLockDepth(), 0) << giveUp;
         EXPECT_EQ(m_host.CountCalls("Lock(true)"), giveUp ? 1u : 2u) << giveUp;
         // Unlocks must match locks in number on both paths out of the lambda.
         EXPECT_EQ(m_host.CountCalls("Lock(false)"), m_host.CountCalls("Lock(true)")) << giveUp;
         EXPECT_EQ(m_host.CountCalls("GetTileInfoValue"), giveUp ? 0u : 1u) << giveUp;
      }
   }

   TEST_F(DebugClientTest, LevelNamesByIndex)
   {
      const struct
      {
         unsigned int index;
         const wchar_t* name;
      } cases[] = {
         { 0, L"Goblins" }, { 1, L"Mountainmen" }, { 2, L"Lizardmen" }, { 3, L"Knights" }, { 4, L"Ghouls" },
         { 5, L"Mages" }, { 6, L"Tyball" }, { 7, L"Volcano" }, { 8, L"Moongate" }, { 9, L"unknown" },
         { 0xFFFFFFFFu, L"unknown" },
      };
      for (const auto& entry : cases)
         EXPECT_STREQ(DebugClient::GetLevelName(entry.index), entry.name) << entry.index;
   }

   // the object list asks past the table only by mistake: it gets nothing
   TEST_F(DebugClientTest, ColumnQueriesPastTheTableAnswerNothing)
   {
      // GetItemInfoCount is one past the last column, so it is the first index out of range.
      const unsigned int past = DebugClientObjectListInterface::GetItemInfoCount();
      EXPECT_STREQ(DebugClientObjectListInterface::GetItemInfoName(past), L"");
      EXPECT_EQ(DebugClientObjectListInterface::GetItemInfoDefaultWidth(past), 0u);
      EXPECT_FALSE(DebugClientObjectListInterface::IsItemInfoHex(past));
   }

   TEST_F(DebugClientTest, GetItemInfoMapsColumnsToMembers)
   {
      // object 2 of the working level, with a member value of its own per member
      const unsigned int pos = 2;
      auto& object = m_host.GetGame().levels[0].objects[pos];
      for (unsigned int member = 0; member < SimGame::c_objectMembers; ++member)
         object.members[member] = 0x100 + member;

      const struct
      {
         unsigned int pos;
         unsigned int column;
         unsigned int expected;
         std::size_t hostCalls;
      } cases[] = {
         { 5, 0, 5, 0 },            // the position itself, without asking the host
         { 0, 0, 0, 0 },
         { 0, 3, 0, 0 },            // position 0 is the empty entry
         { 0, 14, 0, 0 },
         { pos, 1, 0x100, 1 },      // item id
         { pos, 2, 0x100, 1 },      // the name column shows the item id's name
         { pos, 3, 0x101, 1 },      // link
         { pos, 4, 0x102, 1 },
         { pos, 7, 0x105, 1 },      // x
         { pos, 14, 0x10c, 1 },     // hidden
         { pos, 15, 0, 0 },         // past the table
      };

      // The reads run under one lock held for the whole loop; column 0 and position 0 are answered
      // without any host call.
      DebugClientObjectListInterface objects = m_client.GetObjectListInterface();
      DebugClient::Lock lock(m_client);
      for (const auto& entry : cases)
      {
         m_host.ClearCalls();
         EXPECT_EQ(objects.GetItemInfo(entry.pos, entry.column), entry.expected)
            << "pos " << entry.pos << " column " << entry.column;
         EXPECT_EQ(m_host.CountCalls("GetObjectListInfo"), entry.hostCalls)
            << "pos " << entry.pos << " column " << entry.column;
      }
   }

   TEST_F(DebugClientTest, SetItemInfoWritesTheColumnsMember)
   {
      DebugClientObjectListInterface objects = m_client.GetObjectListInterface();
      auto& members = m_host.GetGame().levels[0].objects[2].members;

      {
         DebugClient::Lock lock(m_client);
         objects.SetItemInfo(2, 4, 0x3f);   // quality is member 2
         objects.SetItemInfo(2, 1, 0x123);  // item id is member 0
         // Calls are cleared here so that only the two writes that follow are counted; neither of
         // them may reach the host.
         m_host.ClearCalls();
         objects.SetItemInfo(2, 0, 7);      // the position is not a member
         objects.SetItemInfo(0, 4, 7);      // the empty entry is not written
      }

      EXPECT_EQ(members[2], 0x3fu);
      EXPECT_EQ(members[0], 0x123u);
      EXPECT_EQ(m_host.CountCalls("SetObjectListInfo"), 0u);
      // Object 0 keeps member 2 at 0, since the write to the empty entry was dropped.
      EXPECT_EQ(m_host.GetGame().levels[0].objects[0].members[2], 0u);
   }

   TEST_F(DebugClientTest, ChainsFollowTheLinks)
   {
      // find a tile whose chain has more than one object
      SimGame& game = m_host.GetGame();
      unsigned int first = 0;
      for (const SimTile& tile : game.levels[0].tiles)
      {
         // info[7] is taken as a tile's first object and members[1] as the link to the next; the
         // search stops at the first tile whose first object has a link.
         unsigned int pos = tile.info[7];
         if (pos != 0 && game.levels[0].objects[pos].members[1] != 0)
         {
            first = pos;
            break;
         }
      }
      ASSERT_NE(first, 0u);

      DebugClientObjectListInterface objects = m_client.GetObjectListInterface();
      DebugClient::Lock lock(m_client);
      unsigned int next = objects.GetItemNext(first);
      EXPECT_EQ(next, game.levels[0].objects[first].members[1]);
      EXPECT_EQ(objects.GetItemId(first), game.levels[0].objects[first].members[0]);
      EXPECT_TRUE(objects.IsItemInfoAvail(next));
      // The last object slot holds no item in the simulated level, so it is not available.
      EXPECT_FALSE(objects.IsItemInfoAvail(SimGame::c_objectSlots - 1));
      m_host.ClearCalls();
      EXPECT_EQ(objects.GetItemId(0), 0u);
      EXPECT_EQ(objects.GetItemNext(0), 0u);
      // Position 0 gives 0 for both id and next without asking the host.
      EXPECT_EQ(m_host.CountCalls("GetObjectListInfo"), 0u);
   }

   TEST_F(DebugClientTest, ObjectListInterfaceKeepsTheLevelItWasMadeFor)
   {
      // The interface keeps the level it was made with; changing the working level later affects
      // only interfaces made after the change.
      m_client.SetWorkingLevel(5);
      DebugClientObjectListInterface objects = m_client.GetObjectListInterface();
      m_client.SetWorkingLevel(2);
      EXPECT_EQ(objects.GetLevel(), 5u);
      EXPECT_EQ(m_client.GetObjectListInterface().GetLevel(), 2u);
   }

   TEST_F(DebugClientTest, CodeDebuggerIdOperations)
   {
      enum Operation
      {
         add,
         remove,
      };
      const struct
      {
         Operation operation;
         unsigned int id;
         std::vector<unsigned int> expected;
      } steps[] = {
         { add, 5, { 5 } },
         { add, 7, { 5, 7 } },
         { add, 5, { 5, 7 } },          // no duplicates
         { add, 0, { 5, 7, 0 } },
         { remove, 9, { 5, 7, 0 } },    // unknown: unchanged
         { remove, 5, { 7, 0 } },       // gap closed, order kept
         { add, 5, { 7, 0, 5 } },       // appended again
         { remove, 0, { 7, 5 } },
         { remove, 7, { 5 } },
         { remove, 5, {} },
         { remove, 5, {} },
      };

      // After each step the id list is read back by index and must match in order, and every
      // listed id must be valid.
      for (const auto& step : steps)
      {
         if (step.operation == add)
            m_client.AddCodeDebugger(step.id);
         else
            m_client.RemoveCodeDebugger(step.id);

         std::vector<unsigned int> ids;
         for (unsigned int index = 0; index < m_client.GetNumCodeDebugger(); ++index)
            ids.push_back(m_client.GetCodeDebuggerByIndex(index));
         EXPECT_EQ(ids, step.expected) << (step.operation == add ? "add " : "remove ") << step.id;
         for (unsigned int id : step.expected)
            EXPECT_TRUE(m_client.IsValidCodeDebuggerId(id)) << id;
      }
      // After the last removal 5 is no longer valid, and an index into the empty list gives 0.
      EXPECT_FALSE(m_client.IsValidCodeDebuggerId(5));
      EXPECT_EQ(m_client.GetCodeDebuggerByIndex(0), 0u);
   }

   TEST_F(DebugClientTest, GameStringsAreConvertedFromTheAnsiCodePage)
   {
      // The expected text is converted with the same ANSI code page, so the check holds whatever
      // that page maps the non-ASCII byte to.
      std::string cafe = "Caf\xe9 of the Mountainmen";
      wchar_t expected[64] = {};
      ::MultiByteToWideChar(CP_ACP, 0, cafe.c_str(), -1, expected, 64);

      DebugClient::Lock lock(m_client);
      EXPECT_EQ(m_client.GetGameString(1, 0), L"Welcome to the Abyss");
      EXPECT_EQ(m_client.GetGameString(1, 1), std::wstring(expected));
      EXPECT_EQ(m_client.GetGameString(24, 3), L"scroll text 3 of block 24");
      EXPECT_EQ(m_client.GetGameString(0x0e01, 2), L"conversation line 2 of block 3585");
      EXPECT_EQ(m_client.GetGameString(77, 0), L"");   // no such block
      EXPECT_EQ(m_client.GetGameString(1, 500), L"");  // no such string
   }

   TEST_F(DebugClientTest, StringBlocksAreEnumeratedUntilTheHostSaysNo)
   {
      std::vector<unsigned int> blocks;
      unsigned int blockId = 0;
      unsigned int size24 = 0;
      {
         DebugClient::Lock lock(m_client);
         // EnumGameStringsBlock fills blockId for the index and returns false past the last block,
         // which ends the loop.
         for (unsigned int index = 0; m_client.EnumGameStringsBlock(index, blockId); ++index)
            blocks.push_back(blockId);
         size24 = m_client.GetStringsBlockSize(24);
      }

      std::vector<unsigned int> expected = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 24, 0x0e01, 0x0e02, 0x0e03 };
      EXPECT_EQ(blocks, expected);
      EXPECT_EQ(size24, 16u);
   }

   TEST_F(DebugClientTest, ReadMessageTakesTheOldestUnderTheLock)
   {
      // The first message carries every field; the second has type 0 and no text, so its text
      // comes back empty.
      m_host.QueueMessage(3, 1, "stopped", 42, 2.5);
      m_host.QueueMessage(0, 0);

      DebugClientMessage message;
      ASSERT_TRUE(m_client.ReadMessage(message));
      EXPECT_EQ(message.type, 3u);
      EXPECT_EQ(message.param1, 1u);
      EXPECT_EQ(message.param2, 42u);
      EXPECT_EQ(message.param3, 2.5);
      EXPECT_EQ(message.text, L"stopped");

      ASSERT_TRUE(m_client.ReadMessage(message));
      EXPECT_EQ(message.type, 0u);
      EXPECT_EQ(message.text, L"");

      // With the queue empty ReadMessage returns false, and the host saw PopMessage only twice, so
      // the empty read pops nothing.
      EXPECT_FALSE(m_client.ReadMessage(message));
      EXPECT_EQ(m_host.GetQueuedMessageCount(), 0u);
      EXPECT_EQ(m_host.CountCalls("PopMessage"), 2u);
   }

   TEST_F(DebugClientTest, PausedStateIsReadWithoutChangingIt)
   {
      // IsGamePaused reads the host's state; the host's flag is checked again after it to show the
      // read changed nothing.
      EXPECT_FALSE(m_client.IsGamePaused());
      EXPECT_FALSE(m_host.IsPaused());
      m_client.PauseGame(true);
      EXPECT_TRUE(m_host.IsPaused());
      EXPECT_TRUE(m_client.IsGamePaused());
      EXPECT_TRUE(m_host.IsPaused());
   }

   TEST_F(DebugClientTest, TeleportSetsLevelPositionAndFloorHeight)
   {
      SimGame& game = m_host.GetGame();
      // Tile (10, 20) of level 3 is at index 10 + 64 * 20, in rows of 64 tiles; its info[1] of 9
      // becomes the player's height after the teleport.
      game.levels[3].tiles[10 + 64 * 20].info[1] = 9;

      {
         DebugClient::Lock lock(m_client);
         m_client.GetPlayerInterface().Teleport(3, 10.5, 20.5);
      }

      EXPECT_EQ(game.attributes[4], 3u);
      EXPECT_EQ(game.position[0], 10.5);
      EXPECT_EQ(game.position[1], 20.5);
      EXPECT_EQ(game.position[2], 9.0);
      EXPECT_EQ(m_client.GetPlayerInterface().GetAttrCount(), 42u);
   }

   TEST_F(DebugClientTest, TileInfoComesFromTheWorkingLevel)
   {
      SimGame& game = m_host.GetGame();
      // Tile (1, 2) of level 6 is at index 1 + 64 * 2; after SetWorkingLevel(6), GetTileInfo reads
      // that level and returns 279.
      game.levels[6].tiles[1 + 64 * 2].info[5] = 279;
      m_client.SetWorkingLevel(6);

      DebugClient::Lock lock(m_client);
      EXPECT_EQ(m_client.GetTileInfo(1, 2, 5), 279u);
      EXPECT_EQ(m_client.GetNumLevels(), 9u);
   }

   TEST_F(DebugClientTest, StudioModeIsFlagZero)
   {
      // The default host is not in studio mode; a second host configured with studioMode reports
      // it through the client.
      EXPECT_FALSE(m_client.IsStudioMode());

      SimHostConfig config;
      config.studioMode = true;
      SimHost studio(config);
      DebugClient client;
      ASSERT_TRUE(client.Init(&studio));
      EXPECT_TRUE(client.IsStudioMode());
   }

   TEST(DebugClientGameFolderTest, FolderRules)
   {
      ::CreateDirectoryW((CurrentFolder() + L"folder game").c_str(), nullptr);
      const struct
      {
         std::string hostFolder;
         std::wstring expected;
      } cases[] = {
         { CurrentFolderAnsi() + "folder game", CurrentFolder() + L"folder game\\" },
         { CurrentFolderAnsi() + "folder game\\", CurrentFolder() + L"folder game\\" },
         { "folder game", CurrentFolder() + L"folder game\\" },                 // made absolute
         { CurrentFolderAnsi() + "folder game/../folder game", CurrentFolder() + L"folder game\\" },
         { CurrentFolderAnsi() + "no such folder", L"" },                     // missing
         { "", L"" },
      };
      // Each case gets its own host and client, and Init must succeed even when the folder does
      // not exist.
      for (const auto& entry : cases)
      {
         SimHostConfig config;
         config.gameFolder = entry.hostFolder;
         config.writeLuaSources = false;
         SimHost host(config);
         DebugClient client;
         ASSERT_TRUE(client.Init(&host));
         EXPECT_EQ(client.GetGameFolder(), entry.expected) << entry.hostFolder;
      }
   }
}
