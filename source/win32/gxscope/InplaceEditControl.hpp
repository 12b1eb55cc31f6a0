#pragma once
// A borderless single-line editor over a list cell, the part both lists'
// editors share: Enter commits and closes (a refused text stays in the
// editor for the user to correct), Escape closes without committing, and
// leaving the editor commits whatever it holds and closes. How a text is
// committed and what happens once the window is gone are the owner's.

#include "SystemControl.hpp"

#include <string>

class InplaceEditControl : public SystemControl
{
protected:
   // the editor as a child of list, with the list's font and the whole text
   // selected and focused; null on failure
   HWND CreateEditor(const wchar_t* className, HWND list, const RECT& rect, const std::wstring& text);
   std::wstring GetEditText() const;

   // false when the owner refused the text
   virtual bool Commit() = 0;
   // just before the window goes, once
   virtual void OnClosing() {}

   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
   void Close();

   bool m_finished = false;
};
