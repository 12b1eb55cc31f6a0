#pragma once
// What a debug window may ask of the main frame. Windows reach the debug
// client and each other only through it.

#include "DebugWindowNotification.hpp"

#include <windows.h>
#include <commctrl.h>
#include <string>

class DebugClient;
class DebugWindowBase;
class DockingWindowBase;
class LuaSourceWindow;
class ProjectManager;

class IMainFrame
{
public:
   virtual ~IMainFrame() = default;

   virtual DebugClient& GetDebugClient() = 0;
   virtual ProjectManager& GetProjectManager() = 0;
   // the frame's paused flag; asks the host nothing
   virtual bool IsGamePaused() = 0;

   // every registered window in order of registration, except entries equal
   // to sender when excludeSender is true
   virtual void SendNotification(DebugWindowNotification& notification, bool excludeSender = false,
      DebugWindowBase* sender = nullptr) = 0;
   virtual void DispatchNotification(DebugWindowNotification& notification, DebugWindowBase* debugWindow) = 0;

   virtual HIMAGELIST GetObjectImageList() = 0;
   virtual void DockDebugWindow(DockingWindowBase& dockingWindow) = 0;
   // a docking window has left its dock bar
   virtual void DockingWindowClosed(unsigned int windowId) = 0;

   virtual void AddDebugWindow(DebugWindowBase* debugWindow) = 0;
   virtual void RemoveDebugWindow(DebugWindowBase* debugWindow) = 0;

   virtual LuaSourceWindow* OpenLuaSourceFile(const std::wstring& fileName) = 0;
   virtual void AddLuaChildWindow(LuaSourceWindow* luaWindow) = 0;
   virtual void RemoveLuaChildWindow(LuaSourceWindow* luaWindow) = 0;
   // asks whether to save a modified Lua document before it closes: Save /
   // Don't Save / Cancel, or without Cancel when the close cannot be refused;
   // false when the document stays open
   virtual bool QueryCloseLuaWindow(LuaSourceWindow& luaWindow, bool canCancel) = 0;
   virtual void OpenSourceFile(const std::wstring& fileName) = 0;
};

// posted to the frame with a window id when a docking window was closed
const UINT WM_DOCKING_WINDOW_CLOSED = WM_APP + 10;
