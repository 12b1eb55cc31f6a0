/*
 * A visible child window that sizes its filling child to its whole client area and passes its
 * focus on to that child.
 */
#include "SingleChildWindow.hpp"

namespace Toolkit
{
   HWND SingleChildWindow::CreateAsChild(const wchar_t* className, HBRUSH background, HWND parent, const RECT& rect,
      const std::wstring& title)
   {
      // A class that cannot be registered gives null, and no window is created.
      if (!RegisterWindowClass(className, 0, background))
         return nullptr;

      CreateArgs args;
      args.parent = parent;
      args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      args.rect = rect;
      args.title = title;
      return Create(className, args);
   }

   LRESULT SingleChildWindow::OnSize(UINT type, int width, int height)
   {
      HWND child = GetFillingChild();
      // A minimized window reports 0 by 0, which would shrink the child to nothing.
      if (type != SIZE_MINIMIZED && child != nullptr)
         ::SetWindowPos(child, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
   }

   LRESULT SingleChildWindow::OnSetFocus(HWND)
   {
      HWND child = GetFillingChild();
      if (child != nullptr && ::IsWindowVisible(child))
         ::SetFocus(child);
      return 0;
   }
}
