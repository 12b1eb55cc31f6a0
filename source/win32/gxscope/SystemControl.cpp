/*
 * Lets an object take the messages of a system control window. Create registers a copy of the
 * system class with StaticWindowProc as its procedure and hands the object over through the
 * creation parameters, while Attach replaces the procedure of an existing window. In both cases
 * the object pointer lives in the window's user data, and the replaced procedure is kept in
 * m_baseProc, where DefaultProc sends whatever the object leaves alone. The link is dropped at
 * WM_NCDESTROY, and OnFinalMessage runs after that.
 */
#include "SystemControl.hpp"
#include "toolkit/AppModule.hpp"

#include <map>

namespace
{
   // the object behind a control sits in the window's user data, which the
   // system controls leave to the application: read on every message, it
   // must not cost a trip to the window system (a window property does
   // under Wine)
   SystemControl* GetObjectOf(HWND hwnd)
   {
      return reinterpret_cast<SystemControl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
   }

   void SetObjectOf(HWND hwnd, SystemControl* control)
   {
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
   }

   // base window procedure by our class atom; one GUI thread registers them
   std::map<ATOM, WNDPROC>& BaseProcs()
   {
      static std::map<ATOM, WNDPROC> procs;
      return procs;
   }

   WNDPROC FindBaseProc(HWND hwnd)
   {
      auto& procs = BaseProcs();
      auto found = procs.find(static_cast<ATOM>(::GetClassWord(hwnd, GCW_ATOM)));
      return found != procs.end() ? found->second : nullptr;
   }
}

// A null header or sender gets 0. Otherwise the sender's answer to the reflected message becomes
// the answer to the parent's WM_NOTIFY.
LRESULT ReflectNotification(WPARAM wParam, LPARAM lParam)
{
   auto header = reinterpret_cast<const NMHDR*>(lParam);
   if (header == nullptr || header->hwndFrom == nullptr)
      return 0;
   return ::SendMessageW(header->hwndFrom, WM_REFLECTED_NOTIFY, wParam, lParam);
}

SystemControl::~SystemControl()
{
   if (IsWindow())
      ::DestroyWindow(m_hWnd);
}

HWND SystemControl::Create(const wchar_t* className, const wchar_t* baseClassName, HWND parent, const RECT& rect,
   DWORD style, DWORD exStyle, UINT id)
{
   HINSTANCE instance = Toolkit::Module().GetInstance();
   WNDCLASSEXW ours = {};
   ours.cbSize = sizeof(ours);
   // GetClassInfoExW returns the class atom, so a nonzero result means the class is already
   // registered for this module and no second registration happens.
   ATOM atom = static_cast<ATOM>(::GetClassInfoExW(instance, className, &ours));
   if (atom == 0)
   {
      WNDCLASSEXW base = {};
      base.cbSize = sizeof(base);
      if (!::GetClassInfoExW(nullptr, baseClassName, &base))
         return nullptr;

      // The system class's description is reused as a whole: only the procedure, instance and name
      // change, so the new class keeps the base's styles, cursor and extra bytes.
      WNDPROC baseProc = base.lpfnWndProc;
      base.lpfnWndProc = &SystemControl::StaticWindowProc;
      base.hInstance = instance;
      base.lpszClassName = className;
      // a global class of the system is not ours to register again
      base.style &= ~CS_GLOBALCLASS;
      atom = ::RegisterClassExW(&base);
      if (atom == 0)
         return nullptr;
      BaseProcs()[atom] = baseProc;
   }
   m_baseProc = BaseProcs()[atom];

   // Passing this as the creation parameter lets StaticWindowProc bind the object on WM_NCCREATE,
   // so the creation messages that follow already reach WindowProc.
   return ::CreateWindowExW(exStyle, className, L"", style, rect.left, rect.top, rect.right - rect.left,
      rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, this);
}

bool SystemControl::Attach(HWND control)
{
   // A window whose user data is already set counts as taken and is refused, as is an object that
   // already has a window.
   if (control == nullptr || !::IsWindow(control) || m_hWnd != nullptr || GetObjectOf(control) != nullptr)
      return false;
   m_baseProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(control, GWLP_WNDPROC));
   m_hWnd = control;
   SetObjectOf(control, this);
   ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SystemControl::StaticWindowProc));
   return true;
}

LRESULT SystemControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   return DefaultProc(message, wParam, lParam);
}

LRESULT SystemControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   return ::CallWindowProcW(m_baseProc, m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK SystemControl::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
   SystemControl* control = GetObjectOf(hwnd);
   if (control == nullptr && message == WM_NCCREATE)
   {
      control = static_cast<SystemControl*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
      control->m_hWnd = hwnd;
      SetObjectOf(hwnd, control);
   }
   if (control == nullptr)
   {
      // messages before WM_NCCREATE and after the object has let go
      WNDPROC baseProc = FindBaseProc(hwnd);
      return baseProc != nullptr ? ::CallWindowProcW(baseProc, hwnd, message, wParam, lParam)
                                 : ::DefWindowProcW(hwnd, message, wParam, lParam);
   }

   LRESULT result = control->WindowProc(message, wParam, lParam);
   // The object handles WM_NCDESTROY first and is unlinked only afterwards. OnFinalMessage comes
   // last, so the procedure does not touch the object again after it runs.
   if (message == WM_NCDESTROY)
   {
      SetObjectOf(hwnd, nullptr);
      control->m_hWnd = nullptr;
      control->OnFinalMessage();
   }
   return result;
}
