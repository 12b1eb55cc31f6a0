#include "TileMapViewChildFrame.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

#include "toolkit/AppModule.hpp"

LRESULT TileMapViewChildFrame::OnCreate(const CREATESTRUCTW&)
{
   m_accelerators = ::LoadAcceleratorsW(Toolkit::Module().GetInstance(), MAKEINTRESOURCEW(IDS_TILEMAP_VIEW));
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   if (m_view.Create(m_hWnd, client) == nullptr)
      return -1;
   return Default();
}

LRESULT TileMapViewChildFrame::OnCommand(UINT id, UINT code, HWND control)
{
   if (id == ID_TILEMAP_ZOOMIN || id == ID_TILEMAP_ZOOMOUT)
      return ::SendMessageW(m_view.GetHandle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
   return Default();
}

LRESULT TileMapViewChildFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
   if (message != Toolkit::c_forwardedMessage)
      return ChildWindowBase::OnMessage(message, wParam, lParam);
   // the active document hears every key of the frame's loop; its keys
   // count only while the focus is in it, not in a docked window's field
   auto msg = reinterpret_cast<MSG*>(lParam);
   HWND focus = ::GetFocus();
   bool focusInside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
   if (msg != nullptr && m_accelerators != nullptr && focusInside)
      return ::TranslateAcceleratorW(m_hWnd, m_accelerators, msg) ? 1 : 0;
   return 0;
}
