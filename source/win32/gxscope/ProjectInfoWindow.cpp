#include "ProjectInfoWindow.hpp"

#include "BreakpointListWindow.hpp"
#include "DebugClient.hpp"
#include "FilePath.hpp"
#include "IMainFrame.hpp"
#include "ProjectImages.hpp"
#include "ProjectManager.hpp"

#include <shlwapi.h>

#include <cstdio>

namespace
{
   const wchar_t c_activeMarker[] = L" (active)";

   enum ProjectImage
   {
      imageFolder = 0,
      imageSourceFile = 1,
      imageLevel = 2,
      imageList = 3,
   };
}

const wchar_t ProjectInfoWindow::c_className[] = L"GxProjectInfoWindow";

ProjectInfoWindow::ProjectInfoWindow()
   : DockingWindowBase(idProjectInfoWindow)
{
}

ProjectInfoWindow::~ProjectInfoWindow()
{
   // the tree goes with the window; debugger windows still open go with the object
   for (auto& entry : m_debuggerWindows)
      DestroyDebuggerWindows(entry.second);
   if (IsWindow())
      ::DestroyWindow(m_hWnd);
   if (m_images != nullptr)
      ::ImageList_Destroy(m_images);
}

HWND ProjectInfoWindow::Create(HWND parent, const RECT& rect)
{
   std::wstring caption;
   GetCaption(caption);
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), parent, rect, caption);
}

DockingWindowBase* ProjectInfoWindow::GetBreakpointWindow(unsigned int codeDebuggerId) const
{
   auto it = m_debuggerWindows.find(codeDebuggerId);
   return it != m_debuggerWindows.end() ? it->second.breakpoints : nullptr;
}

// ------------------------------------------------------------- tree helpers

HTREEITEM ProjectInfoWindow::InsertItem(HTREEITEM parent, const std::wstring& text, int image,
   ProjectTreeItemInfo* info)
{
   TVINSERTSTRUCTW insert = {};
   insert.hParent = parent;
   insert.hInsertAfter = TVI_LAST;
   insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
   insert.item.pszText = const_cast<wchar_t*>(text.c_str());
   insert.item.iImage = image;
   insert.item.iSelectedImage = image;
   insert.item.lParam = reinterpret_cast<LPARAM>(info);
   auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
   if (item == nullptr)
      delete info;   // no item owns it
   return item;
}

void ProjectInfoWindow::DeleteChildren(HTREEITEM parent)
{
   HTREEITEM child;
   while ((child = TreeView_GetChild(m_tree, parent)) != nullptr)
      TreeView_DeleteItem(m_tree, child);
}

