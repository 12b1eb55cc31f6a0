// The frame's start against the host, its polling of the host's queue and
// the game and code debugger commands, with the game thread running.
#include "MainFrame.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"
#include "TestFolders.hpp"

#include <gtest/gtest.h>

namespace
{
   // Each test gets a host whose game thread runs and a frame connected to it with a recording
   // window added. Teardown checks that every host lock was released and that the host logged no
   // violations.
   class HostPumpTest : public testing::Test
   {
   protected:
      // The host takes its configuration at construction, so it is built from Config() in the
      // initialiser list.
      HostPumpTest()
         : m_host(Config())
      {
      }

      static SimHostConfig Config()
      {
         SimHostConfig config;
         // The initialisation test below expects the project file inside this folder.
         config.gameFolder = CurrentFolderAnsi() + "pumpgame";
         return config;
      }

      void SetUp() override
      {
         // The game thread runs before the frame connects, so initialisation reads a live host.
         m_host.StartGameThread(1);
         ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
         // The window is added after initialisation and records only notifications sent from then
         // on.
         m_frame.AddDebugWindow(&m_window);
      }

      void TearDown() override
      {
         // Teardown undoes SetUp in reverse order.
         m_frame.RemoveDebugWindow(&m_window);
         m_host.StopGameThread();
         // A depth of 0 means every lock taken during the test was released.
         EXPECT_EQ(m_host.GetLockDepth(), 0);
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      // The client's debugger ids are read in index order, so the comparisons also check the
      // order, as in { lua, conv, 99 }.
      std::vector<unsigned int> Ids()
      {
         std::vector<unsigned int> ids;
         DebugClient& client = m_frame.GetDebugClient();
         for (unsigned int index = 0; index < client.GetNumCodeDebugger(); ++index)
            ids.push_back(client.GetCodeDebuggerByIndex(index));
         return ids;
      }

      SimHost m_host;
      MainFrame m_frame;
      RecordingWindow m_window;
   };

   TEST_F(HostPumpTest, InitialisationReadsStateFolderAndImages)
   {
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      EXPECT_FALSE(m_frame.IsGamePaused());
      EXPECT_FALSE(strip.IsEnabled(32803));
      EXPECT_TRUE(strip.IsEnabled(32804));
      EXPECT_TRUE(strip.IsEnabled(32805));
      // The streamed id names whichever command in 32806 to 32809 is unexpectedly enabled.
      for (unsigned int id = 32806; id <= 32809; ++id)
         EXPECT_FALSE(strip.IsEnabled(id)) << id;

      EXPECT_EQ(m_frame.GetProjectManager().GetProjectFileName(), CurrentFolder() + L"pumpgame\\game.cfg");
      ASSERT_NE(m_frame.GetObjectImageList(), nullptr);
      EXPECT_EQ(::ImageList_GetImageCount(m_frame.GetObjectImageList()), 64);
   }

   // This test uses no fixture: no game thread runs, no window is added, and no game folder is
   // set. It shows that the frame takes the paused state from the host at initialisation.
   TEST(HostPumpInitTest, PausedGameAndNoFolder)
   {
      SimHostConfig config;
      config.startPaused = true;
      SimHost host(config);
      MainFrame frame;
      ASSERT_TRUE(frame.InitDebugClient(&host));
      EXPECT_TRUE(frame.IsGamePaused());
      EXPECT_TRUE(host.IsPaused());
      EXPECT_TRUE(frame.GetCommandStrip().IsEnabled(32803));
      EXPECT_FALSE(frame.GetCommandStrip().IsEnabled(32804));
      EXPECT_FALSE(frame.GetProjectManager().IsProjectLoaded());
   }

