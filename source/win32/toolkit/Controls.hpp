/*
 * Declares GetWindowString and four wrappers, for list views, combo boxes, edits and trees, each
 * holding just a window handle set at construction or by Attach. Every member forwards to a single
 * message, system call or commctrl macro on that handle. Results and failure values are therefore
 * those of the message, such as CB_ERR, -1 or a null HTREEITEM. Copying a wrapper copies the
 * handle, and Attach can repoint a wrapper at any time; no member checks that the handle is alive
 * or of the matching class.
 */
#pragma once
// Non-owning wrappers of the system controls: one-line calls over their
// messages. The window belongs to whoever created it.

#include <windows.h>
#include <commctrl.h>
#include <string>

namespace Toolkit
{
   // the text of any window
   std::wstring GetWindowString(HWND window);

   class ListView
   {
   public:
      // A default-constructed wrapper holds null, so Attach has to come before the first call that
      // should reach a control.
      explicit ListView(HWND window = nullptr) : m_hWnd(window) {}
      HWND GetHandle() const { return m_hWnd; }
      void Attach(HWND window) { m_hWnd = window; }

      // The macro passes a mask of 0, so the given value replaces every extended style rather than
      // adding to them.
      void SetExtendedStyle(DWORD style) { ListView_SetExtendedListViewStyle(m_hWnd, style); }
      int InsertColumn(int index, const wchar_t* title, int width);
      int InsertItem(int index, const std::wstring& text);
      void SetItemText(int item, int subItem, const std::wstring& text);
      std::wstring GetItemText(int item, int subItem) const;
      int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
      int GetColumnWidth(int column) const { return ListView_GetColumnWidth(m_hWnd, column); }
      bool DeleteAllItems() { return ListView_DeleteAllItems(m_hWnd) != FALSE; }
      // LVIR_BOUNDS gives the whole item, icon and labels, in client coordinates; false on
      // failure.
      bool GetItemRect(int item, RECT& rect) const { return ListView_GetItemRect(m_hWnd, item, &rect, LVIR_BOUNDS) != FALSE; }
      // Unlike TreeView::SetRedraw nothing is invalidated, so after turning redraw back on the
      // caller repaints.
      void SetRedraw(bool redraw) { ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }

   private:
      HWND m_hWnd;
   };

   class ComboBox
   {
   public:
      explicit ComboBox(HWND window = nullptr) : m_hWnd(window) {}
      HWND GetHandle() const { return m_hWnd; }
      void Attach(HWND window) { m_hWnd = window; }

      int AddString(const std::wstring& text)
      {
         // Returns the zero-based index of the new string, which in a sorted combo box need not be
         // the last, or a negative error value.
         return static_cast<int>(::SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
      }
      void SetItemData(int index, LPARAM data) { ::SendMessageW(m_hWnd, CB_SETITEMDATA, index, data); }
      // CB_ERR on a bad index, which can't be told apart from data stored as CB_ERR.
      LPARAM GetItemData(int index) const { return ::SendMessageW(m_hWnd, CB_GETITEMDATA, index, 0); }
      int GetCount() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)); }
      // -1 (CB_ERR) when nothing is selected.
      int GetCurSel() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)); }
      // An index of -1 clears the selection.
      void SetCurSel(int index) { ::SendMessageW(m_hWnd, CB_SETCURSEL, index, 0); }
      std::wstring GetItemText(int index) const;
      void ResetContent() { ::SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0); }

   private:
      HWND m_hWnd;
   };

   class Edit
   {
   public:
      explicit Edit(HWND window = nullptr) : m_hWnd(window) {}
      HWND GetHandle() const { return m_hWnd; }
      void Attach(HWND window) { m_hWnd = window; }

      void SetText(const std::wstring& text) { ::SetWindowTextW(m_hWnd, text.c_str()); }
      std::wstring GetText() const { return GetWindowString(m_hWnd); }
      // Start 0 and end -1 select all the text; start -1 drops the selection.
      void SetSel(int start, int end) { ::SendMessageW(m_hWnd, EM_SETSEL, start, end); }
      // TRUE lets the replacement be undone.
      void ReplaceSel(const std::wstring& text)
      {
         ::SendMessageW(m_hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
      }
      void SetReadOnly(bool readOnly) { ::SendMessageW(m_hWnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0); }

   private:
      HWND m_hWnd;
   };

   class TreeView
   {
   public:
      explicit TreeView(HWND window = nullptr) : m_hWnd(window) {}
      HWND GetHandle() const { return m_hWnd; }
      void Attach(HWND window) { m_hWnd = window; }

      // last under parent, with image (for both states) from the image list
      HTREEITEM InsertItem(HTREEITEM parent, const std::wstring& text, int image, LPARAM data = 0);
      bool DeleteAllItems() { return TreeView_DeleteAllItems(m_hWnd) != FALSE; }
      void DeleteChildren(HTREEITEM parent);
      void SetImageList(HIMAGELIST images) { TreeView_SetImageList(m_hWnd, images, TVSIL_NORMAL); }
      void SetItemText(HTREEITEM item, const std::wstring& text);
      // with redraw back on, the whole tree is painted again
      void SetRedraw(bool redraw);
      HTREEITEM GetRoot() const { return TreeView_GetRoot(m_hWnd); }
      HTREEITEM GetChild(HTREEITEM item) const { return TreeView_GetChild(m_hWnd, item); }
      HTREEITEM GetNextSibling(HTREEITEM item) const { return TreeView_GetNextSibling(m_hWnd, item); }
      // Null when no item is selected.
      HTREEITEM GetSelection() const { return TreeView_GetSelection(m_hWnd); }
      bool Select(HTREEITEM item) { return TreeView_SelectItem(m_hWnd, item) != FALSE; }
      bool Expand(HTREEITEM item) { return TreeView_Expand(m_hWnd, item, TVE_EXPAND) != FALSE; }
      std::wstring GetItemText(HTREEITEM item) const;
      LPARAM GetItemData(HTREEITEM item) const;

   private:
      HWND m_hWnd;
   };
}
