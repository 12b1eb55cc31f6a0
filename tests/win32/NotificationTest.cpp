// Registration of debug windows and the dispatch of notifications.
#include "ContainerWindowBase.hpp"
#include "DockingWindowBase.hpp"
#include "LuaSourceWindow.hpp"
#include "MainFrame.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"

#include <gtest/gtest.h>

namespace
{
   DebugWindowNotification Make(int code, unsigned int param1 = 0, unsigned int param2 = 0, bool directed = false)
   {
      // Both params default to zero and directed to false, so broadcasts only need a code.
      DebugWindowNotification notification;
      notification.code = code;
      notification.param1 = param1;
      notification.param2 = param2;
      notification.directed = directed;
      return notification;
   }

   class NotificationTest : public testing::Test
   {
   protected:
      NotificationTest()
         : m_host(SimHostConfig{})
      {
      }

      void SetUp() override
      {
         // A fatal assertion here skips the test body when the frame cannot connect to the host.
         ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
      }

      void TearDown() override
      {
         // The simulated host collects its violations as strings; every test must end with none.
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      SimHost m_host;
      MainFrame m_frame;
   };

   TEST_F(NotificationTest, RegistrationTable)
   {
      // windows a, b; the steps and how many broadcasts each then receives
      RecordingWindow a;
      RecordingWindow b;
      const struct
      {
         const char* step;
         void (*action)(MainFrame&, RecordingWindow&, RecordingWindow&);
         std::size_t aPerBroadcast;
         std::size_t bPerBroadcast;
      } steps[] = {
         { "nothing registered", [](MainFrame&, RecordingWindow&, RecordingWindow&) {}, 0, 0 },
         { "a added", [](MainFrame& f, RecordingWindow& x, RecordingWindow&) { f.AddDebugWindow(&x); }, 1, 0 },
         { "a added twice", [](MainFrame& f, RecordingWindow& x, RecordingWindow&) { f.AddDebugWindow(&x); }, 2, 0 },
         { "b added", [](MainFrame& f, RecordingWindow&, RecordingWindow& y) { f.AddDebugWindow(&y); }, 2, 1 },
         { "a removed once", [](MainFrame& f, RecordingWindow& x, RecordingWindow&) { f.RemoveDebugWindow(&x); }, 0, 1 },
         { "a removed again", [](MainFrame& f, RecordingWindow& x, RecordingWindow&) { f.RemoveDebugWindow(&x); }, 0, 1 },
         { "b removed", [](MainFrame& f, RecordingWindow&, RecordingWindow& y) { f.RemoveDebugWindow(&y); }, 0, 0 },
      };

      // The steps build on each other over the same a and b; received is cleared after each action
      // so only the following broadcast is counted.
      for (const auto& step : steps)
      {
         step.action(m_frame, a, b);
         a.received.clear();
         b.received.clear();
         DebugWindowNotification notification = Make(notifyUpdateData);
         m_frame.SendNotification(notification, false, nullptr);
         // Registration keeps duplicates (a added twice receives 2 per broadcast), yet one
         // RemoveDebugWindow drops all of a's entries, and removing a window that is no longer
         // registered changes nothing.
         EXPECT_EQ(a.received.size(), step.aPerBroadcast) << step.step;
         EXPECT_EQ(b.received.size(), step.bPerBroadcast) << step.step;
      }

      // The two additions of a give initCount 2, and doneCount is expected to match it by the end;
      // after its last removal a no longer knows the frame and the list is empty.
      EXPECT_EQ(a.initCount, 2);
      EXPECT_EQ(a.doneCount, 2);
      EXPECT_EQ(a.GetMainFrame(), nullptr);
      EXPECT_TRUE(m_frame.GetDebugWindows().empty());
   }

   TEST_F(NotificationTest, RegisteredWindowKnowsTheFrame)
   {
      RecordingWindow window;
      m_frame.AddDebugWindow(&window);
      EXPECT_EQ(window.GetMainFrame(), &m_frame);
      m_frame.RemoveDebugWindow(&window);
      EXPECT_EQ(window.GetMainFrame(), nullptr);
   }

