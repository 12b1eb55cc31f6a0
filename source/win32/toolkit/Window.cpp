/*
 * Binds C++ Window objects to window handles and routes messages to virtual handlers. Each
 * window's object sits in its user data: windows made through Create get it at WM_NCCREATE from
 * the creation parameter, controls taken over by Attach get it directly, with their procedure
 * swapped. StaticWindowProc finds the object, saves and restores m_current around Dispatch so
 * Default passes on the message being handled even when messages nest, turns handler exceptions
 * into ReportHandlerFailure, and detaches at WM_NCDESTROY before OnFinalMessage. DefaultProc picks
 * the control's own procedure, the MDI frame or child default, or DefWindowProcW.
 */
#include "Window.hpp"
#include "AppModule.hpp"
#include "HandlerFailure.hpp"

#include <windowsx.h>

namespace Toolkit
{
   namespace
   {
      // the object behind a window sits in the window's user data, which the
      // system controls leave to the application: read on every message, it
      // must not cost a trip to the window system (a window property does
      // under Wine)
      Window* GetObjectOf(HWND hwnd)
      {
         return reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      }

      void SetObjectOf(HWND hwnd, Window* window)
      {
         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
      }

      POINT PointOf(LPARAM lParam)
      {
         // GET_X_LPARAM sign-extends, so negative coordinates, as on monitors left of the primary,
         // stay negative.
         return POINT{ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
      }
   }

