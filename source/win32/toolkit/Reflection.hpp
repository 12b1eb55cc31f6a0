#pragma once
// Notification reflection: a parent hands the notifications of a child
// control back to that control (as message + 0x2000), so that a control
// answers its own notifications. Only controls taken over by a
// ReflectedControl receive them.

#include <windows.h>

namespace Toolkit
{
   const UINT c_reflectBase = 0x2000;

   // for WM_NOTIFY and WM_COMMAND from a control: true when the control took
   // the reflected message, with its answer in result
   bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

   // takes over an existing control through subclassing
   class ReflectedControl
   {
   public:
      ReflectedControl() = default;
      virtual ~ReflectedControl();
      ReflectedControl(const ReflectedControl&) = delete;
      ReflectedControl& operator=(const ReflectedControl&) = delete;

      bool Subclass(HWND control);
      void Unsubclass();
      HWND GetHandle() const { return m_hWnd; }

   protected:
      // a notification of this control reflected by its parent, answered in result
      virtual void OnReflectedNotify(NMHDR& header, LRESULT& result)
      {
         (void)header;
         (void)result;
      }
      virtual bool OnReflectedCommand(UINT code)
      {
         (void)code;
         return false;
      }

      HWND m_hWnd = nullptr;

   private:
      static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
         DWORD_PTR data);
   };
}