   TEST_F(NotificationTest, ExcludeSenderTable)
   {
      const struct
      {
         const char* name;
         bool excludeSender;
         int sender; // index of the sender, -1 for none
         std::vector<std::size_t> expected;
      } cases[] = {
         { "broadcast from the frame", false, -1, { 1, 1, 2 } },
         { "view excludes itself", true, 0, { 0, 1, 2 } },
         { "view includes itself", false, 0, { 1, 1, 2 } },
         { "twice-registered sender skips both entries", true, 2, { 1, 1, 0 } },
         { "exclude with no sender", true, -1, { 1, 1, 2 } },
      };

      for (const auto& entry : cases)
      {
         // Fresh windows for each case; window 2 is registered twice, so a plain broadcast gives
         // it 2 notifications.
         RecordingWindow windows[3];
         m_frame.AddDebugWindow(&windows[0]);
         m_frame.AddDebugWindow(&windows[1]);
         m_frame.AddDebugWindow(&windows[2]);
         m_frame.AddDebugWindow(&windows[2]);

         DebugWindowNotification notification = Make(notifySelectedTile, 12, 34);
         m_frame.SendNotification(notification, entry.excludeSender,
            entry.sender >= 0 ? &windows[entry.sender] : nullptr);

         for (int index = 0; index < 3; ++index)
         {
            EXPECT_EQ(windows[index].received.size(), entry.expected[index]) << entry.name << ", window " << index;
            for (const ReceivedNotification& received : windows[index].received)
               EXPECT_EQ(received, (ReceivedNotification{ notifySelectedTile, 12, 34, false })) << entry.name;
         }

         // One removal per window clears both entries of window 2, so the next case starts with
         // nothing registered, and all three are removed before they go out of scope.
         for (RecordingWindow& window : windows)
            m_frame.RemoveDebugWindow(&window);
      }
   }

   TEST_F(NotificationTest, ContainerPassesOnlyDirectedNotifications)
   {
      RecordingWindow inner;
      ContainerWindowBase container(inner);
      RecordingWindow other;

      m_frame.AddDebugWindow(&container);
      m_frame.AddDebugWindow(&other);
      // the container registered its view; the view knows the frame
      ASSERT_EQ(m_frame.GetDebugWindows().size(), 3u);
      EXPECT_EQ(inner.GetMainFrame(), &m_frame);

      const struct
      {
         const char* name;
         DebugWindowNotification notification;
         bool directedToContainer;
         std::size_t innerCount;
         std::size_t otherCount;
      } cases[] = {
         { "broadcast reaches the view once", Make(notifyGamePaused), false, 1, 1 },
         { "directed to the container reaches the view once", Make(notifyUpdateData, 0, 0, true), true, 1, 0 },
         { "undirected to the container is dropped", Make(notifyGameResumed), true, 0, 0 },
      };

      for (const auto& entry : cases)
      {
         inner.received.clear();
         other.received.clear();
         DebugWindowNotification notification = entry.notification;
         // DispatchNotification targets the container alone, so other receives nothing; the
         // container passes on only notifications whose directed flag is set, and a broadcast
         // still reaches the view once, not twice.
         if (entry.directedToContainer)
            m_frame.DispatchNotification(notification, &container);
         else
            m_frame.SendNotification(notification, false, nullptr);

         EXPECT_EQ(inner.received.size(), entry.innerCount) << entry.name;
         EXPECT_EQ(other.received.size(), entry.otherCount) << entry.name;
         for (const ReceivedNotification& received : inner.received)
            EXPECT_EQ(received.code, entry.notification.code) << entry.name;
      }

      m_frame.RemoveDebugWindow(&container);
      // Removing the container also removes its view and clears the view's frame, leaving only
      // other registered.
      EXPECT_EQ(inner.GetMainFrame(), nullptr);
      ASSERT_EQ(m_frame.GetDebugWindows().size(), 1u);
      EXPECT_EQ(m_frame.GetDebugWindows()[0], &other);
      m_frame.RemoveDebugWindow(&other);
   }

   TEST_F(NotificationTest, StateChangeShowsTheCodeDebuggersState)
   {
      // a Lua debugger stopped in its second source file
      SimCodeDebugger* sim = m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId);
      sim->SetSourceFileNames({ "C:/game/scripts/main.lua", "C:/game/scripts/quests.lua" });
      sim->SetPosition(1, 4, 0, true);
      sim->ForceState(codeDebuggerBreak);

      RecordingWindow window;
      m_frame.AddDebugWindow(&window);
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      EXPECT_TRUE(strip.IsEnabled(32805));
      EXPECT_FALSE(strip.IsEnabled(32806));

      DebugWindowNotification notification = Make(notifyCodeDebuggerUpdate, 2, SimHost::c_luaDebuggerId);
      // The strip is set from the debugger's state read at notification time, not from the
      // notification: the same notification object is resent after each ForceState and the enabled
      // commands flip with the state.
      m_frame.SendNotification(notification, false, nullptr);

      EXPECT_FALSE(strip.IsEnabled(32805));
      for (unsigned int id = 32806; id <= 32809; ++id)
         EXPECT_TRUE(strip.IsEnabled(id)) << id;
      // a frame without its window has nowhere to show the file (the frame
      // with its window opens it: LuaFrameTest)
      EXPECT_TRUE(m_frame.GetLuaDocuments().GetWindows().empty());
      // The window receives the notification exactly once; the frame's own handling sends no
      // further notification to it.
      ASSERT_EQ(window.received.size(), 1u);

