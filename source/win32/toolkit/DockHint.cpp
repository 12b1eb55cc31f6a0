/*
 * A layered popup that marks where a dragged box would dock. CreateHint makes it once, with zero
 * size and without showing it; ShowAt moves it over a screen rectangle and shows it; Hide takes it
 * away again. OnPaint fills it with a highlight border around a light inside, and the whole window
 * is drawn at partial alpha. OnMessage keeps it from taking activation or mouse hits.
 */
#include "DockHint.hpp"
#include "Gdi.hpp"

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_className = L"ToolkitDockHint";
      // the documents and bars under the hint stay visible through it
      const BYTE c_opacity = 140;
      const int c_borderWidth = 3;
   }

   bool DockHint::CreateHint(HWND frame)
   {
      if (!RegisterWindowClass(c_className, 0, nullptr))
         return false;
      CreateArgs args;
      args.parent = frame;
      args.style = WS_POPUP;
      args.exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED;
      args.rect = { 0, 0, 0, 0 };
      if (Create(c_className, args) == nullptr)
         return false;
      ::SetLayeredWindowAttributes(m_hWnd, 0, c_opacity, LWA_ALPHA);
      return true;
   }

   void DockHint::ShowAt(const RECT& screenRect)
   {
      ::SetWindowPos(m_hWnd, HWND_TOP, screenRect.left, screenRect.top, screenRect.right - screenRect.left,
         screenRect.bottom - screenRect.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
   }

   void DockHint::Hide()
   {
      // The check lets Hide be called when no hint window exists.
      if (IsWindow())
         ::ShowWindow(m_hWnd, SW_HIDE);
   }

   LRESULT DockHint::OnPaint()
   {
      PaintDC paint(m_hWnd);
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      GdiObject<HBRUSH> border(::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT)));
      GdiObject<HBRUSH> inside(::CreateSolidBrush(RGB(153, 189, 232)));
      ::FillRect(paint.Get(), &client, border.Get());
      ::InflateRect(&client, -c_borderWidth, -c_borderWidth);
      ::FillRect(paint.Get(), &client, inside.Get());
      return 0;
   }

   LRESULT DockHint::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // HTTRANSPARENT passes hit testing to the window beneath, so the hint never catches the
      // mouse itself.
      if (message == WM_NCHITTEST)
         return HTTRANSPARENT;
      if (message == WM_MOUSEACTIVATE)
         return MA_NOACTIVATE;
      return Window::OnMessage(message, wParam, lParam);
   }
}
