// The project window over the simulated host: the level list with its
// active level, level selection and its notification, the code debugger
// list with and without source files, and the breakpoint window.

#include "BreakpointListWindow.hpp"
#include "MainFrame.hpp"
#include "ProjectInfoWindow.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"
#include "TestFolders.hpp"
#include "WindowDriver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
   LRESULT CALLBACK HolderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
   }

   SimHostConfig TwelveLevels()
   {
      SimHostConfig config;
      config.levelCount = 12;
      config.gameFolder = CurrentFolderAnsi() + "projectgame";
      return config;
   }

   class ProjectWindowTest : public testing::Test
   {
   protected:
      ProjectWindowTest()
         : m_host(TwelveLevels())
      {
      }

      void SetUp() override
      {
         WNDCLASSW wc = {};
         wc.lpfnWndProc = HolderProc;
         wc.hInstance = ::GetModuleHandleW(nullptr);
         wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
         wc.lpszClassName = L"ProjectTestHolder";
         ::RegisterClassW(&wc);

         ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
         m_holder = ::CreateWindowW(L"ProjectTestHolder", L"Project", WS_OVERLAPPEDWINDOW | WS_VISIBLE |
            WS_CLIPCHILDREN, 0, 0, 300, 460, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
         RECT rect = {};
         ::GetClientRect(m_holder, &rect);
         ASSERT_NE(m_project.Create(m_holder, rect), nullptr);
         m_frame.AddDebugWindow(&m_project);
         m_frame.AddDebugWindow(&m_recorder);
         Refresh();
      }

      void TearDown() override
      {
         m_frame.RemoveDebugWindow(&m_recorder);
         m_frame.RemoveDebugWindow(&m_project);
         ::DestroyWindow(m_holder);
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      void Refresh()
      {
         DebugWindowNotification notification;
         notification.code = notifyUpdateData;
         m_project.ReceiveNotification(notification);
      }

      void Announce(unsigned int id)
      {
         m_frame.GetDebugClient().AddCodeDebugger(id);
         DebugWindowNotification notification;
         notification.code = notifyCodeDebuggerUpdate;
         notification.param1 = codeDebuggerAdded;
         notification.param2 = id;
         m_project.ReceiveNotification(notification);
      }

      std::wstring Text(HTREEITEM item) const
      {
         wchar_t buffer[300] = {};
         TVITEMW data = {};
         data.mask = TVIF_TEXT | TVIF_HANDLE;
         data.hItem = item;
         data.pszText = buffer;
         data.cchTextMax = 300;
         ::SendMessageW(m_project.GetTree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
         return buffer;
      }

      std::vector<HTREEITEM> Children(HTREEITEM parent) const
      {
         std::vector<HTREEITEM> items;
         for (HTREEITEM item = TreeView_GetChild(m_project.GetTree(), parent); item != nullptr;
              item = TreeView_GetNextSibling(m_project.GetTree(), item))
            items.push_back(item);
         return items;
      }

      std::vector<std::wstring> ChildTexts(HTREEITEM parent) const
      {
         std::vector<std::wstring> texts;
         for (HTREEITEM item : Children(parent))
            texts.push_back(Text(item));
         return texts;
      }

      std::size_t CountReceived(int code) const
      {
         return static_cast<std::size_t>(std::count_if(m_recorder.received.begin(), m_recorder.received.end(),
            [code](const ReceivedNotification& n) { return n.code == code; }));
      }

      SimHost m_host;
      MainFrame m_frame;
      ProjectInfoWindow m_project;
      RecordingWindow m_recorder;
      HWND m_holder = nullptr;
   };

   TEST_F(ProjectWindowTest, LevelListNamesTwelveLevelsAndMarksTheActiveOne)
   {
      const std::vector<std::wstring> levels = ChildTexts(m_project.GetLevelListItem());
      ASSERT_EQ(levels.size(), 12u);
      EXPECT_EQ(levels[0], L"Level 1: Goblins (active)");
      EXPECT_EQ(levels[8], L"Level 9: Moongate");
      EXPECT_EQ(levels[9], L"Level 10: unknown");
      EXPECT_EQ(levels[11], L"Level 12: unknown");
      // the active level is the selected item
      EXPECT_EQ(TreeView_GetSelection(m_project.GetTree()), Children(m_project.GetLevelListItem())[0]);
      // the root reads the project's state: the host's folder holds none yet
      const HTREEITEM root = TreeView_GetRoot(m_project.GetTree());
      EXPECT_EQ(Text(root), m_frame.GetProjectManager().IsProjectLoaded() ? L"Project: Unknown" : L"No project open.");
   }

   TEST_F(ProjectWindowTest, ChoosingALevelNotifiesOnceAndTheActiveOneNothing)
   {
      const std::vector<HTREEITEM> items = Children(m_project.GetLevelListItem());
      m_recorder.received.clear();

      TreeView_SelectItem(m_project.GetTree(), items[10]);
      EXPECT_EQ(m_frame.GetDebugClient().GetWorkingLevel(), 10u);
      EXPECT_EQ(CountReceived(notifyChangedLevel), 1u);
      EXPECT_EQ(Text(items[10]), L"Level 11: unknown (active)");
      EXPECT_EQ(Text(items[0]), L"Level 1: Goblins");

      // a refresh selects the active level again without a notification
      m_recorder.received.clear();
      Refresh();
      const std::vector<HTREEITEM> rebuilt = Children(m_project.GetLevelListItem());
      EXPECT_EQ(TreeView_GetSelection(m_project.GetTree()), rebuilt[10]);
      EXPECT_EQ(m_frame.GetDebugClient().GetWorkingLevel(), 10u);

      // choosing the level that is active already sends nothing
      TreeView_SelectItem(m_project.GetTree(), m_project.GetDebuggerListItem());
      TreeView_SelectItem(m_project.GetTree(), rebuilt[10]);
      EXPECT_EQ(CountReceived(notifyChangedLevel), 0u);
      EXPECT_EQ(Text(rebuilt[10]), L"Level 11: unknown (active)");
   }

   TEST_F(ProjectWindowTest, DebuggersListTheirSourceFilesWhenTheyHaveAny)
   {
      m_host.GetSimCodeDebugger(SimHost::c_conversationDebuggerId)->SetSourceFileNames({});
      Announce(SimHost::c_luaDebuggerId);
      Announce(SimHost::c_conversationDebuggerId);

      const std::vector<HTREEITEM> debuggers = Children(m_project.GetDebuggerListItem());
      ASSERT_EQ(debuggers.size(), 2u);
      EXPECT_EQ(Text(debuggers[0]), L"Lua script code");
      EXPECT_EQ(Text(debuggers[1]), L"Conversation code");

      EXPECT_EQ(ChildTexts(debuggers[0]),
         (std::vector<std::wstring>{ L"Sourcecode files", L"Breakpoints list", L"Watches", L"Callstack" }));
      // paths relative to the game folder
      EXPECT_EQ(ChildTexts(Children(debuggers[0])[0]),
         (std::vector<std::wstring>{ L"scripts\\main.lua", L"scripts\\quests.lua" }));
      EXPECT_EQ(ChildTexts(debuggers[1]), (std::vector<std::wstring>{ L"Breakpoints list", L"Watches", L"Callstack" }));

      // a withdrawn debugger leaves the list
      m_frame.GetDebugClient().RemoveCodeDebugger(SimHost::c_conversationDebuggerId);
      DebugWindowNotification removed;
      removed.code = notifyCodeDebuggerUpdate;
      removed.param1 = codeDebuggerRemoved;
      removed.param2 = SimHost::c_conversationDebuggerId;
      m_project.ReceiveNotification(removed);
      EXPECT_EQ(Children(m_project.GetDebuggerListItem()).size(), 1u);
   }

   TEST_F(ProjectWindowTest, DoubleClickOnBreakpointsListOpensAnEmptyListOf1024Rows)
   {
      Announce(SimHost::c_luaDebuggerId);
      const std::vector<HTREEITEM> entries = Children(Children(m_project.GetDebuggerListItem())[0]);
      ASSERT_EQ(entries.size(), 4u);

      // "Watches" and "Callstack" open nothing
      TreeView_SelectItem(m_project.GetTree(), entries[2]);
      m_project.OnDoubleClick();
      TreeView_SelectItem(m_project.GetTree(), entries[3]);
      m_project.OnDoubleClick();
      EXPECT_EQ(m_project.GetBreakpointWindow(SimHost::c_luaDebuggerId), nullptr);

      TreeView_SelectItem(m_project.GetTree(), entries[1]);
      NMHDR click = { m_project.GetTree(), 0, static_cast<UINT>(NM_DBLCLK) };
      ::SendMessageW(m_project.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
      auto* breakpoints = static_cast<BreakpointListWindow*>(m_project.GetBreakpointWindow(SimHost::c_luaDebuggerId));
      ASSERT_NE(breakpoints, nullptr);
      ASSERT_TRUE(breakpoints->IsWindow());
      EXPECT_EQ(breakpoints->GetCodeDebuggerId(), SimHost::c_luaDebuggerId);
      EXPECT_EQ(::SendMessageW(breakpoints->GetList(), LVM_GETITEMCOUNT, 0, 0), 1024);
      const HWND header = reinterpret_cast<HWND>(::SendMessageW(breakpoints->GetList(), LVM_GETHEADER, 0, 0));
      EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 0);
      // the breakpoint window hears of its debugger only through the project window
      EXPECT_TRUE(std::find(m_frame.GetDebugWindows().begin(), m_frame.GetDebugWindows().end(), breakpoints) ==
         m_frame.GetDebugWindows().end());

      // a second double click keeps the same window
      m_project.OnDoubleClick();
      EXPECT_EQ(m_project.GetBreakpointWindow(SimHost::c_luaDebuggerId), breakpoints);

      // the debugger's withdrawal closes it
      m_frame.GetDebugClient().RemoveCodeDebugger(SimHost::c_luaDebuggerId);
      DebugWindowNotification removed;
      removed.code = notifyCodeDebuggerUpdate;
      removed.param1 = codeDebuggerRemoved;
      removed.param2 = SimHost::c_luaDebuggerId;
      m_project.ReceiveNotification(removed);
      EXPECT_EQ(m_project.GetBreakpointWindow(SimHost::c_luaDebuggerId), nullptr);
   }

   TEST_F(ProjectWindowTest, PictureOfTheProjectTree)
   {
      Announce(SimHost::c_luaDebuggerId);
      Announce(SimHost::c_conversationDebuggerId);
      TreeView_SelectItem(m_project.GetTree(), Children(m_project.GetLevelListItem())[2]);
      ::RedrawWindow(m_holder, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowPng(m_holder, L"project-tree.png"));
   }
}