      // running again: Break back on, Run and steps off, no file asked for
      sim->ForceState(codeDebuggerRunning);
      m_frame.SendNotification(notification, false, nullptr);
      EXPECT_TRUE(strip.IsEnabled(32805));
      EXPECT_FALSE(strip.IsEnabled(32806));
      EXPECT_TRUE(m_frame.GetLuaDocuments().GetWindows().empty());

      // stopped in code without a source file: nothing to open
      sim->SetPosition(-1, 0, 0x30, false);
      sim->ForceState(codeDebuggerBreak);
      m_frame.SendNotification(notification, false, nullptr);
      EXPECT_TRUE(strip.IsEnabled(32806));
      EXPECT_TRUE(m_frame.GetLuaDocuments().GetWindows().empty());

      m_frame.RemoveDebugWindow(&window);
   }

   TEST_F(NotificationTest, LuaWindowsAreFoundByNameWhateverTheCase)
   {
      LuaSourceWindow lua;
      lua.SetFileName(L"C:\\Game\\Scripts\\Main.lua");
      m_frame.GetLuaDocuments().Add(lua);
      // Adding a Lua window to the documents gives it the frame, and removing it clears that
      // again.
      EXPECT_EQ(lua.GetMainFrame(), &m_frame);

      // Open matches the path whatever its case and returns the window already there instead of
      // adding another, so the count stays 1.
      EXPECT_EQ(m_frame.GetLuaDocuments().Open(L"c:\\game\\scripts\\MAIN.LUA"), &lua);
      EXPECT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 1u);

      // Lua windows receive no notifications
      DebugWindowNotification notification = Make(notifyUpdateData);
      m_frame.SendNotification(notification, false, nullptr);
      EXPECT_TRUE(m_frame.GetDebugWindows().empty());

      m_frame.GetLuaDocuments().Remove(lua);
      EXPECT_EQ(lua.GetMainFrame(), nullptr);
      EXPECT_TRUE(m_frame.GetLuaDocuments().GetWindows().empty());
   }

   // a window answers with its own row of the docking table; an id without
   // a row docks at the bottom, untitled
   TEST(DockingWindowTest, WindowsAnswerWithTheirRow)
   {
      // Ids 0 to 11 are checked against the table; each id without a row must fall back to docking
      // side 0, 200 by 100 for both sizes and an empty caption.
      unsigned int rows = 0;
      for (unsigned int id = 0; id < 12; ++id)
      {
         const DockingWindowInfo* row = FindDockingWindowInfo(id);
         rows += row != nullptr ? 1 : 0;
         DockingWindowBase window(id);
         // Starts at -1 so the check shows that GetDockingPosition wrote a value.
         int side = -1;
         int width = 0;
         int height = 0;
         std::wstring caption;
         window.GetDockingPosition(side);
         EXPECT_EQ(side, row != nullptr ? row->dockSide : 0) << id;
         window.GetDockingSize(width, height);
         EXPECT_EQ(width, row != nullptr ? row->dockingWidth : 200) << id;
         EXPECT_EQ(height, row != nullptr ? row->dockingHeight : 100) << id;
         window.GetFloatingSize(width, height);
         EXPECT_EQ(width, row != nullptr ? row->floatingWidth : 200) << id;
         EXPECT_EQ(height, row != nullptr ? row->floatingHeight : 100) << id;
         window.GetCaption(caption);
         EXPECT_EQ(caption, row != nullptr ? row->caption : L"") << id;
         // Every row found must carry its own id, positive sizes and a non-empty caption.
         if (row != nullptr)
         {
            EXPECT_EQ(row->windowId, id);
            EXPECT_GT(row->dockingWidth, 0) << id;
            EXPECT_GT(row->floatingHeight, 0) << id;
            EXPECT_NE(std::wstring(row->caption), L"") << id;
         }
      }
      // player info, object list, hotspots, tile info, breakpoints, project
      EXPECT_EQ(rows, 6u);
   }

   TEST(DockingWindowTest, SideCodesOfTheTable)
   {
      const struct
      {
         int code;
         Toolkit::DockSide side;
      } cases[] = {
         { 0, Toolkit::dockBottom }, { 1, Toolkit::dockRight }, { 2, Toolkit::dockTop }, { 3, Toolkit::dockLeft },
         { 9, Toolkit::dockLeft },
      };
      // Codes 0 to 3 map to their own sides; any other code, 9 here, is expected to give dockLeft.
      for (const auto& c : cases)
         EXPECT_EQ(DockSideFromCode(c.code), c.side) << c.code;
   }
}
