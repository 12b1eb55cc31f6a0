/*
 * Implements a list view whose cells are edited in place. A click hit-tests the row and column and
 * asks the parent through a begin-label-edit notification. If the parent allows it, a borderless
 * editor opens over the cell with the cell's text. When the edit ends, the editor asks again
 * through an end-label-edit notification and may write the text back. m_editors owns each editor
 * object until the editor's window is gone; the editor then posts c_releaseEditorMessage so the
 * list can delete it.
 */
#include "EditListViewCtrl.hpp"
#include "EditListRules.hpp"

#include <windowsx.h>
#include <stdexcept>

namespace
{
   // Keeps at most c_editListMaxText (255) characters, so a 300-character text becomes its first
   // 255.
   std::wstring CutText(const std::wstring& text)
   {
      return text.size() > c_editListMaxText ? text.substr(0, c_editListMaxText) : text;
   }

   // Builds the notification the list's parent expects and sends it synchronously, returning the
   // parent's answer. A null text sends no text mask.
   LRESULT SendLabelNotification(HWND list, UINT code, UINT_PTR senderId, int row, int column,
      const std::wstring* text)
   {
      NMLVDISPINFOW info = {};
      info.hdr.hwndFrom = list;
      info.hdr.idFrom = senderId;
      info.hdr.code = code;
      info.item.iItem = row;
      info.item.iSubItem = column;
      std::wstring buffer;
      if (text != nullptr)
      {
         buffer = *text;
         info.item.mask = LVIF_TEXT;
         info.item.pszText = buffer.data();
         info.item.cchTextMax = static_cast<int>(buffer.size() + 1);
      }
      return ::SendMessageW(::GetParent(list), WM_NOTIFY, senderId, reinterpret_cast<LPARAM>(&info));
   }
}

// ---- the cell editor ----

EditListInplaceEditCtrl::EditListInplaceEditCtrl(HWND list, int row, int column)
   : m_list(list),
     m_row(row),
     m_column(column)
{
}

HWND EditListInplaceEditCtrl::Create(const RECT& rect, const std::wstring& text)
{
   return CreateEditor(L"GxEditListInplaceEdit", m_list, rect, CutText(text));
}

bool EditListInplaceEditCtrl::Commit()
{
   std::wstring text = CutText(GetEditText());
   // Sender id 0 marks an end from the editor. If the parent reflects it back to the list,
   // OnReflectedNotify answers 1 for any real row, which writes the text.
   LRESULT answer = SendLabelNotification(m_list, LVN_ENDLABELEDITW, 0, m_row, m_column, &text);
   EditListCommitAnswer commit = GetEditListCommitAnswer(answer);
   if (commit == commitRefused)
      return false;
   if (commit == commitAcceptedWrite)
   {
      LVITEMW item = {};
      item.iSubItem = m_column;
      item.pszText = text.data();
      ::SendMessageW(m_list, LVM_SETITEMTEXTW, m_row, reinterpret_cast<LPARAM>(&item));
   }
   return true;
}

void EditListInplaceEditCtrl::OnClosing()
{
   // the list takes the focus back only from the editor itself, not from a
   // window the user moved to
   if (::GetFocus() == m_hWnd)
      ::SetFocus(m_list);
}

void EditListInplaceEditCtrl::OnFinalMessage()
{
   ::PostMessageW(m_list, EditListViewCtrl::c_releaseEditorMessage, 0, reinterpret_cast<LPARAM>(this));
}

// ---- the list ----

HWND EditListViewCtrl::Create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle, UINT id)
{
   Toolkit::CreateArgs args;
   args.parent = parent;
   args.rect = rect;
   args.style = style;
   args.exStyle = exStyle;
   args.menuOrId = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
   return CreateSystemControl(L"GxEditListViewCtrl", WC_LISTVIEWW, args);
}

void EditListViewCtrl::Init(IEditListViewCallback* callback)
{
   m_callback = callback;
   int count = 0;
   // Counts columns by asking for each index until the list refuses, so Init must run after the
   // columns are inserted. Each column then starts out not editable.
   for (;; ++count)
   {
      LVCOLUMNW column = {};
      column.mask = LVCF_WIDTH;
      if (!::SendMessageW(m_hWnd, LVM_GETCOLUMNW, count, reinterpret_cast<LPARAM>(&column)))
         break;
   }
   m_editable.assign(static_cast<std::size_t>(count), false);
}

void EditListViewCtrl::SetColumnEditable(int column)
{
   // A column at or beyond the count from Init throws std::out_of_range.
   m_editable.at(static_cast<std::size_t>(column)) = true;
}

bool EditListViewCtrl::IsColumnEditable(int column) const
{
   return m_editable.at(static_cast<std::size_t>(column));
}

EditListInplaceEditCtrl* EditListViewCtrl::GetOpenEditor() const
{
   // Editors whose window is gone may still wait here for their release message, so only one with
   // a live window counts.
   for (const auto& editor : m_editors)
   {
      if (editor->IsWindow())
         return editor.get();
   }
   return nullptr;
}

