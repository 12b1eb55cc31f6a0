#include "GameStringsViewChildFrame.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

namespace
{
   // the toolkit's forwarded message: a message of the frame's loop offered to the active child
   const UINT c_forwardMessage = 0x037F;
}

GameStringsViewChildFrame* GameStringsViewChildFrame::CreateChildFrame(HWND mdiClient, const RECT& rect, bool maximized)
{
   auto frame = new GameStringsViewChildFrame();
   if (frame->CreateChild(mdiClient, rect, maximized) == nullptr)
   {
      delete frame;
      return nullptr;
   }
   return frame;
}

LRESULT GameStringsViewChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case WM_CREATE:
   {
      if (m_view.Create(IDD_GAMESTRINGS, m_hWnd) == nullptr)
         return -1;
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      ::SetWindowPos(m_view.GetHandle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);
      break;
   }

   case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && m_view.IsDialogWindow())
         ::MoveWindow(m_view.GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break; // the MDI default handling needs it too

   case WM_SETFOCUS:
      if (m_view.IsDialogWindow())
         ::SetFocus(m_view.GetHandle());
      return 0;

   case c_forwardMessage:
   {
      // keys move between the view's controls; there is no accelerator table of its own
      auto msg = reinterpret_cast<MSG*>(lParam);
      if (msg != nullptr && m_view.IsDialogWindow() && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
         return ::IsDialogMessageW(m_view.GetHandle(), msg) ? 1 : 0;
      return 0;
   }

   case WM_DESTROY:
      // (unregistering the document unregisters its view)
      if (m_mainFrame != nullptr)
         m_mainFrame->RemoveDebugWindow(this);
      break;

   default:
      break;
   }
   return ChildWindowBase<130>::WindowProc(message, wParam, lParam);
}

void GameStringsViewChildFrame::OnFinalMessage()
{
   delete this;
}
