/*
 * Creates and runs the list cell editor by the Enter, Escape and focus loss rules the header sets.
 * A single m_finished flag ties these paths together: it is set before the window is destroyed, so
 * the loss of focus that destruction causes neither commits again nor closes a second time.
 */
#include "InplaceEditControl.hpp"

#include <commctrl.h>

HWND InplaceEditControl::CreateEditor(const wchar_t* className, HWND list, const RECT& rect, const std::wstring& text)
{
   Toolkit::CreateArgs args;
   args.parent = list;
   args.rect = rect;
   // ES_AUTOHSCROLL lets a text longer than the cell scroll, instead of typing stopping at the
   // visible width.
   args.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
   HWND edit = CreateSystemControl(className, WC_EDITW, args);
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
   // The buffer has one more character for the terminator GetWindowTextW writes; the string is
   // then cut to what was read, and is empty on failure.
   std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
   int read = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
   text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
   return text;
}

void InplaceEditControl::Close()
{
   if (m_finished)
      return;
   // The flag is set before DestroyWindow, so that Escape's close, whose destruction takes the
   // focus away, does not commit in OnKillFocus.
   m_finished = true;
   OnClosing();
   ::DestroyWindow(m_hWnd);
}

LRESULT InplaceEditControl::OnGetDialogCode(UINT, MSG*)
{
   // Asking for every key keeps a dialog's own Enter and Escape handling from taking them before
   // OnKeyDown sees them.
   return Default() | DLGC_WANTALLKEYS;
}

LRESULT InplaceEditControl::OnKeyDown(UINT key, LPARAM)
{
   if (key == VK_RETURN)
   {
      if (!m_finished && Commit())
         Close();
      return 0;
   }
   if (key == VK_ESCAPE)
   {
      Close();
      return 0;
   }
   return Default();
}

// VK_RETURN and VK_ESCAPE equal the carriage return and escape character codes that arrive as
// WM_CHAR after the key down.
LRESULT InplaceEditControl::OnChar(UINT character, LPARAM)
{
   // no beep for the keys handled above
   if (character == VK_RETURN || character == VK_ESCAPE)
      return 0;
   return Default();
}

LRESULT InplaceEditControl::OnKillFocus(HWND)
{
   LRESULT result = Default();
   if (!m_finished)
   {
      // The result of Commit is not checked here: leaving the editor always closes it, even when
      // the owner refused the text.
      Commit();
      Close();
   }
   return result;
}
