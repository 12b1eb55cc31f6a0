/*
 * Out-of-line members of the control wrappers: each fills the control's message structure on the
 * stack, points its text field at the caller's string or at a local buffer, and sends the message
 * to the wrapped handle. SendMessageW returns only after the control has handled the message, so a
 * pointer into a std::wstring that lives for the call is enough. Reads size their buffer first
 * from the reported text length, or, for list view items, retry with larger buffers. They build
 * the result from the count actually copied.
 */
#include "Controls.hpp"

#include <vector>

namespace Toolkit
{
   std::wstring GetWindowString(HWND window)
   {
      // Zero means empty text or a failed call; the buffer gets one more slot for the terminator.
      int length = ::GetWindowTextLengthW(window);
      if (length <= 0)
         return std::wstring();
      std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
      int copied = ::GetWindowTextW(window, text.data(), length + 1);
      // The count actually copied is used, not the length asked for, and a zero or negative result
      // gives an empty string.
      return std::wstring(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
   }

   int ListView::InsertColumn(int index, const wchar_t* title, int width)
   {
      LVCOLUMNW column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      column.pszText = const_cast<wchar_t*>(title);
      column.cx = width;
      // With LVCF_SUBITEM the column is bound to the sub-item of the same number, so column 2
      // shows the text set with SetItemText(item, 2, ...).
      column.iSubItem = index;
      return static_cast<int>(::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
   }

   int ListView::InsertItem(int index, const std::wstring& text)
   {
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = index;
      item.pszText = const_cast<wchar_t*>(text.c_str());
      // Returns the new item's index, or -1 on failure; the text given here is sub-item 0.
      return static_cast<int>(::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
   }

   void ListView::SetItemText(int item, int subItem, const std::wstring& text)
   {
      LVITEMW value = {};
      value.iSubItem = subItem;
      value.pszText = const_cast<wchar_t*>(text.c_str());
      ::SendMessageW(m_hWnd, LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&value));
   }

   // The passes offer 256, 1024, 4096 and so on up to 1048576 characters. A result that fills all
   // but the terminator may have been cut, so the next pass tries four times more. A 300-character
   // text returns 255 at 256, and 255 + 1 is not below 256, so it is taken at 1024. Text that
   // still fills the largest buffer comes back empty.
   std::wstring ListView::GetItemText(int item, int subItem) const
   {
      // grow the buffer until the text fits
      for (std::size_t size = 256; size <= (1u << 20); size *= 4)
      {
         std::vector<wchar_t> buffer(size);
         LVITEMW value = {};
         value.iSubItem = subItem;
         value.pszText = buffer.data();
         value.cchTextMax = static_cast<int>(size);
         auto length = static_cast<std::size_t>(
            ::SendMessageW(m_hWnd, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&value)));
         if (length + 1 < size)
            return std::wstring(buffer.data(), length);
      }
      return std::wstring();
   }

   std::wstring ComboBox::GetItemText(int index) const
   {
      LRESULT length = ::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, index, 0);
      // CB_ERR marks a bad index; the length excludes the terminator.
      if (length == CB_ERR || length <= 0)
         return std::wstring();
      std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
      LRESULT copied = ::SendMessageW(m_hWnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
      return copied == CB_ERR ? std::wstring() : std::wstring(text.data(), static_cast<std::size_t>(copied));
   }

   HTREEITEM TreeView::InsertItem(HTREEITEM parent, const std::wstring& text, int image, LPARAM data)
   {
      TVINSERTSTRUCTW insert = {};
      insert.hParent = parent;
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
      insert.item.pszText = const_cast<wchar_t*>(text.c_str());
      insert.item.iImage = image;
      insert.item.iSelectedImage = image;
      insert.item.lParam = data;
      return reinterpret_cast<HTREEITEM>(::SendMessageW(m_hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
   }

   void TreeView::DeleteChildren(HTREEITEM parent)
   {
      HTREEITEM child;
      // The first child is asked for again after each deletion. Deleting an item also removes its
      // descendants, so the loop ends when the parent has no children left, and the parent itself
      // stays.
      while ((child = GetChild(parent)) != nullptr)
         TreeView_DeleteItem(m_hWnd, child);
   }

   void TreeView::SetItemText(HTREEITEM item, const std::wstring& text)
   {
      TVITEMW value = {};
      // TVIF_HANDLE tells the control that hItem names the item to change.
      value.mask = TVIF_TEXT | TVIF_HANDLE;
      value.hItem = item;
      value.pszText = const_cast<wchar_t*>(text.c_str());
      ::SendMessageW(m_hWnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&value));
   }

   void TreeView::SetRedraw(bool redraw)
   {
      ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
      if (redraw)
         ::InvalidateRect(m_hWnd, nullptr, TRUE);
   }

   std::wstring TreeView::GetItemText(HTREEITEM item) const
   {
      // The zeroed buffer bounds the text read, and cchTextMax must match its size of 1024.
      wchar_t text[1024] = {};
      TVITEMW value = {};
      value.mask = TVIF_TEXT;
      value.hItem = item;
      value.pszText = text;
      value.cchTextMax = 1024;
      if (!::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&value)))
         return std::wstring();
      return text;
   }

   LPARAM TreeView::GetItemData(HTREEITEM item) const
   {
      TVITEMW value = {};
      // Only the item data is requested; 0 comes back on failure, the same as for an item stored
      // with 0.
      value.mask = TVIF_PARAM;
      value.hItem = item;
      if (!::SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&value)))
         return 0;
      return value.lParam;
   }
}
