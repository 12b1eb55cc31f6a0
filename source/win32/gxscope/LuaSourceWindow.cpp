/*
 * An MDI child that hosts one editor view, which fills its client area when the child is created.
 * It holds the file name and the modified flag, and the editor's save-point notifications keep
 * that flag in step. The caption and the tab text are rebuilt from these two. Closing asks the
 * frame's documents first, and destroying unregisters the window there.
 */
#include "LuaSourceWindow.hpp"

#include "FilePath.hpp"
#include "IMainFrame.hpp"
#include "LuaDocuments.hpp"
#include "toolkit/TabbedMdiClient.hpp"

std::unique_ptr<LuaSourceWindow> LuaSourceWindow::CreateLuaWindow(HWND mdiClient, bool maximized)
{
   auto window = std::make_unique<LuaSourceWindow>();
   // The default placement lets the system position the child. If creation fails, the object is
   // destroyed and the result is null.
   const RECT rect = { CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT };
   if (window->CreateChild(mdiClient, rect, maximized) == nullptr)
      return nullptr;
   return window;
}

std::wstring LuaSourceWindow::GetShortTitle() const
{
   const std::wstring path = FilePath(m_fileName).Get();
   const std::size_t slash = path.find_last_of(L'\\');
   // The short title is the part after the last backslash, plus "*" when modified; for example,
   // "C:\src\init.lua" when modified gives "init.lua*".
   std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
   if (m_modified)
      name += L"*";
   return name;
}

void LuaSourceWindow::UpdateTitle()
{
   const std::wstring path = FilePath(m_fileName).Get();
   // Before the window exists nothing is shown; the caption and the tab pick up the title once it
   // has been created.
   if (IsWindow())
   {
      ::SetWindowTextW(m_hWnd, (GetTitle() + L" - " + path).c_str());
      const std::wstring tabText = GetShortTitle();
      ::SendMessageW(::GetParent(m_hWnd), Toolkit::c_tabTextChangedMessage, reinterpret_cast<WPARAM>(tabText.c_str()),
         reinterpret_cast<LPARAM>(m_fileName.c_str()));
   }
}

LRESULT LuaSourceWindow::OnCreate(const CREATESTRUCTW&)
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   m_editor.Create(m_hWnd, client, c_editorId);
   return Default();
}

LRESULT LuaSourceWindow::OnNotify(NMHDR& header)
{
   if (header.hwndFrom != m_editor.GetHandle() ||
       (header.code != EDN_SAVEPOINTLEFT && header.code != EDN_SAVEPOINTREACHED))
      return ChildWindowBase::OnNotify(header);
   const bool modified = header.code == EDN_SAVEPOINTLEFT;
   // The title is redrawn only when the flag actually changes, not on every notification.
   if (modified != m_modified)
   {
      m_modified = modified;
      UpdateTitle();
   }
   return 0;
}

LRESULT LuaSourceWindow::OnCommand(UINT id, UINT, HWND)
{
   // The child's handle is passed as the owner; OpenDialog climbs from it to the top-level window.
   if (m_editor.GetHandle() != nullptr && m_editor.OnEditCommand(id, m_hWnd))
      return 0;
   return Default();
}

LRESULT LuaSourceWindow::OnClose()
{
   // the document's close, Ctrl+F4 and the tab: a modified text asks first
   if (m_mainFrame != nullptr && !m_mainFrame->GetLuaDocuments().QueryClose(*this, true))
      return 0;
   return Default();
}

LRESULT LuaSourceWindow::OnDestroy()
{
   // The window is unregistered before the default destroy runs, so it can no longer be found by
   // its name.
   if (m_mainFrame != nullptr)
      m_mainFrame->GetLuaDocuments().Remove(*this);
   return Default();
}

LRESULT LuaSourceWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
   if (message == Toolkit::c_tabTextQueryMessage)
   {
      // the tab shows the short title, its tool tip the whole file name;
      // UpdateTitle tells the tab client with c_tabTextChangedMessage when they change
      *reinterpret_cast<std::wstring*>(wParam) = GetShortTitle();
      *reinterpret_cast<std::wstring*>(lParam) = m_fileName;
      return 1;
   }
   return ChildWindowBase::OnMessage(message, wParam, lParam);
}
