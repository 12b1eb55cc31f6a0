/*
 * Builds a tree of the project: a root item showing the project name, a level list and a code
 * debugger list. Each item added through InsertItem gets a ProjectTreeItemInfo record in
 * m_records, keyed by its handle. TVN_DELETEITEMW removes an item's record, and OnDestroy clears
 * all of them. Selecting a source file opens it, and selecting a level makes it the working level
 * and announces notifyChangedLevel. A double click on a breakpoints entry opens that debugger's
 * breakpoint window. The rebuilds set m_updating so that selection changes they cause themselves
 * trigger nothing.
 */
#include "ProjectInfoWindow.hpp"

#include "DebugClient.hpp"
#include "FilePath.hpp"
#include "IMainFrame.hpp"
#include "LuaDocuments.hpp"
#include "ProjectImages.hpp"
#include "ProjectManager.hpp"

#include <shlwapi.h>

#include <cstdio>

namespace
{
   // Appended to the working level's text; OnSelectionChanged finds it there and moves it to
   // another item.
   const wchar_t c_activeMarker[] = L" (active)";

   // Indices into the project image list, in the order the art and resource hold them.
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

HWND ProjectInfoWindow::Create(HWND parent, const RECT& rect)
{
   std::wstring caption;
   GetCaption(caption);
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), parent, rect, caption);
}

// ------------------------------------------------------------- tree helpers

HTREEITEM ProjectInfoWindow::InsertItem(HTREEITEM parent, const std::wstring& text, int image,
   const ProjectTreeItemInfo& info)
{
   // A record is stored only when the tree accepted the item.
   HTREEITEM item = m_tree.InsertItem(parent, text, image);
   if (item != nullptr)
      m_records[item] = info;
   return item;
}

// Null for the three fixed items and for any handle without a record.
const ProjectTreeItemInfo* ProjectInfoWindow::GetItemInfo(HTREEITEM item) const
{
   auto found = m_records.find(item);
   return found != m_records.end() ? &found->second : nullptr;
}

// ------------------------------------------------------------------ building

LRESULT ProjectInfoWindow::OnCreate(const CREATESTRUCTW&)
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   m_tree.Attach(::CreateWindowExW(0, WC_TREEVIEWW, L"",
      WS_CHILD | WS_VISIBLE | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, 0, 0,
      client.right, client.bottom, m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr));
   // If the tree cannot be made, the handle stays null, and every rebuild and reaction checks for
   // that and does nothing.
   if (m_tree.GetHandle() == nullptr)
      return 0;

   m_images = CreateProjectImageList(::GetModuleHandleW(nullptr));
   if (m_images)
      m_tree.SetImageList(m_images.Get());

   // the three fixed items have no record
   m_rootItem = m_tree.InsertItem(TVI_ROOT, L"", imageFolder);
   m_levelListItem = m_tree.InsertItem(m_rootItem, L"Level list", imageFolder);
   m_debuggerListItem = m_tree.InsertItem(m_rootItem, L"Sourcecode debugger list", imageFolder);
   m_tree.Expand(m_rootItem);
   return 0;
}

void ProjectInfoWindow::RefreshAll()
{
   if (m_tree.GetHandle() == nullptr || m_mainFrame == nullptr)
      return;
   ProjectManager& project = m_mainFrame->GetProjectManager();
   // The root shows "Project: " followed by the project name, or a fixed text when no project is
   // loaded.
   m_tree.SetItemText(m_rootItem, project.IsProjectLoaded() ? L"Project: " + project.GetProjectName() : L"No project open.");
   RebuildLevelList();
   RebuildDebuggerList();
}

