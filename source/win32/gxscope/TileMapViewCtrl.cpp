/*
 * Shows the tile map model in a scrolling child window. Debug notifications reload the model while
 * holding the debug client's lock, then repaint at once. A click maps the point to a tile, selects
 * it and announces it through the main frame. Painting copies from a 32-bit DIB section of the
 * whole map. The section is recreated whenever the tile size changes, and re-rendered only while
 * m_pictureStale is set. Every change to the model's data, zoom or selection sets that flag.
 */
#include "TileMapViewCtrl.hpp"
#include "DebugClient.hpp"
#include "DebugClientTileSource.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

#include <windowsx.h>
#include <algorithm>

const wchar_t TileMapViewCtrl::c_className[] = L"GxTileMapView";

TileMapViewCtrl::~TileMapViewCtrl()
{
   ReleasePicture();
}

HWND TileMapViewCtrl::Create(HWND parent, const RECT& rect)
{
   if (!RegisterWindowClass(c_className, 0, nullptr))
      return nullptr;

   Toolkit::CreateArgs args;
   args.parent = parent;
   args.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
   args.rect = rect;
   HWND window = Toolkit::Window::Create(c_className, args);
   if (window != nullptr)
      ResetScrollSizes();
   return window;
}

void TileMapViewCtrl::ResetScrollSizes()
{
   TileMapScrollSizes sizes = m_model.GetScrollSizes();
   // Each zoom changes the map's size, so the picture must be rendered again before the next
   // paint.
   m_pictureStale = true;
   SetScrollSizes(SIZE{ sizes.totalWidth, sizes.totalHeight }, SIZE{ sizes.pageWidth, sizes.pageHeight },
      SIZE{ sizes.lineWidth, sizes.lineHeight });
}

void TileMapViewCtrl::ZoomIn()
{
   // The result is ignored: at a limit the size stays the same, and the scroll sizes are reset
   // anyway.
   m_model.ZoomIn();
   ResetScrollSizes();
}

void TileMapViewCtrl::ZoomOut()
{
   m_model.ZoomOut();
   ResetScrollSizes();
}

POINT TileMapViewCtrl::GetTileOrigin(int x, int y) const
{
   POINT offset = GetScrollOffset();
   // Example: with tile size 8 and no scroll, tile (2, 62) starts at (16, 8), since its screen row
   // is 63 - 62 = 1.
   return POINT{ x * m_model.GetTileWidth() - offset.x,
      (c_tileMapSide - 1 - y) * m_model.GetTileHeight() - offset.y };
}

void TileMapViewCtrl::Reload()
{
   // Without a main frame there is no debug client, and the model keeps the tiles it already has.
   if (m_mainFrame == nullptr)
      return;
   DebugClient& client = m_mainFrame->GetDebugClient();
   DebugClientTileSource source(client);
   // The lock is held across all 4096 reads so that every record comes from the same host state.
   DebugClient::Lock lock(client);
   m_model.Reload(source);
}

void TileMapViewCtrl::RepaintNow()
{
   // The picture is marked stale even without a window, so the first paint after creation shows
   // the new data.
   m_pictureStale = true;
   if (!IsWindow())
      return;
   ::InvalidateRect(m_hWnd, nullptr, FALSE);
   ::UpdateWindow(m_hWnd);
}

void TileMapViewCtrl::ReceiveNotification(DebugWindowNotification& notification)
{
   switch (notification.code)
   {
   case notifyUpdateData:
      Reload();
      RepaintNow();
      break;

   case notifyChangedLevel:
      // A level change drops the selection, which named a tile of the old level; a plain update
      // keeps it.
      m_model.ClearSelection();
      Reload();
      RepaintNow();
      break;

   default:
      break;
   }
}