ProjectTreeItemInfo* ProjectInfoWindow::GetItemInfo(HTREEITEM item) const
{
   if (item == nullptr)
      return nullptr;
   TVITEMW data = {};
   data.mask = TVIF_PARAM | TVIF_HANDLE;
   data.hItem = item;
   if (!::SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
      return nullptr;
   return reinterpret_cast<ProjectTreeItemInfo*>(data.lParam);
}

std::wstring ProjectInfoWindow::GetItemText(HTREEITEM item) const
{
   wchar_t buffer[512] = {};
   TVITEMW data = {};
   data.mask = TVIF_TEXT | TVIF_HANDLE;
   data.hItem = item;
   data.pszText = buffer;
   data.cchTextMax = sizeof(buffer) / sizeof(buffer[0]);
   ::SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
   return buffer;
}

void ProjectInfoWindow::SetItemText(HTREEITEM item, const std::wstring& text)
{
   TVITEMW data = {};
   data.mask = TVIF_TEXT | TVIF_HANDLE;
   data.hItem = item;
   data.pszText = const_cast<wchar_t*>(text.c_str());
   ::SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

void ProjectInfoWindow::SetRedraw(bool redraw)
{
   ::SendMessageW(m_tree, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
   if (redraw)
      ::InvalidateRect(m_tree, nullptr, TRUE);
}

// ------------------------------------------------------------------ building

void ProjectInfoWindow::OnCreate()
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   m_tree = ::CreateWindowExW(0, WC_TREEVIEWW, L"",
      WS_CHILD | WS_VISIBLE | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, 0, 0,
      client.right, client.bottom, m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
   if (m_tree == nullptr)
      return;

   m_images = CreateProjectImageList(::GetModuleHandleW(nullptr));
   if (m_images != nullptr)
      TreeView_SetImageList(m_tree, m_images, TVSIL_NORMAL);

   m_rootItem = InsertItem(TVI_ROOT, L"", imageFolder, nullptr);
   m_levelListItem = InsertItem(m_rootItem, L"Level list", imageFolder, nullptr);
   m_debuggerListItem = InsertItem(m_rootItem, L"Sourcecode debugger list", imageFolder, nullptr);
   TreeView_Expand(m_tree, m_rootItem, TVE_EXPAND);
}

void ProjectInfoWindow::RefreshAll()
{
   if (m_tree == nullptr || m_mainFrame == nullptr)
      return;
   ProjectManager& project = m_mainFrame->GetProjectManager();
   SetItemText(m_rootItem, project.IsProjectLoaded() ? L"Project: " + project.GetProjectName() : L"No project open.");
   RebuildLevelList();
   RebuildDebuggerList();
}

void ProjectInfoWindow::RebuildLevelList()
{
   if (m_tree == nullptr || m_mainFrame == nullptr)
      return;
   SetRedraw(false);
   m_updating = true;
   DeleteChildren(m_levelListItem);

   DebugClient& client = m_mainFrame->GetDebugClient();
   HTREEITEM activeItem = nullptr;
   {
      DebugClient::Lock lock(client);
      const unsigned int active = client.GetWorkingLevel();
      const unsigned int count = client.GetNumLevels();
      for (unsigned int level = 0; level < count; ++level)
      {
         wchar_t text[300];
         std::swprintf(text, sizeof(text) / sizeof(text[0]), L"Level %u: %ls", level + 1, DebugClient::GetLevelName(level));
         std::wstring itemText = text;
         if (level == active)
            itemText += c_activeMarker;
         auto* info = new ProjectTreeItemInfo{ projectItemLevel, 0, std::wstring(), level };
         HTREEITEM item = InsertItem(m_levelListItem, itemText, imageLevel, info);
         if (level == active)
            activeItem = item;
      }
   }

   TreeView_Expand(m_tree, m_levelListItem, TVE_EXPAND);
   TreeView_SelectItem(m_tree, activeItem);
   m_updating = false;
   SetRedraw(true);
}

void ProjectInfoWindow::InsertSourceFile(HTREEITEM parent, unsigned int type, const std::wstring& name,
   const std::wstring& gameFolder, unsigned int id)
{
   if (type != 0)
   {
      FilePath path(name);
      path.MakeAbsolute();
      std::wstring text = path.Get();
      wchar_t relative[MAX_PATH] = {};
      if (!gameFolder.empty() &&
          ::PathRelativePathToW(relative, gameFolder.c_str(), FILE_ATTRIBUTE_DIRECTORY, path.Get().c_str(),
             FILE_ATTRIBUTE_NORMAL))
      {
         text = relative;
         // ".\scripts\x.lua" reads as "scripts\x.lua"
         if (text.rfind(L".\\", 0) == 0)
            text.erase(0, 1);
         if (!text.empty() && text[0] == L'\\')
            text.erase(0, 1);
      }
      InsertItem(parent, text, imageSourceFile, new ProjectTreeItemInfo{ projectItemLuaSourceFile, id, path.Get(), 0 });
   }
   else
   {
      const std::size_t slash = name.find_last_of(L'\\');
      const std::wstring text = slash == std::wstring::npos ? name : name.substr(slash + 1);
      InsertItem(parent, text, imageSourceFile, new ProjectTreeItemInfo{ projectItemConvSourceFile, id, name, 0 });
   }
}

void ProjectInfoWindow::RebuildDebuggerList()
{
   if (m_tree == nullptr || m_mainFrame == nullptr)
      return;
   SetRedraw(false);
   m_updating = true;
   DeleteChildren(m_debuggerListItem);

   DebugClient& client = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(client);
      for (unsigned int index = 0; index < client.GetNumCodeDebugger(); ++index)
      {
         const unsigned int id = client.GetCodeDebuggerByIndex(index);
         DebugClientCodeDebugger debugger = client.GetCodeDebugger(id);
         const unsigned int type = debugger.GetDebuggerType();
         HTREEITEM debuggerItem = InsertItem(m_debuggerListItem, type != 0 ? L"Lua script code" : L"Conversation code",
            imageFolder, new ProjectTreeItemInfo{ projectItemCodeDebugger, id, std::wstring(), 0 });

         const unsigned int fileCount = debugger.GetNumSourceFiles();
         if (fileCount != 0)
         {
            HTREEITEM filesItem = InsertItem(debuggerItem, L"Sourcecode files", imageFolder,
               new ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 0 });
            const std::wstring gameFolder = client.GetGameFolder();
            for (unsigned int file = 0; file < fileCount; ++file)
               InsertSourceFile(filesItem, type, debugger.GetSourceFileName(file), gameFolder, id);
            TreeView_Expand(m_tree, filesItem, TVE_EXPAND);
         }

         InsertItem(debuggerItem, L"Breakpoints list", imageList,
            new ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 1 });
         InsertItem(debuggerItem, L"Watches", imageList, new ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 2 });
         InsertItem(debuggerItem, L"Callstack", imageList, new ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 3 });
         TreeView_Expand(m_tree, debuggerItem, TVE_EXPAND);
      }
   }

   TreeView_Expand(m_tree, m_debuggerListItem, TVE_EXPAND);
   m_updating = false;
   SetRedraw(true);
}

