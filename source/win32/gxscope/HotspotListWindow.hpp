#pragma once
// The hotspot list: the named places of the game world with their level and
// position; a double click teleports the player there. It handles and sends
// no notification.

#include "DockingWindowBase.hpp"
#include "HotspotTable.hpp"

#include "toolkit/Controls.hpp"
#include "toolkit/SingleChildWindow.hpp"

class HotspotListWindow : public Toolkit::SingleChildWindow, public DockingWindowBase
{
public:
   HotspotListWindow();

   // the window as a child of parent (the frame's docking box, or any window)
   HWND Create(HWND parent, const RECT& rect);

   HWND GetList() const { return m_list.GetHandle(); }

   // teleports the player to the hotspot of a row; -1 (no row) does nothing
   void OnDoubleClick(int row);

   static const wchar_t c_className[];

protected:
   HWND GetFillingChild() const override { return m_list.GetHandle(); }
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   LRESULT OnNotify(NMHDR& header) override;

private:

   Toolkit::ListView m_list;
};
