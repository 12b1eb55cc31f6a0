#include "Window.hpp"
#include "AppModule.hpp"

namespace Toolkit
{
   Window::~Window()
   {
      if (IsWindow())
         ::DestroyWindow(m_hWnd);
   }

   bool Window::RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background, HICON icon)
   {
      HINSTANCE instance = Module().GetInstance();
      WNDCLASSEXW existing = {};
      existing.cbSize = sizeof(existing);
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
      int width = rect.right == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
      int height = rect.bottom == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
      return ::CreateWindowExW(args.exStyle, className, args.title.c_str(), args.style, rect.left, rect.top,
         width, height, args.parent, args.menuOrId, Module().GetInstance(), this);
   }

   LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
   {
      return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
   }

   LRESULT CALLBACK Window::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      Window* window = nullptr;
      if (message == WM_NCCREATE)
      {
         auto create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
         // an MDI child gets its creation parameter inside the MDI create record
         if ((create->dwExStyle & WS_EX_MDICHILD) != 0)
            window = reinterpret_cast<Window*>(static_cast<const MDICREATESTRUCTW*>(create->lpCreateParams)->lParam);
         else
            window = static_cast<Window*>(create->lpCreateParams);
         window->m_hWnd = hwnd;
         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
         Module().AddWindow(hwnd);
      }
      else
         window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));

      if (window == nullptr)
         return ::DefWindowProcW(hwnd, message, wParam, lParam);

      LRESULT result = window->WindowProc(message, wParam, lParam);

      if (message == WM_NCDESTROY)
      {
         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
         Module().RemoveWindow(hwnd);
         window->m_hWnd = nullptr;
         window->OnFinalMessage();
      }
      return result;
   }

   std::wstring LoadString(UINT id)
   {
      const wchar_t* text = nullptr;
      // with a buffer size of 0 the call hands out a read-only pointer into the resource
      int length = ::LoadStringW(Module().GetInstance(), id, reinterpret_cast<LPWSTR>(&text), 0);
      if (length <= 0 || text == nullptr)
         return std::wstring();
      return std::wstring(text, static_cast<std::size_t>(length));
   }
}