void TileMapViewCtrl::SelectTileAt(int x, int y)
{
   ::SetFocus(m_hWnd);
   POINT offset = GetScrollOffset();
   int tileX = 0;
   int tileY = 0;
   if (!m_model.TileFromPoint(x, y, offset.x, offset.y, tileX, tileY))
      return;

   m_model.Select(tileX, tileY);
   if (m_mainFrame != nullptr)
   {
      DebugWindowNotification notification;
      notification.code = notifySelectedTile;
      notification.param1 = static_cast<unsigned int>(tileX);
      notification.param2 = static_cast<unsigned int>(tileY);
      // Only a click that lands on a tile is announced. param1 and param2 carry the map x and y,
      // with y growing upwards.
      m_mainFrame->SendNotification(notification, true, this);
   }
   RepaintNow();
}

void TileMapViewCtrl::ReleasePicture()
{
   m_picture.Reset();
   m_pictureBits = nullptr;
   m_pictureSize = SIZE{};
}

bool TileMapViewCtrl::PreparePicture()
{
   SIZE size = { c_tileMapSide * m_model.GetTileWidth(), c_tileMapSide * m_model.GetTileHeight() };
   // A missing section or a changed tile size means a new section. A size that is unchanged reuses
   // the old one.
   if (!m_picture || size.cx != m_pictureSize.cx || size.cy != m_pictureSize.cy)
   {
      ReleasePicture();
      BITMAPINFO info = {};
      info.bmiHeader.biSize = sizeof(info.bmiHeader);
      info.bmiHeader.biWidth = size.cx;
      // negative: rows run top-down, as the renderer writes them
      info.bmiHeader.biHeight = -size.cy;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      m_picture.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
      if (!m_picture)
         return false;
      m_pictureBits = static_cast<TilePixel*>(bits);
      m_pictureSize = size;
      // A freshly made section holds nothing drawn yet, so it has to be rendered before it is
      // shown.
      m_pictureStale = true;
   }
   if (m_pictureStale)
   {
      // GDI may still be drawing from the section
      ::GdiFlush();
      // Stride equals width because 32-bit DIB rows need no padding.
      RenderTileMap(m_model, TilePixelTarget{ m_pictureBits, size.cx, size.cy, size.cx });
      m_pictureStale = false;
   }
   return true;
}

void TileMapViewCtrl::DoPaint(HDC dc, const RECT& visible)
{
   HBRUSH background = ::GetSysColorBrush(COLOR_WINDOW);
   // If the picture cannot be made, the whole visible area gets the window colour instead of stale
   // pixels.
   if (!PreparePicture())
   {
      ::FillRect(dc, &visible, background);
      return;
   }

   RECT map = { 0, 0, m_pictureSize.cx, m_pictureSize.cy };
   RECT shown = {};
   // Only the part of the visible rectangle that lies on the map is copied, taken from the same
   // position in the picture.
   if (::IntersectRect(&shown, &visible, &map))
   {
      Toolkit::MemoryDC pictureDC(dc);
      Toolkit::SelectedObject selected(pictureDC.Get(), m_picture.Get());
      ::BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, pictureDC.Get(), shown.left,
         shown.top, SRCCOPY);
   }

   // right of and below the map, when the window is larger: the window colour
   RECT right = { std::max(visible.left, map.right), visible.top, visible.right, visible.bottom };
   // The strip below stops at the map's right edge so it does not paint over the right strip a
   // second time.
   RECT below = { visible.left, std::max(visible.top, map.bottom), std::min(visible.right, map.right), visible.bottom };
   if (!::IsRectEmpty(&right))
      ::FillRect(dc, &right, background);
   if (!::IsRectEmpty(&below))
      ::FillRect(dc, &below, background);
}

LRESULT TileMapViewCtrl::OnLButtonDown(POINT point, UINT)
{
   SelectTileAt(point.x, point.y);
   return 0;
}

LRESULT TileMapViewCtrl::OnCommand(UINT id, UINT code, HWND control)
{
   if (id == ID_TILEMAP_ZOOMIN)
   {
      ZoomIn();
      return 0;
   }
   if (id == ID_TILEMAP_ZOOMOUT)
   {
      ZoomOut();
      return 0;
   }
   // Commands other than the two zooms go to the scroll window's own handling.
   return ScrollWindow::OnCommand(id, code, control);
}
