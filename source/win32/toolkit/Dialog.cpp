/*
 * Runs dialogs from the module's resource templates and ties each dialog window to its Dialog
 * object. Create and DoModal pass the object as the creation parameter. StaticDialogProc receives
 * it at WM_INITDIALOG, attaches it and calls OnInitDialog, after which the object's handlers get
 * the messages. m_modal, set before the window exists, decides how EndDialog ends the dialog and
 * whether OK and Cancel end it. Data exchange runs the virtual DoDataExchange between a reset and
 * a check of the failure flag. Modeless dialogs get keyboard navigation when the host's loop calls
 * the translate functions.
 */
#include "Dialog.hpp"
#include "AppModule.hpp"
#include "Controls.hpp"
#include "HandlerFailure.hpp"

#include <cwchar>

namespace Toolkit
{
   HWND Dialog::Create(UINT templateId, HWND parent)
   {
      // Set before creation because OnInitDialog and later handlers can call EndDialog, which
      // reads it.
      m_modal = false;
      return ::CreateDialogParamW(Module().GetInstance(), MAKEINTRESOURCEW(templateId), parent,
         &Dialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
   }

   INT_PTR Dialog::DoModal(UINT templateId, HWND parent)
   {
      m_modal = true;
      // Returns only after ::EndDialog, with the value passed to it.
      return ::DialogBoxParamW(Module().GetInstance(), MAKEINTRESOURCEW(templateId), parent,
         &Dialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
   }

   void Dialog::EndDialog(INT_PTR result)
   {
      // A modeless dialog has no dialog loop to end, so its window is destroyed.
      if (m_modal)
         ::EndDialog(m_hWnd, result);
      else
         ::DestroyWindow(m_hWnd);
   }

   bool Dialog::UpdateData(bool save)
   {
      // Cleared first so an earlier failure doesn't count; a failing exchange sets it, and the
      // other exchanges still run.
      m_exchangeFailed = false;
      DoDataExchange(save);
      return !m_exchangeFailed;
   }

   bool Dialog::TranslateNavigationKey(MSG& msg)
   {
      // Modal dialogs are left to the dialog box's own loop, and messages for windows outside this
      // dialog go back to the caller.
      if (m_modal || !IsWindow() || (msg.hwnd != m_hWnd && !::IsChild(m_hWnd, msg.hwnd)))
         return false;
      const bool form = (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0;
      const bool key = msg.message == WM_KEYDOWN;
      // Enter and Escape belong to the control a form sits in (an in-place
      // editor commits and cancels with them)
      const bool navigation = (key && msg.wParam == VK_TAB) ||
         (!form && ((key && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) || msg.message == WM_SYSCHAR));
      // IsDialogMessageW is called only for navigation keys. A Return in a child form (WS_CHILD)
      // therefore returns false and reaches its control.
      return navigation && ::IsDialogMessageW(m_hWnd, &msg);
   }

   bool Dialog::TranslateNavigationKeyOfHolder(MSG& msg)
   {
      // Walks from the message's window up through its parents, and the first one that is a Dialog
      // decides. The walk stops at a top-level window, because GetParent would go on to its owner.
      for (HWND window = msg.hwnd; window != nullptr; window = ::GetParent(window))
      {
         if (auto* dialog = dynamic_cast<Dialog*>(Window::FromHandle(window)))
            return dialog->TranslateNavigationKey(msg);
         if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0)
            break;
      }
      return false;
   }

   void Dialog::CenterOnParent()
   {
      // Without a parent the work area is used, which leaves out the taskbar. Example: an area 0
      // to 1000 wide and a dialog 400 wide gives left 0 + (1000 - 400) / 2 = 300; a dialog wider
      // than the area gets a negative offset.
      HWND parent = ::GetParent(m_hWnd);
      RECT area = {};
      if (parent != nullptr)
         ::GetWindowRect(parent, &area);
      else
         ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
      RECT rect = {};
      ::GetWindowRect(m_hWnd, &rect);
      int width = rect.right - rect.left;
      int height = rect.bottom - rect.top;
      ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - width) / 2,
         area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
   }

   LRESULT Dialog::OnSize(UINT type, int width, int height)
   {
      (void)width;
      (void)height;
      // A minimized dialog reports a zero client size; applying the map then would shrink every
      // control by the whole dialog.
      if (type != SIZE_MINIMIZED)
         m_resize.Apply();
      return 0;
   }

   LRESULT Dialog::OnCommand(UINT id, UINT code, HWND control)
   {
      (void)code;
      (void)control;
      // EndDialog gets the button id, so DoModal returns IDOK or IDCANCEL; a modeless dialog's OK
      // and Cancel go to the default handling.
      if (m_modal && (id == IDOK || id == IDCANCEL))
      {
         EndDialog(id);
         return 0;
      }
      return Default();
   }

   void Dialog::ExchangeText(int id, std::wstring& value, bool save)
   {
      if (save)
         value = GetWindowString(GetItem(id));
      else
         ::SetDlgItemTextW(m_hWnd, id, value.c_str());
   }

   void Dialog::ExchangeCheck(int id, bool& value, bool save)
   {
      // An indeterminate box reads as false.
      if (save)
         value = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
      else
         ::CheckDlgButton(m_hWnd, id, value ? BST_CHECKED : BST_UNCHECKED);
   }

   void Dialog::ExchangeInt(int id, int& value, bool save)
   {
      // TRUE shows the value as signed, so -5 appears as -5.
      if (!save)
      {
         ::SetDlgItemInt(m_hWnd, id, static_cast<UINT>(value), TRUE);
         return;
      }
      BOOL translated = FALSE;
      // translated is false for an empty, non-numeric or out-of-range entry.
      int number = static_cast<int>(::GetDlgItemInt(m_hWnd, id, &translated, TRUE));
      if (translated)
         value = number;
      else
         m_exchangeFailed = true; // the member keeps its value
   }

   INT_PTR CALLBACK Dialog::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      // the only message that comes here first: every later one reaches the
      // object through the window procedure the dialog now shares with all
      // our windows, and comes back here only as the dialog's default
      if (message != WM_INITDIALOG)
         return FALSE;
      // At WM_INITDIALOG lParam is the value given to CreateDialogParamW or DialogBoxParamW, which
      // is the object.
      auto dialog = reinterpret_cast<Dialog*>(lParam);
      if (!dialog->Attach(hwnd))
         return FALSE;
      // No exception may leave this callback into the system; it is reported instead, and the
      // result is FALSE, so the system sets no focus.
      try
      {
         return dialog->OnInitDialog() ? TRUE : FALSE;
      }
      catch (...)
      {
         ReportHandlerFailure(hwnd, message, wParam);
         return FALSE;
      }
   }
}