std::vector<int> EditListViewCtrl::GetColumnWidths() const
{
   std::vector<int> widths;
   // Uses the column count taken at Init, not the list's current count.
   for (std::size_t column = 0; column < m_editable.size(); ++column)
      widths.push_back(static_cast<int>(::SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, column, 0)));
   return widths;
}

void EditListViewCtrl::SelectRow(int row)
{
   LVITEMW item = {};
   item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
   item.state = LVIS_SELECTED | LVIS_FOCUSED;
   ::SendMessageW(m_hWnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
   ::SendMessageW(m_hWnd, LVM_SETSELECTIONMARK, 0, row);
   ::SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, row, FALSE);
}

void EditListViewCtrl::StartEditAt(int x, int y)
{
   ::SetFocus(m_hWnd);

   LVHITTESTINFO hit = {};
   hit.pt.x = x;
   hit.pt.y = y;
   int row = static_cast<int>(::SendMessageW(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
   // A click outside any row, or beside the row's text and icon, starts nothing.
   if (row < 0 || (hit.flags & LVHT_ONITEM) == 0)
      return;

   // columns count from the row's left edge, which moves left when the
   // list is scrolled sideways
   RECT bounds = {};
   // For LVM_GETITEMRECT, the list view reads the wanted rectangle kind from the left field.
   bounds.left = LVIR_BOUNDS;
   ::SendMessageW(m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
   std::vector<int> widths = GetColumnWidths();
   // The click is made relative to the row's left edge, so that it matches widths counted from
   // column 0.
   int column = ColumnFromX(widths, x - bounds.left);
   if (column < 0)
      return;

   // Sender id -1 marks a begin from a click; any nonzero answer from the parent refuses the edit.
   if (SendLabelNotification(m_hWnd, LVN_BEGINLABELEDITW, static_cast<UINT_PTR>(-1), row, column, nullptr) != 0)
      return;

   SelectRow(row);

   RECT label = {};
   label.left = LVIR_LABEL;
   ::SendMessageW(m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
   // The label rectangle is made row-relative to match the widths, and the result is moved back by
   // bounds.left below.
   ListRect rect = GetEditListEditorRect(ListRect{ label.left - bounds.left, label.top, label.right - bounds.left,
                                            label.bottom },
      widths, column);

   // One character more than c_editListMaxText leaves room for the terminator, so at most 255
   // characters are read.
   wchar_t buffer[c_editListMaxText + 1] = {};
   LVITEMW item = {};
   item.iSubItem = column;
   item.pszText = buffer;
   item.cchTextMax = c_editListMaxText + 1;
   ::SendMessageW(m_hWnd, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));

   auto editor = std::make_unique<EditListInplaceEditCtrl>(m_hWnd, row, column);
   RECT editorRect = { rect.left + bounds.left, rect.top, rect.right + bounds.left, rect.bottom };
   // The editor is kept only if its window was created; otherwise the unique_ptr deletes it at the
   // end of the scope.
   if (editor->Create(editorRect, buffer) != nullptr)
      m_editors.push_back(std::move(editor));
}

LRESULT EditListViewCtrl::OnReflectedNotify(NMHDR& header)
{
   auto info = reinterpret_cast<NMLVDISPINFOW*>(&header);
   switch (header.code)
   {
   case LVN_BEGINLABELEDITW:
   {
      // A read-only list refuses every edit.
      if (m_readOnly)
         return TRUE;
      int column = info->item.iSubItem;
      if (IsColumnEditable(column))
         return FALSE;
      // A click on a non-editable column 0 of a single-selection list still selects its row; the
      // edit is refused either way.
      if (column == 0 && (::GetWindowLongW(m_hWnd, GWL_STYLE) & LVS_SINGLESEL) != 0)
         SelectRow(info->item.iItem);
      return TRUE;
   }

   case LVN_ENDLABELEDITW:
      // Row -1 means no row; the answer 0 makes Commit refuse.
      if (info->item.iItem == -1)
         return 0;
      if (m_callback != nullptr)
      {
         std::wstring text = info->item.pszText != nullptr ? info->item.pszText : L"";
         m_callback->OnUpdatedValue(info->item.iItem, info->item.iSubItem, text);
      }
      // Answering 1 tells Commit to write the text into the cell as well.
      return 1;
   }
   return 0;
}

LRESULT EditListViewCtrl::OnLButtonDown(POINT point, UINT)
{
   StartEditAt(point.x, point.y);
   return 0;
}

LRESULT EditListViewCtrl::OnLButtonDoubleClick(POINT point, UINT)
{
   StartEditAt(point.x, point.y);
   return 0;
}

LRESULT EditListViewCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
   if (message != c_releaseEditorMessage)
      return Window::OnMessage(message, wParam, lParam);

   // The lParam is the editor's own pointer, posted from OnFinalMessage.
   ReleaseEditor(m_editors, reinterpret_cast<const EditListInplaceEditCtrl*>(lParam));
   return 0;
}
