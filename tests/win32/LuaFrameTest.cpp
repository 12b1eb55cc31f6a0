// The frame with Lua windows: a code debugger that stops opens its source
// file with the current line marked, a second stop in the same file moves
// the single marker, and a run or step command clears the markers.

#include "LuaSourceWindow.hpp"
#include "MainFrame.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"
#include "TestFolders.hpp"
#include "WindowDriver.hpp"

#include <gtest/gtest.h>

namespace
{
   class LuaFrameTest : public testing::Test
   {
   protected:
      LuaFrameTest()
         : m_host(Config())
      {
      }

      static SimHostConfig Config()
      {
         SimHostConfig config;
         config.gameFolder = CurrentFolderAnsi() + "luaframegame";
         return config;
      }

      static void SetUpTestSuite()
      {
         s_editorLibrary = ::LoadLibraryW(L"Scintilla.dll");
      }

      static void TearDownTestSuite()
      {
         ::FreeLibrary(s_editorLibrary);
      }

      void SetUp() override
      {
         ASSERT_NE(s_editorLibrary, nullptr);
         ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
         ASSERT_NE(m_frame.CreateFrame(), nullptr);
         ::ShowWindow(m_frame.GetHandle(), SW_SHOW);
         m_frame.AddDebugWindow(&m_window);
         m_host.QueueMessage(1, SimHost::c_luaDebuggerId);
         m_frame.PumpHostMessages();
      }

      void TearDown() override
      {
         m_frame.RemoveDebugWindow(&m_window);
         ::DestroyWindow(m_frame.GetHandle());
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      // the debugger stops at a line of a source file and says so
      void StopAt(int fileIndex, int line)
      {
         SimCodeDebugger* lua = m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId);
         lua->SetPosition(fileIndex, line, 0, true);
         lua->ForceState(codeDebuggerBreak);
         m_host.QueueMessage(3, SimHost::c_luaDebuggerId);
         m_frame.PumpHostMessages();
      }

      static long long MarkedLine(LuaSourceWindow& window, long long from = 0)
      {
         return window.GetEditor().Send(EDM_MARKERNEXT, static_cast<WPARAM>(from),
            1 << LuaScriptEditorView::c_currentLineMarker);
      }

      static HMODULE s_editorLibrary;
      SimHost m_host;
      MainFrame m_frame;
      RecordingWindow m_window;
   };

   HMODULE LuaFrameTest::s_editorLibrary = nullptr;

   TEST_F(LuaFrameTest, BreakOpensTheFileAndMarksTheLine)
   {
      StopAt(0, 3);
      ASSERT_EQ(m_frame.GetLuaWindows().size(), 1u);
      LuaSourceWindow& window = *m_frame.GetLuaWindows()[0];
      EXPECT_EQ(window.GetFileName(), CurrentFolder() + L"luaframegame\\scripts\\main.lua");
      EXPECT_EQ(MarkedLine(window), 2);
      EXPECT_EQ(MarkedLine(window, 3), -1);
      EXPECT_GT(window.GetEditor().Send(EDM_GETLENGTH), 0);

      // a second stop in the same file: the same window, one marker
      StopAt(0, 5);
      ASSERT_EQ(m_frame.GetLuaWindows().size(), 1u);
      EXPECT_EQ(MarkedLine(window), 4);
      EXPECT_EQ(MarkedLine(window, 5), -1);

      ::RedrawWindow(m_frame.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"lua-frame-stopped.png"));

      // a stop in the other file opens a second window
      StopAt(1, 2);
      ASSERT_EQ(m_frame.GetLuaWindows().size(), 2u);
      EXPECT_EQ(MarkedLine(*m_frame.GetLuaWindows()[1]), 1);
   }

   TEST_F(LuaFrameTest, RunAndStepCommandsClearTheMarkers)
   {
      const unsigned int commands[] = { 32806, 32807, 32808, 32809 };
      for (unsigned int command : commands)
      {
         StopAt(0, 2);
         ASSERT_FALSE(m_frame.GetLuaWindows().empty());
         EXPECT_EQ(MarkedLine(*m_frame.GetLuaWindows()[0]), 1) << command;
         m_frame.OnCommand(command);
         for (LuaSourceWindow* window : m_frame.GetLuaWindows())
            EXPECT_EQ(MarkedLine(*window), -1) << command;
      }
   }

   TEST_F(LuaFrameTest, OpeningTheSameFileInAnotherCaseFindsItsWindow)
   {
      const std::wstring name = CurrentFolder() + L"luaframegame\\scripts\\quests.lua";
      LuaSourceWindow* first = m_frame.OpenLuaSourceFile(name);
      ASSERT_NE(first, nullptr);
      std::wstring upper = name;
      for (wchar_t& c : upper)
         c = static_cast<wchar_t>(::towupper(c));
      EXPECT_EQ(m_frame.OpenLuaSourceFile(upper), first);
      EXPECT_EQ(m_frame.GetLuaWindows().size(), 1u);

      // closing the window takes it off the frame's list
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(first->GetHandle()), 0);
      EXPECT_TRUE(m_frame.GetLuaWindows().empty());
   }
}
