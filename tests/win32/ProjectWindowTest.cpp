// The project window over the simulated host: the level list with its
// active level, level selection and its notification, the code debugger
// list with and without source files, and the breakpoint window the frame
// floats beside it.

#include "BreakpointListWindow.hpp"
#include "FrameFixture.hpp"
#include "MainFrame.hpp"
#include "ProjectInfoWindow.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"
#include "TestFolders.hpp"
#include "WindowDriver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
   LRESULT CALLBACK HolderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
   }

   std::wstring ItemText(HWND tree, HTREEITEM item)
   {
      wchar_t buffer[300] = {};
      TVITEMW data = {};
      data.mask = TVIF_TEXT | TVIF_HANDLE;
      data.hItem = item;
      data.pszText = buffer;
      data.cchTextMax = 300;
      ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
      return buffer;
   }

   std::vector<HTREEITEM> ChildItems(HWND tree, HTREEITEM parent)
   {
      std::vector<HTREEITEM> items;
      for (HTREEITEM item = TreeView_GetChild(tree, parent); item != nullptr; item = TreeView_GetNextSibling(tree, item))
         items.push_back(item);
      return items;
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

      std::wstring Text(HTREEITEM item) const { return ItemText(m_project.GetTree(), item); }
      std::vector<HTREEITEM> Children(HTREEITEM parent) const { return ChildItems(m_project.GetTree(), parent); }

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

   TEST_F(ProjectWindowTest, PictureOfTheProjectTree)
   {
      Announce(SimHost::c_luaDebuggerId);
      Announce(SimHost::c_conversationDebuggerId);
      TreeView_SelectItem(m_project.GetTree(), Children(m_project.GetLevelListItem())[2]);
      ::RedrawWindow(m_holder, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowPng(m_holder, L"project-tree.png"));
   }

   // the project window as the frame shows it at start, over a game whose Lua
   // debugger the host has announced
   class ProjectFrameTest : public FrameFixture
   {
   protected:
      void SetUp() override
      {
         FrameFixture::SetUp();
         m_host.QueueMessage(1, SimHost::c_luaDebuggerId);
         m_frame.PumpHostMessages();
         Pump();
      }

      HWND Tree() { return m_frame.GetProjectInfo().GetTree(); }

      // the entry of that text under the Lua debugger; null when there is none
      HTREEITEM DebuggerEntry(const wchar_t* text)
      {
         const std::vector<HTREEITEM> debuggers = ChildItems(Tree(), m_frame.GetProjectInfo().GetDebuggerListItem());
         if (debuggers.size() != 1)
            return nullptr;
         for (HTREEITEM entry : ChildItems(Tree(), debuggers[0]))
         {
            if (ItemText(Tree(), entry) == text)
               return entry;
         }
         return nullptr;
      }

      // a double click on the middle of a tree item as a person's mouse gives
      // it, all four messages queued before the loop runs: the tree follows a
      // press in a loop of its own until the button goes up
      void DoubleClickItem(HTREEITEM item)
      {
         // the message takes the item in the rectangle's place
         RECT rect = {};
         std::memcpy(&rect, &item, sizeof(item));
         ASSERT_TRUE(::SendMessageW(Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
         const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
         ::PostMessageW(Tree(), WM_LBUTTONDOWN, MK_LBUTTON, point);
         ::PostMessageW(Tree(), WM_LBUTTONUP, 0, point);
         ::PostMessageW(Tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
         ::PostMessageW(Tree(), WM_LBUTTONUP, 0, point);
         Pump();
      }
   };

   TEST_F(ProjectFrameTest, BreakpointsListOpensAFloatingListOf1024RowsBesideTheTreeUntilTheDebuggerGoes)
   {
      const unsigned int lua = SimHost::c_luaDebuggerId;
      const HTREEITEM breakpointsItem = DebuggerEntry(L"Breakpoints list");
      const HTREEITEM watches = DebuggerEntry(L"Watches");
      const HTREEITEM callStack = DebuggerEntry(L"Callstack");
      ASSERT_NE(breakpointsItem, nullptr);
      ASSERT_NE(watches, nullptr);
      ASSERT_NE(callStack, nullptr);

      // "Watches" and "Callstack" open nothing
      DoubleClickItem(watches);
      DoubleClickItem(callStack);
      EXPECT_EQ(m_frame.GetBreakpointWindow(lua), nullptr);

      DoubleClickItem(breakpointsItem);
      BreakpointListWindow* breakpoints = m_frame.GetBreakpointWindow(lua);
      ASSERT_NE(breakpoints, nullptr);
      ASSERT_TRUE(breakpoints->IsWindow());
      EXPECT_EQ(breakpoints->GetCodeDebuggerId(), lua);
      EXPECT_EQ(::SendMessageW(breakpoints->GetList(), LVM_GETITEMCOUNT, 0, 0), 1024);
      const HWND header = reinterpret_cast<HWND>(::SendMessageW(breakpoints->GetList(), LVM_GETHEADER, 0, 0));
      EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 0);

      // a floating box of the frame's docking layer, at the project window's
      // right edge and top, 500 by 150 as its row of the docking table says
      const HWND box = ::GetParent(breakpoints->GetHandle());
      EXPECT_TRUE(::IsWindowVisible(box));
      EXPECT_EQ(::GetAncestor(box, GA_PARENT), ::GetDesktopWindow());
      EXPECT_EQ(::GetWindow(box, GW_OWNER), m_frame.GetHandle());
      RECT boxRect = {};
      RECT projectRect = {};
      ::GetWindowRect(box, &boxRect);
      ::GetWindowRect(m_frame.GetProjectInfo().GetHandle(), &projectRect);
      EXPECT_EQ(boxRect.left, projectRect.right);
      EXPECT_EQ(boxRect.top, projectRect.top);
      EXPECT_EQ(boxRect.right - boxRect.left, 500);
      EXPECT_EQ(boxRect.bottom - boxRect.top, 150);

      // a second double click keeps the same window in the same box
      DoubleClickItem(breakpointsItem);
      EXPECT_EQ(m_frame.GetBreakpointWindow(lua), breakpoints);
      EXPECT_EQ(::GetParent(breakpoints->GetHandle()), box);

      // closed, it is shown again by the next double click
      ::PostMessageW(box, WM_CLOSE, 0, 0);
      Pump();
      EXPECT_FALSE(::IsWindowVisible(box));
      DoubleClickItem(breakpointsItem);
      EXPECT_EQ(m_frame.GetBreakpointWindow(lua), breakpoints);
      EXPECT_TRUE(::IsWindowVisible(box));

      // the host withdraws the debugger: the window goes, and its box with it
      m_host.QueueMessage(2, lua);
      m_frame.PumpHostMessages();
      Pump();
      EXPECT_EQ(m_frame.GetBreakpointWindow(lua), nullptr);
      EXPECT_FALSE(::IsWindow(box));
   }
}
