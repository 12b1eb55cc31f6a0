#pragma once
// The frame over the simulated host, set up as a person starts it: the debug
// client attached to the host, the frame created and shown at a fixed size,
// a watching window registered, and the messages pumped once. Tearing down
// closes the frame, drains what is left in the queue and checks that nothing
// reached game state without the host's lock.

#include "FramePump.hpp"
#include "MainFrame.hpp"
#include "RecordingWindow.hpp"
#include "SimHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FrameFixture : public testing::Test
{
protected:
   explicit FrameFixture(SimHostConfig config = SimHostConfig{}, SIZE frameSize = { 1200, 860 })
      : m_host(config), m_frameSize(frameSize)
   {
   }

   // what a test changes in the game or adds to the frame before it starts
   virtual void BeforeStart() {}

   void SetUp() override
   {
      BeforeStart();
      ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
      ASSERT_NE(m_frame.CreateFrame(), nullptr);
      ::SetWindowPos(m_frame.GetHandle(), nullptr, 0, 0, m_frameSize.cx, m_frameSize.cy, SWP_NOZORDER | SWP_SHOWWINDOW);
      m_frame.AddDebugWindow(&m_watcher);
      Pump();
   }

   void TearDown() override
   {
      if (m_frame.IsWindow())
         ::DestroyWindow(m_frame.GetHandle());
      MSG msg = {};
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {
      }
      EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
   }

   void Pump(DWORD milliseconds = 0) { PumpFrame(m_frame, milliseconds); }

   // clicks the centre of a strip part as a person would
   void ClickStrip(Toolkit::StripPartKind kind, UINT value)
   {
      RECT rect = {};
      ASSERT_TRUE(m_frame.GetCommandStrip().FindPart(kind, value, rect)) << value;
      LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
      ::SendMessageW(m_frame.GetCommandStrip().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
      ::SendMessageW(m_frame.GetCommandStrip().GetHandle(), WM_LBUTTONUP, 0, point);
      Pump();
   }

   SimHost m_host;
   MainFrame m_frame;
   RecordingWindow m_watcher;

private:
   SIZE m_frameSize;
};
