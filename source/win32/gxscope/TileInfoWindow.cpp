#include "TileInfoWindow.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

const wchar_t TileInfoWindow::c_className[] = L"GxTileInfoWindow";

TileInfoWindow::TileInfoWindow()
   : DockingWindowBase(idTileInfoWindow)
{
}

HWND TileInfoWindow::Create(HWND parent, const RECT& rect)
{
   if (!RegisterWindowClass(c_className, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
      return nullptr;

   Toolkit::CreateArgs args;
   args.parent = parent;
   args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
   args.rect = rect;
   GetCaption(args.title);
   return Toolkit::Window::Create(c_className, args);
}

void TileInfoWindow::InitDebugWindow(IMainFrame* mainFrame)
{
   m_mainFrame = mainFrame;
   m_mainFrame->AddDebugWindow(&m_form);
}

void TileInfoWindow::DoneDebugWindow()
{
   if (m_mainFrame != nullptr)
      m_mainFrame->RemoveDebugWindow(&m_form);
   m_mainFrame = nullptr;
}

void TileInfoWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   // the form gets broadcasts through its own registration
   if (notification.directed && m_mainFrame != nullptr)
      m_mainFrame->DispatchNotification(notification, &m_form);
}

LRESULT TileInfoWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case WM_CREATE:
   {
      if (m_form.Create(IDD_TILEINFO, m_hWnd) == nullptr)
         return -1;
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      ::SetWindowPos(m_form.GetHandle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);
      return 0;
   }

   case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && m_form.IsDialogWindow())
         ::MoveWindow(m_form.GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;

   case WM_SETFOCUS:
      if (m_form.IsDialogWindow() && ::IsWindowVisible(m_form.GetHandle()))
         ::SetFocus(m_form.GetHandle());
      return 0;

   default:
      break;
   }
   return Toolkit::Window::WindowProc(message, wParam, lParam);
}
