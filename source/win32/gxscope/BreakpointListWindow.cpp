/*
 * Shows a code debugger's breakpoints in a docking child window. Its only content is an owner-data
 * report list view that fills the client area. The list view is made when the window handles
 * WM_CREATE and is given a fixed row count.
 */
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
   std::wstring caption;
   GetCaption(caption);
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), parent, rect, caption);
}

void BreakpointListWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   (void)notification;
}

LRESULT BreakpointListWindow::OnCreate(const CREATESTRUCTW&)
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   // With LVS_OWNERDATA the list view keeps no item text of its own and asks its parent for each
   // row as it draws it.
   m_list = ::CreateWindowExW(0, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
         LVS_SHAREIMAGELISTS | LVS_OWNERDATA | LVS_NOSORTHEADER,
      0, 0, client.right, client.bottom, m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
   if (m_list != nullptr)
      ::SendMessageW(m_list, LVM_SETITEMCOUNT, c_rowCount, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
   return 0;
}
