#include "TileMapViewChildFrame.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

#include "toolkit/AppModule.hpp"

namespace
{
   // the toolkit's forwarded message: a message of the frame's loop offered to the active child
   const UINT c_forwardMessage = 0x037F;
}

LRESULT TileMapViewChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case WM_CREATE:
   {
      m_accelerators = ::LoadAcceleratorsW(Toolkit::Module().GetInstance(), MAKEINTRESOURCEW(IDS_TILEMAP_VIEW));
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      if (m_view.Create(m_hWnd, client) == nullptr)
         return -1;
      break;
   }

   case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && m_view.IsWindow())
         ::MoveWindow(m_view.GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break; // the MDI default handling needs it too

   case WM_SETFOCUS:
      if (m_view.IsWindow())
         ::SetFocus(m_view.GetHandle());
      return 0;

   case WM_COMMAND:
      if (LOWORD(wParam) == ID_TILEMAP_ZOOMIN || LOWORD(wParam) == ID_TILEMAP_ZOOMOUT)
         return ::SendMessageW(m_view.GetHandle(), message, wParam, lParam);
      break;

   case c_forwardMessage:
   {
      // the active document hears every key of the frame's loop; its keys
      // count only while the focus is in it, not in a docked window's field
      auto msg = reinterpret_cast<MSG*>(lParam);
      HWND focus = ::GetFocus();
      bool focusInside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
      if (msg != nullptr && m_accelerators != nullptr && focusInside)
         return ::TranslateAcceleratorW(m_hWnd, m_accelerators, msg) ? 1 : 0;
      return 0;
   }

   case WM_DESTROY:
      // closed by its own close button as well as by the frame's command:
      // neither the document nor its view hears of the game any more
      // (unregistering the document unregisters its view)
      if (m_mainFrame != nullptr)
         m_mainFrame->RemoveDebugWindow(this);
      break;

   default:
      break;
   }
   return ChildWindowBase<131>::WindowProc(message, wParam, lParam);
}

void TileMapViewChildFrame::OnFinalMessage()
{
   if (m_closedHandler)
      m_closedHandler();
}
