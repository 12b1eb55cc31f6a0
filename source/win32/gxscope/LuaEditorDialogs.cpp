/*
 * Implements the three modeless editor dialogs. Open creates the window, centres it, shows it and
 * puts the focus in the first tab stop with its text selected. Each button click is routed through
 * OnCommand: Cancel ends the dialog, and any other button first reads the fields back through
 * DoDataExchange, then calls the derived OnButton. Find and Replace exchange the fields with the
 * LuaSearch they share with the view, while Go To Line works on its own line number and hands a
 * clamped result to its callback.
 */
#include "LuaEditorDialogs.hpp"
#include "Resource.hpp"

#include <algorithm>
#include <string>

bool LuaEditorDialog::Open(UINT templateId, HWND owner)
{
   if (Create(templateId, owner) == nullptr)
      return false;
   CenterOnParent();
   ::ShowWindow(m_hWnd, SW_SHOW);
   // the first field takes the focus with its text selected: typing replaces it
   HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
   if (first != nullptr)
   {
      ::SetFocus(first);
      ::SendMessageW(first, EM_SETSEL, 0, -1);
   }
   return true;
}

bool LuaEditorDialog::OnInitDialog()
{
   UpdateData(false);
   return true;
}

LRESULT LuaEditorDialog::OnCommand(UINT id, UINT code, HWND control)
{
   // Notifications other than clicks, such as edit changes, go to the base handler unchanged.
   if (code != BN_CLICKED)
      return Dialog::OnCommand(id, code, control);
   if (id == IDCANCEL)
      EndDialog(IDCANCEL);
   else if (UpdateData(true))
      OnButton(id);
   else
      ::MessageBeep(MB_ICONEXCLAMATION);   // a field that does not hold what it must
   return 0;
}

void LuaFindDialog::DoDataExchange(bool save)
{
   ExchangeText(IDC_FIND_TEXT, m_search.findText, save);
   ExchangeCheck(IDC_FIND_MATCHCASE, m_search.matchCase, save);
   ExchangeCheck(IDC_FIND_WHOLEWORD, m_search.wholeWord, save);
}

void LuaFindDialog::OnButton(UINT id)
{
   if ((id == IDOK || id == IDC_FIND_PREVIOUS) && m_find)
      m_find(id == IDC_FIND_PREVIOUS);
}

void LuaReplaceDialog::DoDataExchange(bool save)
{
   LuaFindDialog::DoDataExchange(save);
   ExchangeText(IDC_REPLACE_TEXT, m_search.replaceText, save);
}

void LuaReplaceDialog::OnButton(UINT id)
{
   if (id == IDC_REPLACE_ONE && m_replaceOne)
      m_replaceOne();
   if (id == IDOK)
   {
      EndDialog(IDOK);
      if (m_replaceAll)
         m_replaceAll();
   }
}

bool LuaGoToLineDialog::OnInitDialog()
{
   // For an empty document the line count of 0 is shown as 1, so the range reads "1 - 1".
   const std::wstring range = L"Line number (1 - " + std::to_wstring(std::max(1, m_lineCount)) + L"):";
   ::SetDlgItemTextW(m_hWnd, IDC_GOTOLINE_RANGE, range.c_str());
   return LuaEditorDialog::OnInitDialog();
}

void LuaGoToLineDialog::DoDataExchange(bool save)
{
   ExchangeInt(IDC_GOTOLINE_NUMBER, m_line, save);
}

void LuaGoToLineDialog::OnButton(UINT id)
{
   if (id != IDOK)
      return;
   EndDialog(IDOK);
   // The typed line is clamped here as well as in the view. For example, with 120 lines, 500
   // becomes 120 and 0 becomes 1.
   if (m_goTo)
      m_goTo(std::clamp(m_line, 1, std::max(1, m_lineCount)));
}
