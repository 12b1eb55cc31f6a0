#pragma once
// A window that holds a debug view (the tile info window with its form, the
// tile map and game strings child frames with their views) registers the view
// instead of itself. The view gets broadcasts through its own registration;
// the container passes on only notifications directed at it.
//
// ContainerWindow puts this behaviour on top of the container's own debug
// window base (a docking window, a document window).

#include "DebugWindowBase.hpp"
#include "IMainFrame.hpp"

#include <utility>

template <class Base>
class ContainerWindow : public Base
{
public:
   // the inner view is only remembered here: it may be a member of the
   // container that is constructed after this base
   template <class... BaseArgs>
   explicit ContainerWindow(DebugWindowBase& innerView, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...),
        m_innerView(innerView)
   {
   }

   void InitDebugWindow(IMainFrame* mainFrame) override
   {
      this->m_mainFrame = mainFrame;
      mainFrame->AddDebugWindow(&m_innerView);
   }

   void DoneDebugWindow() override
   {
      if (this->m_mainFrame != nullptr)
         this->m_mainFrame->RemoveDebugWindow(&m_innerView);
      this->m_mainFrame = nullptr;
   }

   void ReceiveNotification(DebugWindowNotification& notification) override
   {
      if (notification.directed && this->m_mainFrame != nullptr)
         this->m_mainFrame->DispatchNotification(notification, &m_innerView);
   }

   DebugWindowBase& GetInnerView() { return m_innerView; }

private:
   DebugWindowBase& m_innerView;
};

using ContainerWindowBase = ContainerWindow<DebugWindowBase>;
