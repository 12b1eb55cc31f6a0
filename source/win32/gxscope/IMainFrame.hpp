#pragma once
// What a debug window may ask of the main frame. Windows reach the debug
// client and each other only through it.

#include "DebugWindowNotification.hpp"

#include <windows.h>
#include <commctrl.h>
#include <string>

class DebugClient;
class DebugWindowBase;
class LuaDocuments;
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
   // shows the breakpoint window of a code debugger, floating beside a
   // window; it is made on first show and goes when the debugger is withdrawn
   virtual void ShowBreakpointWindow(unsigned int codeDebuggerId, HWND beside) = 0;
   // a docking window has left its dock bar
   virtual void DockingWindowClosed(unsigned int windowId) = 0;

   virtual void AddDebugWindow(DebugWindowBase* debugWindow) = 0;
   virtual void RemoveDebugWindow(DebugWindowBase* debugWindow) = 0;

   // the Lua source documents: opened, registered and asked before they close
   virtual LuaDocuments& GetLuaDocuments() = 0;
   virtual void OpenSourceFile(const std::wstring& fileName) = 0;
};

// posted to the frame with a window id when a docking window was closed
const UINT WM_DOCKING_WINDOW_CLOSED = WM_APP + 10;
