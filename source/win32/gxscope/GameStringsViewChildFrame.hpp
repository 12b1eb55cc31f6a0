#pragma once
// The game strings document: an MDI child holding one game strings view. It
// registers the view in its stead, passes on only directed notifications,
// and deletes itself after its window is gone.

#include "ChildWindowBase.hpp"
#include "ContainerWindowBase.hpp"
#include "GameStringsView.hpp"

class GameStringsViewChildFrame : public ContainerWindow<ChildWindowBase<130>>
{
public:
   // a new frame on the heap with its window as an MDI child; null when the
   // window cannot be made
   static GameStringsViewChildFrame* CreateChildFrame(HWND mdiClient, const RECT& rect, bool maximized);

   GameStringsView& GetView() { return m_view; }

protected:
   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
   void OnFinalMessage() override;

private:
   GameStringsViewChildFrame()
      : ContainerWindow(m_view)
   {
   }

   GameStringsView m_view;
};
