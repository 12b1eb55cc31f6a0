#pragma once
// Base of the document windows: an MDI child of the frame's MDI client with
// the title of string resource titleId, registered as a debug window.
// Instances: 129 Lua source window, 130 game strings, 131 tile map.

#include "DebugWindowBase.hpp"

#include "toolkit/Window.hpp"

#include <string>

const wchar_t* const c_childWindowClassName = L"GrottixDebuggerChild";

template <unsigned int titleId>
class ChildWindowBase : public Toolkit::Window, public DebugWindowBase
{
public:
   ~ChildWindowBase() override
   {
      // the MDI client keeps its own list of children: it destroys them itself
      if (IsWindow())
         ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
   }

   static unsigned int GetTitleId() { return titleId; }
   static std::wstring GetTitle() { return Toolkit::LoadString(titleId); }

   // creates the window as a child of an MDI client; null on failure
   HWND CreateChild(HWND mdiClient, const RECT& rect, bool maximized)
   {
      if (!Toolkit::Window::RegisterWindowClass(c_childWindowClassName, CS_HREDRAW | CS_VREDRAW,
             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
         return nullptr;

      Toolkit::CreateArgs args;
      args.parent = mdiClient;
      args.title = GetTitle();
      args.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
         (maximized ? WS_MAXIMIZE : 0);
      args.exStyle = WS_EX_MDICHILD;
      args.rect = rect;
      return Create(c_childWindowClassName, args);
   }

protected:
   // MDI children pass what they do not handle to the MDI default handling
   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
   {
      return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
   }
};
