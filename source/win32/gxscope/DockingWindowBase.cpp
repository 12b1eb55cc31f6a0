/*
 * Looks up each docking window's side, sizes, caption and layout name by window id in one fixed
 * table. For geometry and caption, ids outside the table fall back to c_unknownWindow, while
 * FindDockingWindowInfo reports them as null.
 */
#include "DockingWindowBase.hpp"
#include "IMainFrame.hpp"

namespace
{
   // There is one row per window id; ids 5 and 7 have no row and get the fallback. Rows are
   // searched in order, so a duplicated id would only ever find its first row.
   const DockingWindowInfo c_dockingWindows[] = {
      { idPlayerInfoWindow, dockCodeRight, 200, 100, 200, 600, L"Player Info", "player-info" },
      { idObjectListWindow, dockCodeBottom, 200, 100, 500, 150, L"Object List", "object-list" },
      { idHotspotListWindow, dockCodeLeft, 250, 100, 450, 300, L"Hotspot List", "hotspots" },
      { idTileInfoWindow, dockCodeRight, 300, 700, 200, 300, L"Tile Info", "tile-info" },
      { idBreakpointWindow, dockCodeBottom, 200, 100, 500, 150, L"Breakpoints", "breakpoints" },
      { idProjectInfoWindow, dockCodeLeft, 250, 100, 250, 400, L"Project", "project" },
   };

   // a window id outside the table docks like the wide windows, untitled
   const DockingWindowInfo c_unknownWindow = { 0, dockCodeBottom, 200, 100, 200, 100, L"", "" };

   // Never fails: the getters below use it so that an unknown id still gets a bottom-docked window
   // of 200 by 100, and 200 by 100 when floating.
   const DockingWindowInfo& InfoOf(unsigned int windowId)
   {
      const DockingWindowInfo* info = FindDockingWindowInfo(windowId);
      return info != nullptr ? *info : c_unknownWindow;
   }
}

const DockingWindowInfo* FindDockingWindowInfo(unsigned int windowId)
{
   for (const DockingWindowInfo& info : c_dockingWindows)
   {
      if (info.windowId == windowId)
         return &info;
   }
   return nullptr;
}

std::vector<std::string> GetDockingLayoutNames()
{
   std::vector<std::string> names;
   // Names come in table order, one per row.
   for (const DockingWindowInfo& info : c_dockingWindows)
      names.push_back(info.layoutName);
   return names;
}

void DockingWindowBase::GetDockingPosition(int& dockSide) const
{
   dockSide = InfoOf(m_windowId).dockSide;
}

void DockingWindowBase::GetDockingSize(int& width, int& height) const
{
   width = InfoOf(m_windowId).dockingWidth;
   // Each getter looks the row up again; both values always come from the same row, because the
   // table is fixed.
   height = InfoOf(m_windowId).dockingHeight;
}

void DockingWindowBase::GetFloatingSize(int& width, int& height) const
{
   width = InfoOf(m_windowId).floatingWidth;
   height = InfoOf(m_windowId).floatingHeight;
}

void DockingWindowBase::GetCaption(std::wstring& caption) const
{
   caption = InfoOf(m_windowId).caption;
}

void DockingWindowBase::OnUndocked()
{
   // A window that is not registered with a frame, or was already cleared by DoneDebugWindow,
   // reports nothing.
   if (m_mainFrame != nullptr)
      m_mainFrame->DockingWindowClosed(m_windowId);
}