void ProjectInfoWindow::RebuildLevelList()
{
   if (m_tree.GetHandle() == nullptr || m_mainFrame == nullptr)
      return;
   m_tree.SetRedraw(false);
   // Deleting and reselecting items fires selection changes; m_updating makes OnSelectionChanged
   // ignore them so nothing switches levels mid-rebuild. The deletions also fire TVN_DELETEITEMW,
   // which drops the old records.
   m_updating = true;
   m_tree.DeleteChildren(m_levelListItem);

   DebugClient& client = m_mainFrame->GetDebugClient();
   HTREEITEM activeItem = nullptr;
   {
      DebugClient::Lock lock(client);
      const unsigned int active = client.GetWorkingLevel();
      const unsigned int count = client.GetNumLevels();
      for (unsigned int level = 0; level < count; ++level)
      {
         wchar_t text[300];
         // Numbering is shown from 1 while the record keeps the 0-based index. Level 0 named
         // "Cave" reads "Level 1: Cave". Longer names are cut to fit the 300-character buffer.
         std::swprintf(text, sizeof(text) / sizeof(text[0]), L"Level %u: %ls", level + 1, DebugClient::GetLevelName(level));
         std::wstring itemText = text;
         if (level == active)
            itemText += c_activeMarker;
         HTREEITEM item = InsertItem(m_levelListItem, itemText, imageLevel,
            ProjectTreeItemInfo{ projectItemLevel, 0, std::wstring(), level });
         if (level == active)
            activeItem = item;
      }
   }

   m_tree.Expand(m_levelListItem);
   // Selects the working level's item, which the loop found while building the list.
   m_tree.Select(activeItem);
   m_updating = false;
   m_tree.SetRedraw(true);
}

void ProjectInfoWindow::InsertSourceFile(HTREEITEM parent, unsigned int type, const std::wstring& name,
   const std::wstring& gameFolder, unsigned int id)
{
   // A nonzero type is a Lua debugger, whose files are made absolute and shown relative to the
   // game folder. Type 0 files show only their name after the last backslash.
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
         // Example: folder C:\game and file C:\game\scripts\x.lua give ".\scripts\x.lua". Erasing
         // the dot leaves "\scripts\x.lua", and the next check strips the backslash. Paths outside
         // the folder keep their "..\" form.
         text = relative;
         // ".\scripts\x.lua" reads as "scripts\x.lua"
         if (text.rfind(L".\\", 0) == 0)
            text.erase(0, 1);
         if (!text.empty() && text[0] == L'\\')
            text.erase(0, 1);
      }
      // The record keeps the absolute path, whatever the item shows, so opening does not depend on
      // the display text.
      InsertItem(parent, text, imageSourceFile, ProjectTreeItemInfo{ projectItemLuaSourceFile, id, path.Get(), 0 });
   }
   else
   {
      const std::size_t slash = name.find_last_of(L'\\');
      const std::wstring text = slash == std::wstring::npos ? name : name.substr(slash + 1);
      InsertItem(parent, text, imageSourceFile, ProjectTreeItemInfo{ projectItemConvSourceFile, id, name, 0 });
   }
}

void ProjectInfoWindow::RebuildDebuggerList()
{
   if (m_tree.GetHandle() == nullptr || m_mainFrame == nullptr)
      return;
   m_tree.SetRedraw(false);
   m_updating = true;
   m_tree.DeleteChildren(m_debuggerListItem);

   DebugClient& client = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(client);
      for (unsigned int index = 0; index < client.GetNumCodeDebugger(); ++index)
      {
         const unsigned int id = client.GetCodeDebuggerByIndex(index);
         // Each debugger gets a folder item. It holds a "Sourcecode files" folder only when the
         // debugger has files, then three list entries told apart by sub 1, 2 and 3.
         DebugClientCodeDebugger debugger = client.GetCodeDebugger(id);
         const unsigned int type = debugger.GetDebuggerType();
         HTREEITEM debuggerItem = InsertItem(m_debuggerListItem, type != 0 ? L"Lua script code" : L"Conversation code",
            imageFolder, ProjectTreeItemInfo{ projectItemCodeDebugger, id, std::wstring(), 0 });

         const unsigned int fileCount = debugger.GetNumSourceFiles();
         if (fileCount != 0)
         {
            HTREEITEM filesItem = InsertItem(debuggerItem, L"Sourcecode files", imageFolder,
               ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 0 });
            // The game folder is read once per debugger, inside the lock, for relativising that
            // debugger's files.
            const std::wstring gameFolder = client.GetGameFolder();
            for (unsigned int file = 0; file < fileCount; ++file)
               InsertSourceFile(filesItem, type, debugger.GetSourceFileName(file), gameFolder, id);
            m_tree.Expand(filesItem);
         }

         InsertItem(debuggerItem, L"Breakpoints list", imageList,
            ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 1 });
         InsertItem(debuggerItem, L"Watches", imageList, ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 2 });
         InsertItem(debuggerItem, L"Callstack", imageList, ProjectTreeItemInfo{ projectItemDebuggerEntry, id, std::wstring(), 3 });
         m_tree.Expand(debuggerItem);
      }
   }

   m_tree.Expand(m_debuggerListItem);
   m_updating = false;
   m_tree.SetRedraw(true);
}

