#pragma once
// A window that holds a debug view (the tile info window with its form, the
// tile map and game strings child frames with their views) registers the view
// instead of itself. The view gets broadcasts through its own registration;
// the container passes on only notifications directed at it.

#include "DebugWindowBase.hpp"
#include "IMainFrame.hpp"

class ContainerWindowBase : public DebugWindowBase
{
public:
   explicit ContainerWindowBase(DebugWindowBase& innerView)
      : m_innerView(innerView)
   {
   }

   void InitDebugWindow(IMainFrame* mainFrame) override
   {
      m_mainFrame = mainFrame;
      m_mainFrame->AddDebugWindow(&m_innerView);
   }

   void DoneDebugWindow() override
   {
      if (m_mainFrame != nullptr)
         m_mainFrame->RemoveDebugWindow(&m_innerView);
      m_mainFrame = nullptr;
   }

   void ReceiveNotification(DebugWindowNotification& notification) override
   {
      if (notification.directed && m_mainFrame != nullptr)
         m_mainFrame->DispatchNotification(notification, &m_innerView);
   }

   DebugWindowBase& GetInnerView() { return m_innerView; }

private:
   DebugWindowBase& m_innerView;
};
