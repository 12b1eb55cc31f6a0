#pragma once
// A system control (list view, edit) superclassed under a class name of
// ours, so that the control's object sees every message first and passes on
// what it leaves alone. Parents that own such controls send the
// notifications of their children back to them as reflected notifications,
// so that the control answers for itself what the parent does not handle.

#include <windows.h>
#include <string>

// a WM_NOTIFY sent back to the control that sent it
const UINT WM_REFLECTED_NOTIFY = WM_USER + 0x1c00 + WM_NOTIFY;

// the owner's part of reflection: a WM_NOTIFY from a child goes back to it
LRESULT ReflectNotification(WPARAM wParam, LPARAM lParam);

class SystemControl
{
public:
   SystemControl() = default;
   virtual ~SystemControl();
   SystemControl(const SystemControl&) = delete;
   SystemControl& operator=(const SystemControl&) = delete;

   // registers className over the system class baseClassName once, then
   // creates the window; null when either fails
   HWND Create(const wchar_t* className, const wchar_t* baseClassName, HWND parent, const RECT& rect,
      DWORD style, DWORD exStyle, UINT id = 0);
   // takes over a control made by someone else, for instance by a dialog
   // template; false for no window or one another object has taken already
   bool Attach(HWND control);

   HWND GetHandle() const { return m_hWnd; }
   bool IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

protected:
   // the default passes to the system control
   virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
   LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
   // the window is gone; m_hWnd is already null
   virtual void OnFinalMessage() {}

   HWND m_hWnd = nullptr;

private:
   static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

   WNDPROC m_baseProc = nullptr;
};
