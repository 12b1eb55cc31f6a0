#pragma once
// Base of every debug window: it knows the frame only while it is registered
// and learns of changes only through notifications.

#include "DebugWindowNotification.hpp"

class IMainFrame;

class DebugWindowBase
{
public:
   DebugWindowBase() = default;
   virtual ~DebugWindowBase() = default;
   DebugWindowBase(const DebugWindowBase&) = delete;
   DebugWindowBase& operator=(const DebugWindowBase&) = delete;

   virtual void InitDebugWindow(IMainFrame* mainFrame)
   {
      m_mainFrame = mainFrame;
   }

   virtual void DoneDebugWindow()
   {
      m_mainFrame = nullptr;
   }

   virtual void ReceiveNotification(DebugWindowNotification& notification)
   {
      (void)notification;
   }

   IMainFrame* GetMainFrame() const { return m_mainFrame; }

protected:
   IMainFrame* m_mainFrame = nullptr;
};