   TEST_F(HostPumpTest, AnnouncementsWithdrawalsAndStateChanges)
   {
      const unsigned int lua = SimHost::c_luaDebuggerId;
      const unsigned int conv = SimHost::c_conversationDebuggerId;
      // The rows run in order against one client, so each expected id list builds on the rows
      // before it.
      const struct
      {
         unsigned int type;
         unsigned int id;
         std::vector<unsigned int> idsAfter;
         std::vector<ReceivedNotification> broadcasts;
      } cases[] = {
         { 1, lua, { lua }, { { 8, 0, lua, false } } },
         { 1, lua, { lua }, { { 8, 0, lua, false } } },              // duplicate: one id, two broadcasts
         { 1, conv, { lua, conv }, { { 8, 0, conv, false } } },
         { 1, 99, { lua, conv, 99 }, { { 8, 0, 99, false } } },      // an id the host cannot hand out
         { 2, 42, { lua, conv, 99 }, { { 8, 1, 42, false } } },      // unknown withdrawal still broadcast
         { 2, lua, { conv, 99 }, { { 8, 1, lua, false } } },
         { 3, conv, { conv, 99 }, { { 8, 2, conv, false } } },
         { 7, conv, { conv, 99 }, {} },                              // other types are dropped
         { 2, 99, { conv }, { { 8, 1, 99, false } } },
      };

      // Traced through the rows: the four announcements give { lua, conv, 99 }, the duplicate lua
      // adds nothing, withdrawing lua leaves { conv, 99 }, and withdrawing 99 leaves { conv }.
      // Type 3 broadcasts with second field 2 and leaves the list alone. The broadcast's second
      // field is the message type minus one.
      for (const auto& entry : cases)
      {
         m_window.received.clear();
         m_host.QueueMessage(entry.type, entry.id, "debugger message");
         m_frame.PumpHostMessages();
         EXPECT_EQ(Ids(), entry.idsAfter) << "type " << entry.type << " id " << entry.id;
         EXPECT_EQ(m_window.received, entry.broadcasts) << "type " << entry.type << " id " << entry.id;
         // Each pump leaves the host's queue empty.
         EXPECT_EQ(m_host.GetQueuedMessageCount(), 0u);
      }

      // every announcement of a known debugger prepared its debug information
      EXPECT_EQ(m_host.GetSimCodeDebugger(lua)->GetPrepareCount(), 2u);
      EXPECT_EQ(m_host.GetSimCodeDebugger(conv)->GetPrepareCount(), 1u);
   }

   // Messages queued before a single pump must all be handled in queue order within that pump.
   TEST_F(HostPumpTest, WholeQueueIsDrainedInOrder)
   {
      m_host.QueueMessage(1, 5);
      m_host.QueueMessage(0, 0);   // the close request does not stop the reading
      m_host.QueueMessage(1, 6);
      m_host.QueueMessage(2, 5);
      m_frame.PumpHostMessages();

      // The type 0 message produces no broadcast of its own.
      std::vector<ReceivedNotification> expected = { { 8, 0, 5, false }, { 8, 0, 6, false }, { 8, 1, 5, false } };
      EXPECT_EQ(m_window.received, expected);
      // Announcing 5 and 6 and then withdrawing 5 leaves only 6.
      EXPECT_EQ(Ids(), std::vector<unsigned int>{ 6 });
      EXPECT_EQ(m_host.GetQueuedMessageCount(), 0u);
      // Equal counts mean every lock the pump took while reading several messages was released
      // again.
      EXPECT_EQ(m_host.CountCalls("Lock(true)"), m_host.CountCalls("Lock(false)"));
   }