// ---------------------------------------------------------------- reactions

void ProjectInfoWindow::OnSelectionChanged(const NMTREEVIEWW& change)
{
   if (m_updating || m_mainFrame == nullptr || change.itemNew.hItem == nullptr)
      return;
   const ProjectTreeItemInfo* info = GetItemInfo(change.itemNew.hItem);
   if (info == nullptr)
      return;

   switch (info->kind)
   {
   case projectItemLuaSourceFile:
      if (!info->path.empty())
         m_mainFrame->OpenLuaSourceFile(info->path);
      break;

   case projectItemConvSourceFile:
      if (!info->path.empty())
         m_mainFrame->OpenSourceFile(info->path);
      break;

   case projectItemLevel:
   {
      DebugClient& client = m_mainFrame->GetDebugClient();
      unsigned int previous = 0;
      {
         DebugClient::Lock lock(client);
         previous = client.GetWorkingLevel();
         client.SetWorkingLevel(info->sub);
      }

      // The marker moves in place, whatever was selected before: rebuilding the
      // list here would delete the item being selected, and every handle to it,
      // in the middle of its own selection notification.
      for (HTREEITEM item = TreeView_GetChild(m_tree, m_levelListItem); item != nullptr;
           item = TreeView_GetNextSibling(m_tree, item))
      {
         const std::wstring text = GetItemText(item);
         const std::size_t marker = text.find(c_activeMarker);
         if (item == change.itemNew.hItem)
         {
            if (marker == std::wstring::npos)
               SetItemText(item, text + c_activeMarker);
         }
         else if (marker != std::wstring::npos && marker > 0)
            SetItemText(item, text.substr(0, marker));
      }

      if (previous != info->sub)
      {
         DebugWindowNotification notification;
         notification.code = notifyChangedLevel;
         m_mainFrame->SendNotification(notification, true, this);
      }
      break;
   }

   default:
      break;
   }
}

void ProjectInfoWindow::OnDoubleClick()
{
   if (m_tree == nullptr || m_mainFrame == nullptr)
      return;
   const ProjectTreeItemInfo* info = GetItemInfo(TreeView_GetSelection(m_tree));
   if (info == nullptr || info->kind != projectItemDebuggerEntry || info->sub != 1)
      return;

   DebuggerWindows& windows = m_debuggerWindows[info->id];
   if (windows.breakpoints == nullptr)
   {
      windows.breakpoints = new BreakpointListWindow(info->id);
      windows.breakpoints->InitDebugWindow(m_mainFrame);
   }
   auto* breakpoints = static_cast<BreakpointListWindow*>(windows.breakpoints);
   if (!breakpoints->IsWindow())
   {
      int width = 0;
      int height = 0;
      breakpoints->GetFloatingSize(width, height);
      const RECT rect = { 0, 0, width, height };
      breakpoints->Create(m_hWnd, rect);
   }
   // a window still under this one has not been given to a dock bar yet
   if (breakpoints->IsWindow() && ::GetParent(breakpoints->GetHandle()) == m_hWnd)
   {
      m_mainFrame->DockDebugWindow(*breakpoints);
      // a frame without a dock bar for it lets it float beside the tree
      // rather than cover it
      if (::GetParent(breakpoints->GetHandle()) == m_hWnd)
         Float(breakpoints->GetHandle());
   }

   DebugWindowNotification notification;
   notification.code = m_mainFrame->IsGamePaused() ? notifyGamePaused : notifyGameResumed;
   m_mainFrame->DispatchNotification(notification, breakpoints);
}

