#include "BreakpointListWindow.hpp"

#include <commctrl.h>

const wchar_t BreakpointListWindow::c_className[] = L"GxBreakpointListWindow";

BreakpointListWindow::BreakpointListWindow(unsigned int codeDebuggerId)
   : DockingWindowBase(idBreakpointWindow)
   , m_codeDebuggerId(codeDebuggerId)
{
}

HWND BreakpointListWindow::Create(HWND parent, const RECT& rect)
{
   if (!RegisterWindowClass(c_className, 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
      return nullptr;

   Toolkit::CreateArgs args;
   args.parent = parent;
   args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
   args.rect = rect;
   GetCaption(args.title);
   return Toolkit::Window::Create(c_className, args);
}

void BreakpointListWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   (void)notification;
}

LRESULT BreakpointListWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case WM_CREATE:
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      m_list = ::CreateWindowExW(0, WC_LISTVIEWW, L"",
         WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
            LVS_SHAREIMAGELISTS | LVS_OWNERDATA | LVS_NOSORTHEADER,
         0, 0, client.right, client.bottom, m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
      if (m_list != nullptr)
         ::SendMessageW(m_list, LVM_SETITEMCOUNT, c_rowCount, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
      return 0;
   }

   case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && m_list != nullptr)
         ::MoveWindow(m_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;

   case WM_SETFOCUS:
      if (m_list != nullptr && ::IsWindowVisible(m_list))
         ::SetFocus(m_list);
      return 0;

   default:
      return Toolkit::Window::WindowProc(message, wParam, lParam);
   }
}
