// The frame's Lua file commands: new, open, save, save as, save all, and the
// removal of the current-line markers when the code debuggers go on.
#include "LuaSourceWindow.hpp"
#include "MainFrame.hpp"

#include <commdlg.h>

namespace
{
   // filter of the open and save dialogs: pairs of name and pattern, ending in two nulls
   const wchar_t c_luaFilter[] = L"Lua Source Files (*.lua)\0*.lua\0All Files (*.*)\0*.*\0";
}

void MainFrame::NewLuaWindow()
{
   if (m_mdiClient == nullptr)
      return;
   LuaSourceWindow* window = LuaSourceWindow::CreateLuaWindow(m_mdiClient, true);
   if (window == nullptr)
      return;
   AddLuaChildWindow(window);
   window->SetFileName(L"unnamed.lua");
   window->UpdateTitle();
}

void MainFrame::OpenLuaFile()
{
   wchar_t fileName[MAX_PATH] = {};
   OPENFILENAMEW open = {};
   open.lStructSize = sizeof(open);
   open.hwndOwner = m_hWnd;
   open.lpstrFilter = c_luaFilter;
   open.lpstrFile = fileName;
   open.nMaxFile = MAX_PATH;
   open.lpstrDefExt = L"lua";
   open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;
   if (::GetOpenFileNameW(&open))
      OpenLuaSourceFile(fileName);
}

LuaSourceWindow* MainFrame::GetActiveLuaWindow()
{
   if (m_mdiClient == nullptr)
      return nullptr;
   HWND active = reinterpret_cast<HWND>(::SendMessageW(m_mdiClient, WM_MDIGETACTIVE, 0, 0));
   for (LuaSourceWindow* window : m_luaWindows)
   {
      if (active != nullptr && window->GetHandle() == active)
         return window;
   }
   return nullptr;
}

void MainFrame::SaveLuaWindow(LuaSourceWindow& window)
{
   window.SaveFile();
   window.SetModified(false);
   window.UpdateTitle();
}

void MainFrame::SaveActiveLuaWindow(bool askName)
{
   LuaSourceWindow* window = GetActiveLuaWindow();
   if (window == nullptr)
      return;
   if (askName)
   {
      wchar_t fileName[MAX_PATH] = {};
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
      window->SetFileName(fileName);
   }
   SaveLuaWindow(*window);
}

void MainFrame::SaveAllLuaWindows()
{
   for (LuaSourceWindow* window : std::vector<LuaSourceWindow*>(m_luaWindows))
   {
      if (window->IsModified())
         SaveLuaWindow(*window);
   }
}

void MainFrame::ClearLuaCurrentLines()
{
   for (LuaSourceWindow* window : m_luaWindows)
      window->ClearCurrentLine();
}
