#pragma once
// The project window: a tree with the project's state, the levels of the
// running game (the working level marked " (active)") and the code debuggers
// the host has announced, each with its source files and the entries of its
// breakpoints, watches and call stack. Selecting a level makes it the working
// level of all views; selecting a source file opens it; a double click on
// "Breakpoints list" has the frame show the debugger's breakpoint window.

#include "DockingWindowBase.hpp"
#include "toolkit/Controls.hpp"
#include "toolkit/Gdi.hpp"
#include "toolkit/SingleChildWindow.hpp"

#include <commctrl.h>

#include <map>
#include <string>

// the record behind each tree item below the root
struct ProjectTreeItemInfo
{
   unsigned int kind = 0;
   unsigned int id = 0;
   std::wstring path;
   unsigned int sub = 0;
};

enum ProjectTreeItemKind
{
   projectItemLevel = 2,
   projectItemLuaSourceFile = 3,
   projectItemConvSourceFile = 4,
   projectItemCodeDebugger = 5,
   projectItemDebuggerEntry = 6,
};

class ProjectInfoWindow : public Toolkit::SingleChildWindow, public DockingWindowBase
{
public:
   ProjectInfoWindow();

   // the window as a child of parent (the docking kit's box, or any window)
   HWND Create(HWND parent, const RECT& rect);

   void ReceiveNotification(DebugWindowNotification& notification) override;

   HWND GetTree() const { return m_tree.GetHandle(); }
   HTREEITEM GetLevelListItem() const { return m_levelListItem; }
   HTREEITEM GetDebuggerListItem() const { return m_debuggerListItem; }

   // what a double click on the selected item does
   void OnDoubleClick();

   static const wchar_t c_className[];

protected:
   HWND GetFillingChild() const override { return m_tree.GetHandle(); }
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   LRESULT OnNotify(NMHDR& header) override;
   LRESULT OnDestroy() override;

private:
   void RefreshAll();
   void RebuildLevelList();
   void RebuildDebuggerList();
   void OnSelectionChanged(const NMTREEVIEWW& change);

   // an item with its record; the record lives until the tree deletes the item
   HTREEITEM InsertItem(HTREEITEM parent, const std::wstring& text, int image, const ProjectTreeItemInfo& info);
   // null for an item without a record
   const ProjectTreeItemInfo* GetItemInfo(HTREEITEM item) const;
   void InsertSourceFile(HTREEITEM parent, unsigned int type, const std::wstring& name,
      const std::wstring& gameFolder, unsigned int id);

   Toolkit::TreeView m_tree;
   // the record of each item, by item; the tree's delete notices remove them
   std::map<HTREEITEM, ProjectTreeItemInfo> m_records;
   Toolkit::ImageList m_images;
   bool m_updating = false;
   HTREEITEM m_rootItem = nullptr;
   HTREEITEM m_levelListItem = nullptr;
   HTREEITEM m_debuggerListItem = nullptr;
};
