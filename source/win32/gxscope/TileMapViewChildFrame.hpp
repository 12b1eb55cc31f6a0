#pragma once
// The tile map document: the frame's one MDI child holding the tile map
// view. It registers the view in its stead, passes on only directed
// notifications and the zoom commands; it lives as long as the frame, its
// window only while the document is open.

#include "ChildWindowBase.hpp"
#include "ContainerWindowBase.hpp"
#include "TileMapViewCtrl.hpp"

#include <functional>

class TileMapViewChildFrame : public ContainerWindow<ChildWindowBase<131>>
{
public:
   TileMapViewChildFrame()
      : ContainerWindow(m_view)
   {
   }

   TileMapViewCtrl& GetView() { return m_view; }

   // told when the window is gone, whoever closed it
   void SetClosedHandler(std::function<void()> handler) { m_closedHandler = std::move(handler); }

protected:
   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
   void OnFinalMessage() override;

private:
   TileMapViewCtrl m_view;
   // the document's own accelerators (resource 131); the resources hold none,
   // so the zoom keys come through the frame's table
   HACCEL m_accelerators = nullptr;
   std::function<void()> m_closedHandler;
};
