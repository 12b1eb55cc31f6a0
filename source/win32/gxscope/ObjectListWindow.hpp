#pragma once
// The docking window with the 1024 object list positions of the working
// level: values come from a cache filled at refresh time and are written to
// the game when the user edits a cell. A click on a position announces the
// object to the other windows.

#include "DebugClient.hpp"
#include "DockingWindowBase.hpp"
#include "EditListViewCtrl.hpp"
#include "ObjectListTable.hpp"
#include "toolkit/SingleChildWindow.hpp"

#include <optional>

class ObjectListWindow : public Toolkit::SingleChildWindow, public DockingWindowBase, public IEditListViewCallback
{
public:
   ObjectListWindow();

   HWND Create(HWND parent, const RECT& rect);

   // DebugWindowBase
   void ReceiveNotification(DebugWindowNotification& notification) override;
   // IEditListViewCallback
   void OnUpdatedValue(int row, int column, const std::wstring& text) override;

   EditListViewCtrl& GetList() { return m_list; }
   const ObjectListTable& GetTable() const { return m_table; }

   static const wchar_t c_className[];

protected:
   HWND GetFillingChild() const override { return m_list.GetHandle(); }
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   LRESULT OnNotify(NMHDR& header) override;

private:
   void Refresh();
   void RedrawVisibleRows();
   void OnGetDispInfo(NMLVDISPINFOW* info);
   // the host's lock while there is a frame to reach it through
   std::optional<DebugClient::Lock> LockHost();

   // before the list, so that the list's window goes first
   ObjectListTable m_table;
   EditListViewCtrl m_list;
};
