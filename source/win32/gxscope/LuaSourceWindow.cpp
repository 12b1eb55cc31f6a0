#include "LuaSourceWindow.hpp"

#include "FilePath.hpp"
#include "IMainFrame.hpp"
#include "toolkit/TabbedMdiClient.hpp"

namespace
{
   // the toolkit's forwarded message: a message of the frame's loop offered to the active child
   const UINT c_forwardMessage = 0x037F;
}

LuaSourceWindow* LuaSourceWindow::CreateLuaWindow(HWND mdiClient, bool maximized)
{
   auto* window = new LuaSourceWindow();
   const RECT rect = { CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT };
   if (window->CreateChild(mdiClient, rect, maximized) == nullptr)
   {
      delete window;
      return nullptr;
   }
   window->m_deleteWithWindow = true;
   return window;
}

std::wstring LuaSourceWindow::GetShortTitle() const
{
   const std::wstring path = FilePath(m_fileName).Get();
   const std::size_t slash = path.find_last_of(L'\\');
   std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
   if (m_modified)
      name += L"*";
   return name;
}

void LuaSourceWindow::UpdateTitle()
{
   const std::wstring path = FilePath(m_fileName).Get();
   if (IsWindow())
   {
      ::SetWindowTextW(m_hWnd, (GetTitle() + L" - " + path).c_str());
      const std::wstring tabText = GetShortTitle();
      ::SendMessageW(::GetParent(m_hWnd), c_messageTabText, reinterpret_cast<WPARAM>(tabText.c_str()),
         reinterpret_cast<LPARAM>(m_fileName.c_str()));
   }
}

LRESULT LuaSourceWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case Toolkit::c_tabTextQueryMessage:
      // the tab shows the short title, its tool tip the whole file name;
      // UpdateTitle tells the tab client with c_messageTabText when they change
      *reinterpret_cast<std::wstring*>(wParam) = GetShortTitle();
      *reinterpret_cast<std::wstring*>(lParam) = m_fileName;
      return 1;

   case WM_CREATE:
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      m_editor.Create(m_hWnd, client, c_editorId);
      break;
   }

   case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && m_editor.GetHandle() != nullptr)
         ::MoveWindow(m_editor.GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;

   case WM_SETFOCUS:
      if (m_editor.GetHandle() != nullptr)
         ::SetFocus(m_editor.GetHandle());
      return 0;

   case WM_NOTIFY:
   {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == m_editor.GetHandle() &&
          (header->code == EDN_SAVEPOINTLEFT || header->code == EDN_SAVEPOINTREACHED))
      {
         const bool modified = header->code == EDN_SAVEPOINTLEFT;
         if (modified != m_modified)
         {
            m_modified = modified;
            UpdateTitle();
         }
         return 0;
      }
      break;
   }

   case WM_COMMAND:
      if (m_editor.GetHandle() != nullptr && m_editor.OnEditCommand(LOWORD(wParam), m_hWnd))
         return 0;
      break;

   case c_forwardMessage:
      // the open find, replace or go to line dialog navigates with its keys
      return lParam != 0 && m_editor.PreTranslateDialogMessage(*reinterpret_cast<MSG*>(lParam)) ? 1 : 0;

   case WM_CLOSE:
      // the document's close, Ctrl+F4 and the tab: a modified text asks first
      if (m_mainFrame != nullptr && !m_mainFrame->QueryCloseLuaWindow(*this, true))
         return 0;
      break;

   case WM_DESTROY:
      if (m_mainFrame != nullptr)
         m_mainFrame->RemoveLuaChildWindow(this);
      break;

   default:
      break;
   }
   return ChildWindowBase<129>::WindowProc(message, wParam, lParam);
}

void LuaSourceWindow::OnFinalMessage()
{
   if (m_deleteWithWindow)
      delete this;
}
