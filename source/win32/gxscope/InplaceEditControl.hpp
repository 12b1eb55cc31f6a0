#pragma once
// A borderless single-line editor over a list cell, the part both lists'
// editors share: Enter commits and closes (a refused text stays in the
// editor for the user to correct), Escape closes without committing, and
// leaving the editor commits whatever it holds and closes. How a text is
// committed and what happens once the window is gone are the owner's.

#include "toolkit/Window.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// the owner's side of an editor whose window is gone: it posts its owner a
// release, and the owner drops it from the editors it keeps
template <class Editor>
void ReleaseEditor(std::vector<std::unique_ptr<Editor>>& editors, const Editor* editor)
{
   editors.erase(std::remove_if(editors.begin(), editors.end(),
                    [editor](const std::unique_ptr<Editor>& entry) { return entry.get() == editor; }),
      editors.end());
}

class InplaceEditControl : public Toolkit::Window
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

   LRESULT OnGetDialogCode(UINT key, MSG* msg) override;
   LRESULT OnKeyDown(UINT key, LPARAM flags) override;
   LRESULT OnChar(UINT character, LPARAM flags) override;
   LRESULT OnKillFocus(HWND next) override;

private:
   void Close();

   bool m_finished = false;
};
