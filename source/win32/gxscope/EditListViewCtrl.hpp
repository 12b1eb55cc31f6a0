#pragma once
// A report list view whose cells are edited in place, column by column: a
// click asks the parent whether the cell may be edited, a borderless editor
// opens over it, and the accepted text goes to the owner's callback. The
// owner reflects the list's notifications back to it.

#include "InplaceEditControl.hpp"

#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>

class IEditListViewCallback
{
public:
   virtual ~IEditListViewCallback() = default;
   virtual void OnUpdatedValue(int row, int column, const std::wstring& text) = 0;
};

// the editor over one cell; the list deletes it once its window is gone
class EditListInplaceEditCtrl : public InplaceEditControl
{
public:
   EditListInplaceEditCtrl(HWND list, int row, int column);

   HWND Create(const RECT& rect, const std::wstring& text);
   int GetRow() const { return m_row; }
   int GetColumn() const { return m_column; }

protected:
   // asks the list's parent through the end-label-edit notification
   bool Commit() override;
   void OnClosing() override;
   void OnFinalMessage() override;

private:
   HWND m_list;
   int m_row;
   int m_column;
};

class EditListViewCtrl : public Toolkit::Window
{
public:
   HWND Create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle = 0, UINT id = 0);

   // after the columns are inserted; callback may be null
   void Init(IEditListViewCallback* callback);
   // a column at or beyond the column count throws std::out_of_range
   void SetColumnEditable(int column);
   bool IsColumnEditable(int column) const;
   int GetColumnCount() const { return static_cast<int>(m_editable.size()); }
   bool IsReadOnly() const { return m_readOnly; }
   void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
   // the editor still open, if any
   EditListInplaceEditCtrl* GetOpenEditor() const;

   // selected and focused, selection mark set, scrolled into view
   void SelectRow(int row);

   // posted by an editor whose window is gone
   static const UINT c_releaseEditorMessage = WM_APP + 0x52;

protected:
   LRESULT OnLButtonDown(POINT point, UINT keys) override;
   LRESULT OnLButtonDoubleClick(POINT point, UINT keys) override;
   LRESULT OnReflectedNotify(NMHDR& header) override;
   LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
   void StartEditAt(int x, int y);
   std::vector<int> GetColumnWidths() const;

   IEditListViewCallback* m_callback = nullptr;
   std::vector<bool> m_editable;
   bool m_readOnly = false;
   std::vector<std::unique_ptr<EditListInplaceEditCtrl>> m_editors;
};