   TEST_F(HostPumpTest, PauseAndRunBroadcastAndSwitchCommands)
   {
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();

      // After 32804 the host is paused and the window receives two notifications, in this order:
      // paused, then update data.
      m_frame.OnCommand(32804);
      EXPECT_TRUE(m_host.IsPaused());
      EXPECT_TRUE(m_frame.IsGamePaused());
      EXPECT_EQ(m_window.received,
         (std::vector<ReceivedNotification>{ { notifyGamePaused, 0, 0, false }, { notifyUpdateData, 0, 0, false } }));
      EXPECT_TRUE(strip.IsEnabled(32803));
      EXPECT_FALSE(strip.IsEnabled(32804));

      // the game does not tick while paused
      unsigned int ticks = m_host.GetTickCount();
      ::Sleep(30);
      EXPECT_EQ(m_host.GetTickCount(), ticks);

      m_window.received.clear();
      // Resuming sends one notification and swaps which of the two commands is enabled.
      m_frame.OnCommand(32803);
      EXPECT_FALSE(m_host.IsPaused());
      EXPECT_EQ(m_window.received, (std::vector<ReceivedNotification>{ { notifyGameResumed, 0, 0, false } }));
      EXPECT_FALSE(strip.IsEnabled(32803));
      EXPECT_TRUE(strip.IsEnabled(32804));
   }

   TEST_F(HostPumpTest, BreakAndStepCommandTheCodeDebuggers)
   {
      // The debugger is announced first so that the client knows its id before any command is sent
      // to it.
      SimCodeDebugger* lua = m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId);
      m_host.QueueMessage(1, SimHost::c_luaDebuggerId);
      m_frame.PumpHostMessages();

      // a running debugger breaks with step into
      m_host.StopGameThread();
      // With the game thread stopped, nothing but this test changes the forced state while the
      // command runs and is checked.
      lua->ForceState(codeDebuggerRunning);
      m_frame.OnCommand(32805);
      // The debugger received command 2, and its state became 1.
      EXPECT_EQ(lua->GetLastCommand(), 2u);
      EXPECT_EQ(lua->GetDebuggerState(), 1u);
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      EXPECT_FALSE(strip.IsEnabled(32805));
      EXPECT_TRUE(strip.IsEnabled(32806));
      EXPECT_FALSE(strip.IsEnabled(32807));

      // the game thread stops it at the next statement and reports the state
      m_host.StartGameThread(1);
      // The test polls for up to 1000 × 5 ms, about five seconds, for the game thread to queue its
      // state report. If no report arrives, the pump finds nothing and the size assertion fails.
      for (int wait = 0; wait < 1000 && m_host.GetQueuedMessageCount() == 0; ++wait)
         ::Sleep(5);
      m_window.received.clear();
      m_frame.PumpHostMessages();
      ASSERT_EQ(m_window.received.size(), 1u);
      // The report arrives as a type 3 message, so the broadcast's second field is 2.
      EXPECT_EQ(m_window.received[0], (ReceivedNotification{ 8, 2, SimHost::c_luaDebuggerId, false }));
      EXPECT_EQ(lua->GetDebuggerState(), 2u);
      EXPECT_TRUE(strip.IsEnabled(32807));
      // the stop names the source file it is in (opened by a frame with its
      // window: LuaFrameTest)
      std::wstring stoppedFile;
      {
         // The client lock is held only for this block and released at its end, which keeps the
         // lock depth at 0 for teardown.
         DebugClient::Lock lock(m_frame.GetDebugClient());
         DebugClientCodeDebugger stopped = m_frame.GetDebugClient().GetCodeDebugger(SimHost::c_luaDebuggerId);
         const CodeDebuggerLocation where = stopped.GetCurrentPos();
         // A negative index means the stop names no file; stoppedFile then stays empty and the
         // check below fails.
         if (where.sourceFileIndex >= 0)
            stoppedFile = stopped.GetSourceFileName(static_cast<unsigned int>(where.sourceFileIndex));
      }
      EXPECT_EQ(stoppedFile, CurrentFolder() + L"pumpgame\\scripts\\main.lua");

      // step over: command 1, running, Break on again
      m_frame.OnCommand(32808);
      EXPECT_EQ(lua->GetLastCommand(), 1u);
      EXPECT_TRUE(strip.IsEnabled(32805));
      EXPECT_FALSE(strip.IsEnabled(32808));
   }
}