void ProjectInfoWindow::Float(HWND window)
{
   RECT place = {};
   ::GetWindowRect(m_hWnd, &place);
   RECT size = {};
   ::GetWindowRect(window, &size);
   const HWND owner = ::GetAncestor(m_hWnd, GA_ROOT);
   ::SetParent(window, nullptr);
   ::SetWindowLongPtrW(window, GWL_STYLE,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
   ::SetWindowLongPtrW(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
   ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
   ::SetWindowPos(window, HWND_TOP, place.right, place.top, size.right - size.left, size.bottom - size.top,
      SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void ProjectInfoWindow::DestroyDebuggerWindows(DebuggerWindows& windows)
{
   for (DockingWindowBase** slot : { &windows.breakpoints, &windows.watches, &windows.callStack })
   {
      // only breakpoint windows are ever made
      auto* window = static_cast<BreakpointListWindow*>(*slot);
      if (window == nullptr)
         continue;
      if (window->IsWindow())
      {
         ::ShowWindow(window->GetHandle(), SW_HIDE);
         ::DestroyWindow(window->GetHandle());
      }
      window->DoneDebugWindow();
      delete window;
      *slot = nullptr;
   }
}

void ProjectInfoWindow::OnDebuggerUpdate(unsigned int kind, unsigned int id)
{
   switch (kind)
   {
   case codeDebuggerAdded:
      m_debuggerWindows[id];
      break;

   case codeDebuggerRemoved:
   {
      auto it = m_debuggerWindows.find(id);
      if (it != m_debuggerWindows.end())
      {
         DestroyDebuggerWindows(it->second);
         m_debuggerWindows.erase(it);
      }
      break;
   }

   case codeDebuggerStateChanged:
   {
      auto it = m_debuggerWindows.find(id);
      if (it != m_debuggerWindows.end() && m_mainFrame != nullptr)
      {
         DebugWindowNotification notification;
         notification.code = notifyCodeDebuggerUpdate;
         notification.param1 = kind;
         notification.param2 = id;
         for (DockingWindowBase* window : { it->second.breakpoints, it->second.watches, it->second.callStack })
            if (window != nullptr)
               m_mainFrame->DispatchNotification(notification, window);
      }
      break;
   }

   default:
      break;
   }
   RebuildDebuggerList();
}

void ProjectInfoWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   switch (notification.code)
   {
   case notifyUpdateData:
      RefreshAll();
      break;
   case notifyCodeDebuggerUpdate:
      OnDebuggerUpdate(notification.param1, notification.param2);
      break;
   default:
      break;
   }
}

LRESULT ProjectInfoWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   switch (message)
   {
   case WM_CREATE:
      OnCreate();
      return 0;

   case WM_NOTIFY:
   {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // items are deleted also while the tree goes down with this window
      if (header->code == TVN_DELETEITEMW)
      {
         delete reinterpret_cast<ProjectTreeItemInfo*>(reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemOld.lParam);
         return 0;
      }
      if (header->hwndFrom != m_tree)
         break;
      switch (header->code)
      {
      case TVN_SELCHANGEDW:
         OnSelectionChanged(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
         return 0;
      case NM_DBLCLK:
         OnDoubleClick();
         return 0;
      default:
         break;
      }
      break;
   }

   case WM_DESTROY:
      // the tree deletes its items (and their records) with itself
      m_tree = nullptr;
      m_rootItem = m_levelListItem = m_debuggerListItem = nullptr;
      break;

   default:
      break;
   }
   return SingleChildWindow::WindowProc(message, wParam, lParam);
}
