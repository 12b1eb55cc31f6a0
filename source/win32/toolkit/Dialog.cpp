#include "Dialog.hpp"
#include "AppModule.hpp"
#include "Controls.hpp"

#include <cwchar>

namespace Toolkit
{
   Dialog::~Dialog()
   {
      if (IsDialogWindow() && !m_modal)
         ::DestroyWindow(m_hWnd);
   }

   HWND Dialog::Create(UINT templateId, HWND parent)
   {
      m_modal = false;
      return ::CreateDialogParamW(Module().GetInstance(), MAKEINTRESOURCEW(templateId), parent,
         &Dialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
   }

   INT_PTR Dialog::DoModal(UINT templateId, HWND parent)
   {
      m_modal = true;
      return ::DialogBoxParamW(Module().GetInstance(), MAKEINTRESOURCEW(templateId), parent,
         &Dialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
   }

   void Dialog::EndDialog(INT_PTR result)
   {
      if (m_modal)
         ::EndDialog(m_hWnd, result);
      else
         ::DestroyWindow(m_hWnd);
   }

   bool Dialog::UpdateData(bool save)
   {
      m_exchangeFailed = false;
      DoDataExchange(save);
      return !m_exchangeFailed;
   }

   void Dialog::CenterOnParent()
   {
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

   bool Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
   {
      (void)lParam;
      switch (message)
      {
      case WM_SIZE:
         if (wParam != SIZE_MINIMIZED)
            m_resize.Apply();
         result = 0;
         return true;

      case WM_COMMAND:
         // OK and Cancel end a modal dialog
         if (m_modal && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
         {
            EndDialog(LOWORD(wParam));
            result = 0;
            return true;
         }
         break;

      default:
         break;
      }
      return false;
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
      if (save)
         value = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
      else
         ::CheckDlgButton(m_hWnd, id, value ? BST_CHECKED : BST_UNCHECKED);
   }

   void Dialog::ExchangeInt(int id, int& value, bool save)
   {
      if (!save)
      {
         ::SetDlgItemInt(m_hWnd, id, static_cast<UINT>(value), TRUE);
         return;
      }
      BOOL translated = FALSE;
      int number = static_cast<int>(::GetDlgItemInt(m_hWnd, id, &translated, TRUE));
      if (translated)
         value = number;
      else
         m_exchangeFailed = true; // the member keeps its value
   }

   INT_PTR CALLBACK Dialog::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      Dialog* dialog = nullptr;
      if (message == WM_INITDIALOG)
      {
         dialog = reinterpret_cast<Dialog*>(lParam);
         dialog->m_hWnd = hwnd;
         ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
         bool setFocus = dialog->OnInitDialog();
         return setFocus ? TRUE : FALSE;
      }

      dialog = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
      if (dialog == nullptr)
         return FALSE;

      LRESULT result = 0;
      bool handled = dialog->OnMessage(message, wParam, lParam, result);

      if (message == WM_NCDESTROY)
      {
         ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
         dialog->m_hWnd = nullptr;
         dialog->OnFinalMessage();
         return FALSE;
      }

      if (handled)
         ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
      return handled ? TRUE : FALSE;
   }
}
