// The frame window made inside the test program: its parts, the docking
// window report and the quit code of its destruction.
#include "ChildWindowBase.hpp"
#include "DockingWindowBase.hpp"
#include "MainFrame.hpp"
#include "SimHost.hpp"

#include <gtest/gtest.h>
#include <commctrl.h>

namespace
{
   TEST(FrameWindowTest, FrameReportsClosedDockingWindowsAndQuitsWithOne)
   {
      SimHost host(SimHostConfig{});
      MainFrame frame;
      ASSERT_TRUE(frame.InitDebugClient(&host));
      HWND window = frame.CreateFrame();
      ASSERT_NE(window, nullptr);

      wchar_t title[64] = {};
      ::GetWindowTextW(window, title, 64);
      EXPECT_STREQ(title, L"Grottix Debugger");
      ASSERT_NE(frame.GetStatusBar(), nullptr);
      ::GetWindowTextW(frame.GetStatusBar(), title, 64);
      EXPECT_STREQ(title, L"Ready");
      ASSERT_NE(frame.GetMDIClient(), nullptr);
      // Open Project is off outside studio mode
      EXPECT_FALSE(frame.GetCommandStrip().IsEnabled(32801));

      DockingWindowBase hotspots(idHotspotListWindow);
      frame.AddDebugWindow(&hotspots);
      hotspots.OnUndocked();
      MSG msg = {};
      ASSERT_TRUE(::PeekMessageW(&msg, window, WM_APP + 10, WM_APP + 10, PM_REMOVE));
      EXPECT_EQ(msg.wParam, 3u);
      frame.RemoveDebugWindow(&hotspots);

      // a window that is not registered has no frame to tell
      hotspots.OnUndocked();
      EXPECT_FALSE(::PeekMessageW(&msg, window, WM_APP + 10, WM_APP + 10, PM_REMOVE));

      // document windows take their titles from the string table; the MDI
      // client arranges only children that are visible
      ::ShowWindow(window, SW_SHOW);
      {
         ChildWindowBase<131> tileMap;
         ChildWindowBase<130> strings;
         RECT rect = { 0, 0, 300, 200 };
         ASSERT_NE(tileMap.CreateChild(frame.GetMDIClient(), rect, false), nullptr);
         ASSERT_NE(strings.CreateChild(frame.GetMDIClient(), rect, true), nullptr);
         ::GetWindowTextW(tileMap.GetHandle(), title, 64);
         EXPECT_STREQ(title, L"Tilemap View");
         ::GetWindowTextW(strings.GetHandle(), title, 64);
         EXPECT_STREQ(title, L"Game Strings");
         EXPECT_EQ(::GetParent(strings.GetHandle()), frame.GetMDIClient());
         EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(frame.GetMDIClient(), WM_MDIGETACTIVE, 0, 0)),
            strings.GetHandle());
         EXPECT_EQ(ChildWindowBase<129>::GetTitle(), L"Lua Source File");
         ::SendMessageW(frame.GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(strings.GetHandle()), 0);

         // tiled vertically the two stand side by side; cascaded each is offset
         const struct
         {
            unsigned int command;
            bool sameTop;
            bool sameLeft;
         } arrangements[] = { { 57652, true, false }, { 57650, false, false } };
         for (const auto& arrangement : arrangements)
         {
            frame.OnCommand(arrangement.command);
            RECT first = {};
            RECT second = {};
            ::GetWindowRect(tileMap.GetHandle(), &first);
            ::GetWindowRect(strings.GetHandle(), &second);
            EXPECT_EQ(first.top == second.top, arrangement.sameTop) << arrangement.command;
            EXPECT_EQ(first.left == second.left, arrangement.sameLeft) << arrangement.command;
         }
      }

      ::DestroyWindow(window);
      EXPECT_EQ(frame.GetHandle(), nullptr);
      ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
      EXPECT_EQ(msg.wParam, 1u);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }
}
