#pragma once
// The tile map document: the frame's one MDI child holding the tile map
// view. It registers the view in its stead, passes on only directed
// notifications and the zoom commands; it lives as long as the frame, its
// window only while the document is open.

#include "ChildWindowBase.hpp"
#include "ContainerWindowBase.hpp"
#include "TileMapViewCtrl.hpp"


class TileMapViewChildFrame : public ContainerWindow<ChildWindowBase<IDS_TILEMAP_VIEW>>
{
public:
   TileMapViewChildFrame()
      : ContainerWindow(m_view)
   {
   }

   TileMapViewCtrl& GetView() { return m_view; }

protected:
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   HWND GetFillingChild() const override { return m_view.GetHandle(); }
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;
   LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
   TileMapViewCtrl m_view;
   // the document's own accelerators (resource 131); the resources hold none,
   // so the zoom keys come through the frame's table
   HACCEL m_accelerators = nullptr;
};
