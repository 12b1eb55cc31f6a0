#pragma once
// Base of every docking tool window: a debug window with its place in the
// frame's dock bars. The docking data of each window id comes from one table;
// the docking kit's boxed window is added on top by the frame's docking layer.

#include "DebugWindowBase.hpp"

#include <string>
#include <vector>

// window ids of the docking tool windows
enum DockingWindowId
{
   idPlayerInfoWindow = 1,
   idObjectListWindow = 2,
   idHotspotListWindow = 3,
   idTileInfoWindow = 4,
   idBreakpointWindow = 6,
   idProjectInfoWindow = 8,
};

// the side a docking window asks for, as the window contract codes it
// (these are not the toolkit's DockSide values: DockSideFromCode maps them)
enum DockingSideCode
{
   dockCodeBottom = 0,
   dockCodeRight = 1,
   dockCodeTop = 2,
   dockCodeLeft = 3,
};

// one row of the docking table
struct DockingWindowInfo
{
   unsigned int windowId;
   int dockSide;
   int dockingWidth;
   int dockingHeight;
   int floatingWidth;
   int floatingHeight;
   const wchar_t* caption;
   // the window's name in the layout file: never changes, whatever the ids
   const char* layoutName;
};

// the row of a window id; null for ids not in the table
const DockingWindowInfo* FindDockingWindowInfo(unsigned int windowId);

// the layout names of every row
std::vector<std::string> GetDockingLayoutNames();

class DockingWindowBase : public DebugWindowBase
{
public:
   explicit DockingWindowBase(unsigned int windowId)
      : m_windowId(windowId)
   {
   }

   unsigned int GetWindowId() const { return m_windowId; }

   // dock side code of the docking kit
   virtual void GetDockingPosition(int& dockSide) const;
   // width and height when docked
   virtual void GetDockingSize(int& width, int& height) const;
   // width and height of the window when first created
   virtual void GetFloatingSize(int& width, int& height) const;
   virtual void GetCaption(std::wstring& caption) const;

   // the docking kit reports that the window has left its dock bar: the
   // frame learns of it by window id
   void OnUndocked();

private:
   unsigned int m_windowId;
};
