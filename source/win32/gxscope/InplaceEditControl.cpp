#include "InplaceEditControl.hpp"

#include <commctrl.h>

HWND InplaceEditControl::CreateEditor(const wchar_t* className, HWND list, const RECT& rect, const std::wstring& text)
{
   HWND edit = SystemControl::Create(className, WC_EDITW, list, rect, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0);
   if (edit == nullptr)
      return nullptr;

   ::SetWindowTextW(edit, text.c_str());
   ::SetFocus(edit);
   ::SendMessageW(edit, EM_SETSEL, 0, -1);
   ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
   ::SendMessageW(edit, WM_SETFONT, ::SendMessageW(list, WM_GETFONT, 0, 0), TRUE);
   return edit;
}

std::wstring InplaceEditControl::GetEditText() const
{
   int length = ::GetWindowTextLengthW(m_hWnd);
   std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
   int read = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
   text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
   return text;
}

void InplaceEditControl::Close()
{
   if (m_finished)
      return;
   m_finished = true;
   OnClosing();
   ::DestroyWindow(m_hWnd);
}

LRESULT InplaceEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case WM_GETDLGCODE:
      return DefaultProc(message, wParam, lParam) | DLGC_WANTALLKEYS;

   case WM_KEYDOWN:
      if (wParam == VK_RETURN)
      {
         if (!m_finished && Commit())
            Close();
         return 0;
      }
      if (wParam == VK_ESCAPE)
      {
         Close();
         return 0;
      }
      break;

   case WM_CHAR:
      // no beep for the keys handled above
      if (wParam == VK_RETURN || wParam == VK_ESCAPE)
         return 0;
      break;

   case WM_KILLFOCUS:
   {
      LRESULT result = DefaultProc(message, wParam, lParam);
      if (!m_finished)
      {
         Commit();
         Close();
      }
      return result;
   }

   default:
      break;
   }
   return DefaultProc(message, wParam, lParam);
}
