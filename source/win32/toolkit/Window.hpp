#pragma once
// Base of every window of ours: one window procedure for all of them attaches
// the object at WM_NCCREATE (from the create parameters) and passes every
// message to the virtual WindowProc. The window registers with the module
// while it exists.

#include <windows.h>
#include <string>

namespace Toolkit
{
   // creation arguments with their defaults
   struct CreateArgs
   {
      HWND parent = nullptr;
      std::wstring title;
      DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      DWORD exStyle = 0;
      RECT rect = { CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT };
      HMENU menuOrId = nullptr;
   };

   class Window
   {
   public:
      Window() = default;
      virtual ~Window();
      Window(const Window&) = delete;
      Window& operator=(const Window&) = delete;

      // registers the class once per process; false when that fails
      static bool RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background,
         HICON icon = nullptr);

      HWND Create(const wchar_t* className, const CreateArgs& args);

      HWND GetHandle() const { return m_hWnd; }
      bool IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

   protected:
      // the default passes to DefWindowProcW
      virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
      // the window is gone; m_hWnd is already null
      virtual void OnFinalMessage() {}

      HWND m_hWnd = nullptr;

   private:
      static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
   };

   // a string of this module's string table; empty when there is none
   std::wstring LoadString(UINT id);
}
