#include "SingleChildWindow.hpp"

namespace Toolkit
{
   HWND SingleChildWindow::CreateAsChild(const wchar_t* className, HBRUSH background, HWND parent, const RECT& rect,
      const std::wstring& title)
   {
      if (!RegisterWindowClass(className, 0, background))
         return nullptr;

      CreateArgs args;
      args.parent = parent;
      args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      args.rect = rect;
      args.title = title;
      return Create(className, args);
   }

   LRESULT SingleChildWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
   {
      switch (message)
      {
      case WM_SIZE:
      {
         HWND child = GetFillingChild();
         if (wParam != SIZE_MINIMIZED && child != nullptr)
            ::SetWindowPos(child, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
         return 0;
      }

      case WM_SETFOCUS:
      {
         HWND child = GetFillingChild();
         if (child != nullptr && ::IsWindowVisible(child))
            ::SetFocus(child);
         return 0;
      }

      default:
         break;
      }
      return Window::WindowProc(message, wParam, lParam);
   }
}
