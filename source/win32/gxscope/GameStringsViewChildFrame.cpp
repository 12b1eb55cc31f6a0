/*
 * Creates the game strings dialog as the child frame's only child, sized to the client area. It
 * also hands the dialog the keyboard messages forwarded to the frame, so Tab and the arrow keys
 * move between the dialog's controls.
 */
#include "GameStringsViewChildFrame.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

LRESULT GameStringsViewChildFrame::OnCreate(const CREATESTRUCTW&)
{
   // Returning -1 from creation makes the child frame's own creation fail.
   if (m_view.Create(IDD_GAMESTRINGS, m_hWnd) == nullptr)
      return -1;
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   ::SetWindowPos(m_view.GetHandle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);
   return Default();
}

LRESULT GameStringsViewChildFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
   if (message != Toolkit::c_forwardedMessage)
      return ChildWindowBase::OnMessage(message, wParam, lParam);
   // keys move between the view's controls; there is no accelerator table of its own
   auto msg = reinterpret_cast<MSG*>(lParam);
   if (msg != nullptr && m_view.IsWindow() && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
      return ::IsDialogMessageW(m_view.GetHandle(), msg) ? 1 : 0;
   return 0;
}
