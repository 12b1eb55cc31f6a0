/*
 * Test double for a debug window: it passes init and done on to the base class while counting
 * each, and appends a copy of every notification's code, parameters and directed flag to a public
 * list that tests read and clear.
 */
#pragma once
// A debug window that records what it receives.

#include "DebugWindowBase.hpp"

#include <string>
#include <vector>

struct ReceivedNotification
{
   int code;
   unsigned int param1;
   unsigned int param2;
   bool directed;

   // Defaulted equality lets tests compare whole recorded lists with EXPECT_EQ.
   bool operator==(const ReceivedNotification&) const = default;
};

class RecordingWindow : public DebugWindowBase
{
public:
   void InitDebugWindow(IMainFrame* mainFrame) override
   {
      DebugWindowBase::InitDebugWindow(mainFrame);
      ++initCount;
   }

   void DoneDebugWindow() override
   {
      DebugWindowBase::DoneDebugWindow();
      ++doneCount;
   }

   void ReceiveNotification(DebugWindowNotification& notification) override
   {
      received.push_back({ notification.code, notification.param1, notification.param2, notification.directed });
   }

   std::vector<ReceivedNotification> received;
   int initCount = 0;
   int doneCount = 0;
};