   Window::~Window()
   {
      // An object without a live window has nothing to undo.
      if (!IsWindow())
         return;
      // Copied first, because Detach clears m_hWnd.
      HWND hwnd = m_hWnd;
      bool mdiChild = m_mdiChild;
      bool borrowed = m_borrowed;
      Detach();
      // A borrowed window is only unhooked and stays alive.
      if (borrowed)
         return;
      // the MDI client keeps its own list of children: it destroys them itself
      if (mdiChild)
         ::SendMessageW(::GetParent(hwnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
      else
         ::DestroyWindow(hwnd);
   }

   bool Window::RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background, HICON icon)
   {
      HINSTANCE instance = Module().GetInstance();
      WNDCLASSEXW existing = {};
      existing.cbSize = sizeof(existing);
      // An existing class is kept as is, so the style, background and icon of its first
      // registration remain.
      if (::GetClassInfoExW(instance, className, &existing))
         return true;

      WNDCLASSEXW windowClass = {};
      windowClass.cbSize = sizeof(windowClass);
      windowClass.style = classStyle;
      windowClass.lpfnWndProc = &Window::StaticWindowProc;
      windowClass.hInstance = instance;
      windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      windowClass.hbrBackground = background;
      windowClass.hIcon = icon;
      windowClass.lpszClassName = className;
      return ::RegisterClassExW(&windowClass) != 0;
   }

   HWND Window::Create(const wchar_t* className, const CreateArgs& args)
   {
      const RECT& rect = args.rect;
      // CW_USEDEFAULT in right or bottom passes through as the size; otherwise {0, 0, 100, 24}
      // gives width 100 and height 24.
      int width = rect.right == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
      int height = rect.bottom == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
      // this goes in as the creation parameter, which StaticWindowProc reads at WM_NCCREATE to
      // bind the object.
      return ::CreateWindowExW(args.exStyle, className, args.title.c_str(), args.style, rect.left, rect.top,
         width, height, args.parent, args.menuOrId, Module().GetInstance(), this);
   }

   HWND Window::CreateSystemControl(const wchar_t* className, const wchar_t* baseClassName, const CreateArgs& args)
   {
      HINSTANCE instance = Module().GetInstance();
      WNDCLASSEXW base = {};
      base.cbSize = sizeof(base);
      // System classes are looked up with a null instance; an unknown base class fails the call.
      if (!::GetClassInfoExW(nullptr, baseClassName, &base))
         return nullptr;
      // Kept so DefaultProc hands messages on to the control's own procedure.
      m_baseProc = base.lpfnWndProc;

      WNDCLASSEXW ours = {};
      ours.cbSize = sizeof(ours);
      // The copy of the system class, with StaticWindowProc in place of its procedure, is
      // registered once per module.
      if (!::GetClassInfoExW(instance, className, &ours))
      {
         base.lpfnWndProc = &Window::StaticWindowProc;
         base.hInstance = instance;
         base.lpszClassName = className;
         // a global class of the system is not ours to register again
         base.style &= ~CS_GLOBALCLASS;
         if (::RegisterClassExW(&base) == 0)
            return nullptr;
      }
      return Create(className, args);
   }

   bool Window::Attach(HWND control, Ownership ownership)
   {
      // Refuses null or dead handles, an object already bound, and windows already bound to an
      // object.
      if (control == nullptr || !::IsWindow(control) || m_hWnd != nullptr || IsOurs(control))
         return false;
      m_borrowed = ownership == Ownership::borrowed;
      // The control's current procedure is saved for DefaultProc and Detach; the object is set
      // before the procedure is swapped, so the first message through StaticWindowProc finds it.
      m_baseProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(control, GWLP_WNDPROC));
      m_hWnd = control;
      SetObjectOf(control, this);
      ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::StaticWindowProc));
      // a borrowed window is not the module's to destroy at unload
      if (!m_borrowed)
         Module().AddWindow(control);
      return true;
   }

   void Window::Detach()
   {
      // With the user data cleared, any message still reaching StaticWindowProc falls through to
      // DefWindowProcW.
      SetObjectOf(m_hWnd, nullptr);
      // a system control's last messages go straight to its own procedure,
      // which frees what it keeps for the window
      if (m_baseProc != nullptr)
         ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_baseProc));
      Module().RemoveWindow(m_hWnd);
      m_hWnd = nullptr;
   }

   Window* Window::FromHandle(HWND window)
   {
      return IsOurs(window) ? GetObjectOf(window) : nullptr;
   }

   bool Window::IsOurs(HWND window)
   {
      // Both conditions are needed: a foreign window may keep its own value in the user data.
      return window != nullptr &&
         reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == &Window::StaticWindowProc &&
         GetObjectOf(window) != nullptr;
   }

   bool Window::ReflectNotification(const NMHDR& header, LRESULT& result)
   {
      // False lets OnNotify fall back to Default for notifications from windows without an object.
      if (!IsOurs(header.hwndFrom))
         return false;
      // The notification goes back to the control that sent it as c_reflectedNotifyMessage, which
      // Dispatch turns into OnReflectedNotify.
      result = ::SendMessageW(header.hwndFrom, c_reflectedNotifyMessage, header.idFrom,
         reinterpret_cast<LPARAM>(&header));
      return true;
   }

   LRESULT Window::Default()
   {
      // Uses m_current, so it passes on the message being handled, even after a nested message has
      // come and gone.
      return DefaultProc(m_current.message, m_current.wParam, m_current.lParam);
   }

   LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // The order decides: a subclassed control's own procedure first, then the MDI frame default,
      // then the MDI child default, then DefWindowProcW.
      if (m_baseProc != nullptr)
         return ::CallWindowProcW(m_baseProc, m_hWnd, message, wParam, lParam);
      if (m_frameMdiClient != nullptr)
         return ::DefFrameProcW(m_hWnd, *m_frameMdiClient, message, wParam, lParam);
      if (m_mdiChild)
         return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
      return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
   }

   // Each handler left unoverridden passes its message on.
   LRESULT Window::OnCreate(const CREATESTRUCTW&) { return Default(); }
   LRESULT Window::OnDestroy() { return Default(); }
   LRESULT Window::OnClose() { return Default(); }
   LRESULT Window::OnSize(UINT, int, int) { return Default(); }
   LRESULT Window::OnCommand(UINT, UINT, HWND) { return Default(); }

   LRESULT Window::OnNotify(NMHDR& header)
   {
      LRESULT result = 0;
      if (ReflectNotification(header, result))
         return result;
      return Default();
   }

   LRESULT Window::OnReflectedNotify(NMHDR&) { return Default(); }
   LRESULT Window::OnPaint() { return Default(); }
   LRESULT Window::OnEraseBackground(HDC) { return Default(); }
   LRESULT Window::OnTimer(UINT_PTR) { return Default(); }
   LRESULT Window::OnKeyDown(UINT, LPARAM) { return Default(); }
   LRESULT Window::OnChar(UINT, LPARAM) { return Default(); }
   LRESULT Window::OnSetFocus(HWND) { return Default(); }
   LRESULT Window::OnKillFocus(HWND) { return Default(); }
   LRESULT Window::OnGetDialogCode(UINT, MSG*) { return Default(); }
   LRESULT Window::OnLButtonDown(POINT, UINT) { return Default(); }
   LRESULT Window::OnLButtonDoubleClick(POINT, UINT) { return Default(); }
   LRESULT Window::OnLButtonUp(POINT, UINT) { return Default(); }
   LRESULT Window::OnRButtonDown(POINT, UINT) { return Default(); }
   LRESULT Window::OnRButtonUp(POINT, UINT) { return Default(); }
   LRESULT Window::OnMouseMove(POINT, UINT) { return Default(); }
   LRESULT Window::OnMouseWheel(int, UINT, POINT) { return Default(); }
   LRESULT Window::OnMouseLeave() { return Default(); }
   LRESULT Window::OnContextMenu(HWND, POINT) { return Default(); }
   LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) { return DefaultProc(message, wParam, lParam); }

   LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
   {
      switch (message)
      {
      case WM_CREATE:
         return OnCreate(*reinterpret_cast<const CREATESTRUCTW*>(lParam));
      case WM_DESTROY:
         return OnDestroy();
      case WM_CLOSE:
         return OnClose();
      case WM_SIZE:
         // The client width and height come as unsigned words of lParam.
         return OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      case WM_COMMAND:
         return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      case WM_NOTIFY:
         return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
      case c_reflectedNotifyMessage:
         return OnReflectedNotify(*reinterpret_cast<NMHDR*>(lParam));
      case WM_PAINT:
         return OnPaint();
      case WM_ERASEBKGND:
         return OnEraseBackground(reinterpret_cast<HDC>(wParam));
      case WM_TIMER:
         return OnTimer(wParam);
      case WM_KEYDOWN:
         return OnKeyDown(static_cast<UINT>(wParam), lParam);
      case WM_CHAR:
         return OnChar(static_cast<UINT>(wParam), lParam);
      case WM_SETFOCUS:
         return OnSetFocus(reinterpret_cast<HWND>(wParam));
      case WM_KILLFOCUS:
         return OnKillFocus(reinterpret_cast<HWND>(wParam));
      case WM_GETDLGCODE:
         return OnGetDialogCode(static_cast<UINT>(wParam), reinterpret_cast<MSG*>(lParam));
      case WM_LBUTTONDOWN:
         return OnLButtonDown(PointOf(lParam), static_cast<UINT>(wParam));
      case WM_LBUTTONDBLCLK:
         return OnLButtonDoubleClick(PointOf(lParam), static_cast<UINT>(wParam));
      case WM_LBUTTONUP:
         return OnLButtonUp(PointOf(lParam), static_cast<UINT>(wParam));
      case WM_RBUTTONDOWN:
         return OnRButtonDown(PointOf(lParam), static_cast<UINT>(wParam));
      case WM_RBUTTONUP:
         return OnRButtonUp(PointOf(lParam), static_cast<UINT>(wParam));
      case WM_MOUSEMOVE:
         return OnMouseMove(PointOf(lParam), static_cast<UINT>(wParam));
      case WM_MOUSEWHEEL:
         // The wheel delta is signed and the point is in screen coordinates.
         return OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), GET_KEYSTATE_WPARAM(wParam), PointOf(lParam));
      case WM_MOUSELEAVE:
         return OnMouseLeave();
      case WM_CONTEXTMENU:
         return OnContextMenu(reinterpret_cast<HWND>(wParam), PointOf(lParam));
      default:
         return OnMessage(message, wParam, lParam);
      }
   }

   LRESULT CALLBACK Window::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      Window* window = GetObjectOf(hwnd);
      // Only WM_NCCREATE can bind the object; earlier messages find none.
      if (window == nullptr && message == WM_NCCREATE)
      {
         auto create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
         // an MDI child gets its creation parameter inside the MDI create record
         bool mdiChild = (create->dwExStyle & WS_EX_MDICHILD) != 0;
         if (mdiChild)
            window = reinterpret_cast<Window*>(static_cast<const MDICREATESTRUCTW*>(create->lpCreateParams)->lParam);
         else
            window = static_cast<Window*>(create->lpCreateParams);
         window->m_hWnd = hwnd;
         window->m_mdiChild = mdiChild;
         SetObjectOf(hwnd, window);
         // Listed in the module like windows attached without borrowing.
         Module().AddWindow(hwnd);
      }
      if (window == nullptr)
      {
         // before WM_NCCREATE (a top-level window's size query) and after the
         // object has let go; a system control under us gets its first
         // message, WM_NCCREATE, with the object
         return ::DefWindowProcW(hwnd, message, wParam, lParam);
      }

      // Saved so a message sent during the handler cannot leave m_current pointing at itself.
      CurrentMessage outer = window->m_current;
      window->m_current = { message, wParam, lParam };
      LRESULT result = 0;
      try
      {
         result = window->Dispatch(message, wParam, lParam);
      }
      catch (...)
      {
         // Handler exceptions never escape into the system's message dispatch.
         result = ReportHandlerFailure(hwnd, message, wParam);
      }
      if (message == WM_NCDESTROY)
      {
         window->m_current = outer;
         // The object may have been detached or bound to another window during the last message;
         // only a still-bound one is detached here.
         if (window->m_hWnd == hwnd)
         {
            window->Detach();
            // Called after Detach, so the object may let itself go here.
            window->OnFinalMessage();
         }
      }
      // a handler may have destroyed the window, and its owner the object
      // with it: touch the object only while it still sits on the window
      else if (GetObjectOf(hwnd) == window)
         window->m_current = outer;
      return result;
   }

   std::wstring LoadString(UINT id)
   {
      // With a buffer size of 0 the string is not copied, so text points at it.
      const wchar_t* text = nullptr;
      // with a buffer size of 0 the call hands out a read-only pointer into the resource
      int length = ::LoadStringW(Module().GetInstance(), id, reinterpret_cast<LPWSTR>(&text), 0);
      // A missing string gives a length of 0.
      if (length <= 0 || text == nullptr)
         return std::wstring();
      // Resource strings are not null-terminated, so the length bounds the copy.
      return std::wstring(text, static_cast<std::size_t>(length));
   }
}
