/*
 * Creates the docking window as a child with a button-face background, then builds the tile info
 * form inside it sized to fill the whole client area.
 */
#include "TileInfoWindow.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

const wchar_t TileInfoWindow::c_className[] = L"GxTileInfoWindow";

TileInfoWindow::TileInfoWindow()
   : ContainerWindow(m_form, idTileInfoWindow)
{
}

HWND TileInfoWindow::Create(HWND parent, const RECT& rect)
{
   std::wstring caption;
   GetCaption(caption);
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), parent, rect, caption);
}

LRESULT TileInfoWindow::OnCreate(const CREATESTRUCTW&)
{
   // If the form cannot be made, returning -1 stops the window's creation instead of leaving an
   // empty container.
   if (m_form.Create(IDD_TILEINFO, m_hWnd) == nullptr)
      return -1;
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   ::SetWindowPos(m_form.GetHandle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);
   return 0;
}
