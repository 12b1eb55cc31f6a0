// The frame's Lua file commands: new, open, save, save as, save all, and the
// removal of the current-line markers when the code debuggers go on.
#include "LuaSourceWindow.hpp"
#include "MainFrame.hpp"
#include "Resource.hpp"

#include <commdlg.h>

#include <string>
#include <vector>

namespace
{
   // filter of the open and save dialogs: pairs of name and pattern, ending in two nulls
   const wchar_t c_luaFilter[] = L"Lua Source Files (*.lua)\0*.lua\0All Files (*.*)\0*.*\0";
}

// Returns without a window when there is no MDI client or the window cannot be created. Otherwise
// the new window is adopted and registered as a Lua child before it gets the placeholder name and
// its first title.
void MainFrame::NewLuaWindow()
{
   if (m_mdiClient == nullptr)
      return;
   std::unique_ptr<LuaSourceWindow> created = LuaSourceWindow::CreateLuaWindow(m_mdiClient, true);
   if (created == nullptr)
      return;
   // The owning pointer is handed over here, and only the returned raw pointer is used from then
   // on.
   LuaSourceWindow* window = AdoptDocument(std::move(created));
   AddLuaChildWindow(window);
   window->SetFileName(L"unnamed.lua");
   window->UpdateTitle();
}

void MainFrame::OpenLuaFile()
{
   // The zeroed buffer makes the dialog open with no name proposed, and the chosen path must fit
   // in MAX_PATH characters.
   wchar_t fileName[MAX_PATH] = {};
   OPENFILENAMEW open = {};
   open.lStructSize = sizeof(open);
   open.hwndOwner = m_hWnd;
   open.lpstrFilter = c_luaFilter;
   open.lpstrFile = fileName;
   open.nMaxFile = MAX_PATH;
   open.lpstrDefExt = L"lua";
   open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;
   // Cancel or a dialog error returns FALSE, and then nothing is opened.
   if (::GetOpenFileNameW(&open))
      OpenLuaSourceFile(fileName);
}

LuaSourceWindow* MainFrame::GetActiveLuaWindow()
{
   if (m_mdiClient == nullptr)
      return nullptr;
   // WM_MDIGETACTIVE gives the active child or null. Only a handle that belongs to a Lua window
   // counts, so an active tile map or game strings document yields null.
   HWND active = reinterpret_cast<HWND>(::SendMessageW(m_mdiClient, WM_MDIGETACTIVE, 0, 0));
   for (LuaSourceWindow* window : m_luaWindows)
   {
      if (active != nullptr && window->GetHandle() == active)
         return window;
   }
   return nullptr;
}

// SaveFile returns an empty reason on success. On failure the modified flag stays set, so closing
// will still ask about the changes. The return value reports success.
bool MainFrame::SaveLuaWindow(LuaSourceWindow& window)
{
   std::wstring reason = window.SaveFile();
   if (!reason.empty())
   {
      std::wstring text = L"The file could not be saved:\n" + window.GetFileName() + L"\n\n" + reason +
         L".\n\nThe document keeps its changes.";
      ::MessageBoxW(m_hWnd, text.c_str(), Toolkit::LoadString(IDR_MAINFRAME).c_str(), MB_OK | MB_ICONERROR);
      return false;
   }

   window.SetModified(false);
   window.UpdateTitle();
   return true;
}

void MainFrame::SaveActiveLuaWindow(bool askName)
{
   LuaSourceWindow* window = GetActiveLuaWindow();
   if (window == nullptr)
      return;
   if (askName)
   {
      wchar_t fileName[MAX_PATH] = {};
      // The buffer is zeroed and at most MAX_PATH - 1 characters are copied, so the last character
      // stays the terminator. A longer name is cut.
      window->GetFileName().copy(fileName, MAX_PATH - 1);
      OPENFILENAMEW save = {};
      save.lStructSize = sizeof(save);
      save.hwndOwner = m_hWnd;
      save.lpstrFilter = c_luaFilter;
      save.lpstrFile = fileName;
      save.nMaxFile = MAX_PATH;
      save.lpstrDefExt = L"lua";
      save.Flags = OFN_OVERWRITEPROMPT | OFN_EXPLORER;
      if (!::GetSaveFileNameW(&save))
         return;
      // The new name is set before saving, so it stays on the window even if the save fails.
      window->SetFileName(fileName);
   }
   SaveLuaWindow(*window);
}

// Returns true when the window may close: it is unmodified, the answer is No, or a save succeeded.
// Any answer other than Yes or No, such as Cancel, returns false.
bool MainFrame::QueryCloseLuaWindow(LuaSourceWindow& luaWindow, bool canCancel)
{
   // a save that fails asks again: closing never drops the changes unasked
   while (luaWindow.IsModified())
   {
      std::wstring text = L"Save the changes to\n" + luaWindow.GetFileName() + L"?" +
         (canCancel ? L"\n\nYes saves, No drops the changes, Cancel keeps the document open." :
                      L"\n\nYes saves, No drops the changes.");
      int answer = ::MessageBoxW(m_hWnd, text.c_str(), Toolkit::LoadString(IDR_MAINFRAME).c_str(),
         (canCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
      if (answer == IDNO)
         return true;
      if (answer != IDYES)
         return false;
      if (SaveLuaWindow(luaWindow))
         return true;
   }
   return true;
}

bool MainFrame::QueryCloseAllLuaWindows(bool canCancel)
{
   // Walks a copy of the list and stops at the first refusal. Windows earlier in the list have
   // already been asked or saved by then.
   for (LuaSourceWindow* window : std::vector<LuaSourceWindow*>(m_luaWindows))
   {
      if (!QueryCloseLuaWindow(*window, canCancel))
         return false;
   }
   return true;
}

void MainFrame::SaveAllLuaWindows()
{
   // a failure is told and the others are still saved
   for (LuaSourceWindow* window : std::vector<LuaSourceWindow*>(m_luaWindows))
   {
      // Only windows with changes are written.
      if (window->IsModified())
         SaveLuaWindow(*window);
   }
}

void MainFrame::ClearLuaCurrentLines()
{
   for (LuaSourceWindow* window : m_luaWindows)
      window->ClearCurrentLine();
}
