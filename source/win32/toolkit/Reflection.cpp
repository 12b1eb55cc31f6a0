/*
 * Lets a parent send each WM_NOTIFY and WM_COMMAND of a child back to that child. A
 * ReflectedControl subclasses the child, keeps itself as the subclass data and marks the window
 * with a property. ReflectNotification looks for that property and resends the message shifted by
 * c_reflectBase, and the subclass procedure turns the shifted message into a virtual call.
 */
#include "Reflection.hpp"

#include <commctrl.h>

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_reflectProperty = L"Toolkit.Reflect";
      const UINT_PTR c_subclassId = 0x52454631;
   }

   bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
   {
      HWND control = nullptr;
      if (message == WM_NOTIFY)
         control = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
      else if (message == WM_COMMAND && lParam != 0)
         control = reinterpret_cast<HWND>(lParam);
      // A WM_COMMAND from a menu or accelerator has lParam 0 and no control. A window without the
      // property was never subclassed here, so the parent answers the message as usual.
      if (control == nullptr || ::GetPropW(control, c_reflectProperty) == nullptr)
         return false;

      result = ::SendMessageW(control, c_reflectBase + message, wParam, lParam);
      return true;
   }

   ReflectedControl::~ReflectedControl()
   {
      Unsubclass();
   }

   bool ReflectedControl::Subclass(HWND control)
   {
      if (!::SetWindowSubclass(control, &ReflectedControl::SubclassProc, c_subclassId, reinterpret_cast<DWORD_PTR>(this)))
         return false;
      m_hWnd = control;
      ::SetPropW(control, c_reflectProperty, reinterpret_cast<HANDLE>(this));
      return true;
   }

   void ReflectedControl::Unsubclass()
   {
      if (m_hWnd == nullptr)
         return;
      ::RemovePropW(m_hWnd, c_reflectProperty);
      ::RemoveWindowSubclass(m_hWnd, &ReflectedControl::SubclassProc, c_subclassId);
      m_hWnd = nullptr;
   }

   LRESULT CALLBACK ReflectedControl::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
      DWORD_PTR data)
   {
      (void)id;
      auto control = reinterpret_cast<ReflectedControl*>(data);
      LRESULT result = 0;
      if (message == c_reflectBase + WM_NOTIFY)
      {
         control->OnReflectedNotify(*reinterpret_cast<NMHDR*>(lParam), result);
         return result;
      }
      if (message == c_reflectBase + WM_COMMAND)
         return control->OnReflectedCommand(HIWORD(wParam)) ? 1 : 0;
      // On WM_NCDESTROY the object lets go of the window, so a later Unsubclass, such as the
      // destructor's, finds m_hWnd null and does nothing.
      if (message == WM_NCDESTROY)
      {
         control->Unsubclass();
         return ::DefSubclassProc(hwnd, message, wParam, lParam);
      }
      return ::DefSubclassProc(hwnd, message, wParam, lParam);
   }
}
