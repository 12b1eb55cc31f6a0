#pragma once
// The game strings document: an MDI child holding one game strings view. It
// registers the view in its stead and passes on only directed notifications;
// the frame owns it.

#include "ChildWindowBase.hpp"
#include "ContainerWindowBase.hpp"
#include "GameStringsView.hpp"

class GameStringsViewChildFrame : public ContainerWindow<ChildWindowBase<IDS_GAME_STRINGS>>
{
public:
   GameStringsViewChildFrame()
      : ContainerWindow(m_view)
   {
   }

   GameStringsView& GetView() { return m_view; }

protected:
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   HWND GetFillingChild() const override { return m_view.GetHandle(); }
   LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
   GameStringsView m_view;
};