// ---------------------------------------------------------------- reactions

void ProjectInfoWindow::OnSelectionChanged(const NMTREEVIEWW& change)
{
   // Ignores changes caused by a rebuild, clearing of the selection, and the fixed items, which
   // have no record.
   if (m_updating || m_mainFrame == nullptr || change.itemNew.hItem == nullptr)
      return;
   const ProjectTreeItemInfo* info = GetItemInfo(change.itemNew.hItem);
   if (info == nullptr)
      return;

   switch (info->kind)
   {
   case projectItemLuaSourceFile:
      if (!info->path.empty())
         m_mainFrame->GetLuaDocuments().Open(info->path);
      break;

   case projectItemConvSourceFile:
      if (!info->path.empty())
         m_mainFrame->OpenSourceFile(info->path);
      break;

   case projectItemLevel:
   {
      DebugClient& client = m_mainFrame->GetDebugClient();
      // The previous level is read in the same locked block as the switch, so the comparison below
      // sees exactly what this switch replaced.
      unsigned int previous = 0;
      {
         DebugClient::Lock lock(client);
         previous = client.GetWorkingLevel();
         client.SetWorkingLevel(info->sub);
      }

      // The marker moves in place, whatever was selected before: rebuilding the
      // list here would delete the item being selected, and every handle to it,
      // in the middle of its own selection notification.
      for (HTREEITEM item = m_tree.GetChild(m_levelListItem); item != nullptr;
           item = m_tree.GetNextSibling(item))
      {
         const std::wstring text = m_tree.GetItemText(item);
         // Example: "Level 2: X (active)" has the marker at 10. The selected item gains the marker
         // if it lacks one, and every other item is cut back to the text before it.
         const std::size_t marker = text.find(c_activeMarker);
         if (item == change.itemNew.hItem)
         {
            if (marker == std::wstring::npos)
               m_tree.SetItemText(item, text + c_activeMarker);
         }
         else if (marker != std::wstring::npos && marker > 0)
            m_tree.SetItemText(item, text.substr(0, marker));
      }

      // Reselecting the level that was already working sends no notification.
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
   if (m_tree.GetHandle() == nullptr || m_mainFrame == nullptr)
      return;
   const ProjectTreeItemInfo* info = GetItemInfo(m_tree.GetSelection());
   // Only the breakpoints entry, sub 1, reacts to a double click; the files folder, watches and
   // call stack do not.
   if (info != nullptr && info->kind == projectItemDebuggerEntry && info->sub == 1)
      m_mainFrame->ShowBreakpointWindow(info->id, m_hWnd);
}

void ProjectInfoWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   switch (notification.code)
   {
   case notifyUpdateData:
      // A full update rebuilds both lists and the root text, while a code debugger update rebuilds
      // only the debugger list.
      RefreshAll();
      break;
   case notifyCodeDebuggerUpdate:
      RebuildDebuggerList();
      break;
   default:
      break;
   }
}

LRESULT ProjectInfoWindow::OnNotify(NMHDR& header)
{
   // items are deleted also while the tree goes down with this window
   if (header.code == TVN_DELETEITEMW)
   {
      // This runs for any sender, so records go even when the tree's handle has already been
      // detached.
      m_records.erase(reinterpret_cast<const NMTREEVIEWW&>(header).itemOld.hItem);
      return 0;
   }
   if (header.hwndFrom == m_tree.GetHandle() && header.code == TVN_SELCHANGEDW)
   {
      OnSelectionChanged(reinterpret_cast<const NMTREEVIEWW&>(header));
      return 0;
   }
   if (header.hwndFrom == m_tree.GetHandle() && header.code == NM_DBLCLK)
   {
      OnDoubleClick();
      return 0;
   }
   return SingleChildWindow::OnNotify(header);
}

LRESULT ProjectInfoWindow::OnDestroy()
{
   // the tree goes with this window, its items with it
   m_tree.Attach(nullptr);
   // Records and the fixed handles are dropped along with the tree, so nothing refers to items
   // that no longer exist.
   m_records.clear();
   m_rootItem = m_levelListItem = m_debuggerListItem = nullptr;
   return Default();
}
