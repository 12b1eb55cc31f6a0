/*
 * Runs the property list over a list view in owner-data mode. The row model decides which group
 * and item rows exist, the list view only knows how many there are, and custom draw paints every
 * cell from the model and the storage. A click goes through StartEditAt, which toggles a group's
 * expander, selects a row or opens an in-place editor on a value cell. An editor hands its text to
 * OnEditFinished, which asks the parent with LVN_ENDLABELEDITW before writing to storage. When the
 * editor's window ends, OnEditDestroyed posts c_releaseEditorMessage, and OnMessage deletes the
 * editor later. Init must run after Create and before any paint or edit, since both read through
 * m_storage.
 */
#include "PropertyListCtrl.hpp"
#include "PropertyListPainting.hpp"

#include <windowsx.h>
#include <stdexcept>

namespace PropertyList
{
   // ---- the text editor ----

   void InplaceTextEditControl::Create(HWND parent, int left, int top, int right, int bottom, const std::wstring& text)
   {
      // inside the value cell's grid lines
      RECT rect = { left, top + 1, right, bottom };
      CreateEditor(L"GxPropertyListEdit", parent, rect, text);
   }

   // Returns the list's verdict, so a value the parent refuses counts as not committed.
   bool InplaceTextEditControl::Commit()
   {
      return m_parentCallback != nullptr && m_parentCallback->OnEditFinished(GetEditText());
   }

   // Tells the list that this window is gone; the list then posts itself the release message
   // instead of deleting this object while it is still handling its last message.
   void InplaceTextEditControl::OnFinalMessage()
   {
      if (m_parentCallback != nullptr)
         m_parentCallback->OnEditDestroyed(this);
   }

   // ---- the control ----

   PropertyListCtrlBase::PropertyListCtrlBase()
      : m_gridColour(RGB(224, 224, 224)),
        m_rowHeight(c_rowHeight),
        m_marginWidth(c_marginWidth)
   {
   }

   PropertyListCtrlBase::~PropertyListCtrlBase()
   {
      // Drops the raw pointer before the editors it points into are deleted, so it never points at
      // a freed editor.
      m_currentEditor = nullptr;
      m_editors.clear();
   }

   HWND PropertyListCtrlBase::Create(HWND parent, const RECT& rect, UINT id)
   {
      Toolkit::CreateArgs args;
      args.parent = parent;
      args.rect = rect;
      // the row-height image list is the object's: the list view only shares it
      args.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL |
         LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SHAREIMAGELISTS;
      args.exStyle = WS_EX_CLIENTEDGE;
      args.menuOrId = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
      // the list view superclassed under the class name that hosts look the
      // property list up by: it must not change
      return CreateSystemControl(L"WTL_PropertyListCtrl", WC_LISTVIEWW, args);
   }

   void PropertyListCtrlBase::Init()
   {
      // A storage set before Init is kept; without one, values live in the built-in storage. A
      // SetStorage call after Init replaces whichever is in use.
      if (m_storage == nullptr)
         m_storage = &m_defaultStorage;

      // Column 0 holds the names and column 1 the values; the width of 100 is only a starting
      // value, which the derived PropertyListCtrl resets on every resize.
      for (int column = 0; column < 2; ++column)
      {
         LVCOLUMNW lvColumn = {};
         lvColumn.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
         lvColumn.fmt = LVCFMT_LEFT;
         lvColumn.cx = 100;
         lvColumn.pszText = const_cast<wchar_t*>(L"");
         ::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&lvColumn));
      }
      // Gives the owner-data list its row count from the groups and items added so far; anything
      // added later needs Refresh or UpdateRows before it shows.
      UpdateRows();

      // our own copy of the list's font, so that both fonts are ours to delete
      HFONT listFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
      // A list view with no font set answers null, so the stock GUI font becomes the source of the
      // copy.
      if (listFont == nullptr)
         listFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
      LOGFONTW logFont = {};
      ::GetObjectW(listFont, sizeof(logFont), &logFont);
      m_normalFont.Reset(::CreateFontIndirectW(&logFont));
      // Same face and size, only heavier; paint ops ask for it through their bold flag.
      logFont.lfWeight = FW_BOLD;
      m_boldFont.Reset(::CreateFontIndirectW(&logFont));

      // a 1 x 16 image list only fixes the row height
      if (!m_imageList)
         m_imageList.Reset(::ImageList_Create(1, m_rowHeight, ILC_COLOR, 1, 1));
      ::SendMessageW(m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_imageList.Get()));
      ::SendMessageW(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
   }

   // For values changed in storage: the rows are rebuilt and the whole control repainted.
   void PropertyListCtrlBase::Refresh()
   {
      UpdateRows();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
   }

   // Repaints because every cell's paint input carries the flag; an editor already open is left
   // open.
   bool PropertyListCtrlBase::SetReadOnly(bool readOnly)
   {
      bool previous = m_readOnly;
      m_readOnly = readOnly;
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return previous;
   }

   void PropertyListCtrlBase::UpdateRows()
   {
      // The model rebuilds its row list first, so the count read below is the new one.
      m_model.UpdateRows();
      // an unchanged count only needs the repaint; setting it again makes
      // the list view recompute its scroll bars as well
      std::size_t count = m_model.GetRowCount();
      if (static_cast<std::size_t>(::SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0)) != count)
         ::SendMessageW(m_hWnd, LVM_SETITEMCOUNT, count, 0);
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
   }

   void PropertyListCtrlBase::ExpandGroup(int groupId, bool expand)
   {
      // The model already rebuilds its own rows, but the control still has to hand the possibly
      // new count to the list view; an unknown group id changes nothing except a repaint.
      m_model.ExpandGroup(groupId, expand);
      UpdateRows();
   }

   void PropertyListCtrlBase::ExpandGroupByRow(int row, bool expand)
   {
      // CheckedRow throws std::invalid_argument for a row outside the list; the model ignores an
      // item row.
      m_model.ExpandGroupByRow(CheckedRow(row), expand);
      UpdateRows();
   }

   std::size_t PropertyListCtrlBase::CheckedRow(int row) const
   {
      // With 5 rows, 0 to 4 pass, while -1 and 5 throw; the sign is tested before the unsigned
      // compare, so -1 cannot wrap to a huge index.
      if (row < 0 || static_cast<std::size_t>(row) >= m_model.GetRowCount())
         throw std::invalid_argument("property list row out of range");
      return static_cast<std::size_t>(row);
   }

   bool PropertyListCtrlBase::IsGroupExpanded(int row) const
   {
      return m_model.IsGroupExpanded(CheckedRow(row));
   }

   bool PropertyListCtrlBase::IsGroupRow(int row) const
   {
      return m_model.IsGroupRow(CheckedRow(row));
   }

   int PropertyListCtrlBase::GetRowId(int row) const
   {
      return m_model.GetRowId(CheckedRow(row));
   }

   std::vector<int> PropertyListCtrlBase::GetColumnWidths() const
   {
      std::vector<int> widths;
      // Index 0 is the name column and 1 the value column; BeginEdit places its editor from these
      // widths.
      for (int column = 0; column < 2; ++column)
         widths.push_back(static_cast<int>(::SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, column, 0)));
      return widths;
   }

   // Builds the same notifications the list view sends for its own label editing, for the value
   // column (subitem 1), and returns the parent's answer straight from SendMessage.
   LRESULT PropertyListCtrlBase::NotifyParent(UINT code, int row, const std::wstring* text)
   {
      NMLVDISPINFOW info = {};
      info.hdr.hwndFrom = m_hWnd;
      info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
      info.hdr.code = code;
      info.item.iItem = row;
      info.item.iSubItem = 1;
      std::wstring buffer;
      // The text is copied because pszText is not const; the local buffer outlives the synchronous
      // send. Without text, the mask stays empty.
      if (text != nullptr)
      {
         buffer = *text;
         info.item.mask = LVIF_TEXT;
         info.item.pszText = buffer.data();
         info.item.cchTextMax = static_cast<int>(buffer.size() + 1);
      }
      return ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
   }

   void PropertyListCtrlBase::BeginEdit(int row)
   {
      // A read-only list opens no editor and sends no notification.
      if (m_readOnly)
         return;
      std::size_t checkedRow = CheckedRow(row);

      // takes the focus from an editor still open, which commits it
      ::SetFocus(m_hWnd);
      // Kept for OnEditFinished, which looks the row up again when the edit ends.
      m_editedRow = row;
      // A nonzero answer vetoes the edit. A parent that reflects this back gets the list's own
      // answer: TRUE for a group row and FALSE for an item row (subitem 1 is sent).
      if (NotifyParent(LVN_BEGINLABELEDITW, row, nullptr) != 0)
         return;
      if (m_model.IsGroupRow(checkedRow))
         return;

      // Only the row's top and bottom are used, since the left edge comes from the column widths.
      // With widths 100 and 150 the editor spans x 100 to 249, and the text editor then moves its
      // top down one pixel.
      RECT label = {};
      label.left = LVIR_LABEL;
      ::SendMessageW(m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
      std::vector<int> widths = GetColumnWidths();
      int left = widths[0];
      int right = widths[0] + widths[1] - 1;
      int bottom = label.bottom - 1;

      int itemId = m_model.GetRowId(checkedRow);
      std::wstring value;
      m_storage->GetProperty(itemId, value);

      // An id without an item entry, or an editor kind that yields no editor, opens nothing, even
      // though the parent was already told the edit began.
      const PropertyItemEntry* item = m_model.FindItem(itemId);
      if (item == nullptr)
         return;
      std::unique_ptr<IInplaceEditControl> editor;
      if (item->editorKind == editorText)
         editor = std::make_unique<InplaceTextEditControl>();
      else if (item->editorKind == editorCustom && item->editorFactory != nullptr)
         editor.reset(item->editorFactory->CreateEditControl());
      if (!editor)
         return;

      // The list owns the editor through m_editors until the release message arrives, and
      // m_currentEditor only points at it. The callback is set before Create, because commit and
      // the final message both go through it.
      m_currentEditor = editor.get();
      m_editors.push_back(std::move(editor));
      m_currentEditor->SetParentCallback(this);
      m_currentEditor->Create(m_hWnd, left, label.top, right, bottom, value);
   }

   bool PropertyListCtrlBase::OnEditFinished(const std::wstring& text)
   {
      // Only an answer of exactly 1 accepts the text, which is what the list's own reflected
      // handler gives. The row is checked again because rows may have changed while the editor was
      // open; an out-of-range row throws.
      if (NotifyParent(LVN_ENDLABELEDITW, m_editedRow, &text) != 1)
         return false;

      std::size_t row = CheckedRow(m_editedRow);
      if (m_model.IsGroupRow(row))
         return false;
      m_storage->SetProperty(m_model.GetRowId(row), text);
      return true;
   }

   void PropertyListCtrlBase::OnEditDestroyed(IInplaceEditControl* editor)
   {
      // never deleted inside its own message handling
      ::PostMessageW(m_hWnd, c_releaseEditorMessage, 0, reinterpret_cast<LPARAM>(editor));
   }

   void PropertyListCtrlBase::SelectRow(int row)
   {
      ::SetFocus(m_hWnd);
      // Sets both states on this one row; the explicit redraw repaints the row's focus look at
      // once.
      LVITEMW item = {};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      ::SendMessageW(m_hWnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
      ::SendMessageW(m_hWnd, LVM_SETSELECTIONMARK, 0, row);
      ::SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, row, FALSE);
      ::SendMessageW(m_hWnd, LVM_REDRAWITEMS, row, row);
   }

   void PropertyListCtrlBase::StartEditAt(int x, int y)
   {
      LVHITTESTINFO hit = {};
      hit.pt.x = x;
      hit.pt.y = y;
      int row = static_cast<int>(::SendMessageW(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      // A click below the last row hits nothing and does nothing.
      if (row < 0 || row >= GetRowCount())
         return;

      int column = ColumnFromX(GetColumnWidths(), x);
      bool isGroup = m_model.IsGroupRow(static_cast<std::size_t>(row));
      // On a group row, only the expander box in the name column toggles; anywhere else the click
      // just selects the row.
      if (isGroup && column == 0)
      {
         RECT bounds = {};
         bounds.left = LVIR_BOUNDS;
         ::SendMessageW(m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
         ListRect box = GetExpanderBox(ListRect{ bounds.left, bounds.top, bounds.right, bounds.bottom });
         if (box.Contains(x, y))
         {
            int groupId = m_model.GetRowId(static_cast<std::size_t>(row));
            // Toggling through the model rebuilds its rows, and UpdateRows then hands the list
            // view the new count.
            m_model.ExpandGroup(groupId, !m_model.IsGroupExpanded(static_cast<std::size_t>(row)));
            UpdateRows();
            return;
         }
      }
      // A click on an item's value cell opens its editor; a click on an item's name only selects
      // the row.
      if (!isGroup && column == 1)
      {
         BeginEdit(row);
         return;
      }
      SelectRow(row);
   }

   LRESULT PropertyListCtrlBase::AskList(UINT message, WPARAM wParam, LPARAM lParam)
   {
      return DefaultProc(message, wParam, lParam);
   }

   LRESULT PropertyListCtrlBase::OnCustomDraw(NMLVCUSTOMDRAW* draw)
   {
      // the name column's width is the same for every cell of a paint, a
      // row's bounds for both its cells: each is asked once
      switch (draw->nmcd.dwDrawStage)
      {
      // The paint's first stage caches the name width once and asks the list to send a notice for
      // each row.
      case CDDS_PREPAINT:
         m_paintNameWidth = static_cast<int>(AskList(LVM_GETCOLUMNWIDTH, 0, 0));
         return CDRF_NOTIFYITEMDRAW;
      // For each row, its bounds are cached for both cells, and the list is asked to send a notice
      // for each cell.
      case CDDS_ITEMPREPAINT:
      {
         RECT bounds = {};
         bounds.left = LVIR_BOUNDS;
         AskList(LVM_GETITEMRECT, draw->nmcd.dwItemSpec, reinterpret_cast<LPARAM>(&bounds));
         m_paintRowBounds = ListRect{ bounds.left, bounds.top, bounds.right, bounds.bottom };
         return CDRF_NOTIFYSUBITEMDRAW;
      }
      // Only the cell stage falls through to the painting below; post-paint and other stages are
      // left to the list.
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
         break;
      default:
         return CDRF_DODEFAULT;
      }

      int row = static_cast<int>(draw->nmcd.dwItemSpec);
      // A row the model no longer has throws here, so the model and the list's count must be kept
      // in step through UpdateRows.
      std::size_t checkedRow = CheckedRow(row);
      const PropertyRow& entry = m_model.GetRow(checkedRow);

      CellPaintInput input;
      input.row = m_paintRowBounds;
      input.nameWidth = m_paintNameWidth;
      input.column = draw->iSubItem;
      input.isGroup = entry.isGroup;
      input.focused = (draw->nmcd.uItemState & CDIS_FOCUS) != 0;
      input.readOnly = m_readOnly;
      input.expanded = entry.isGroup && m_model.IsGroupExpanded(checkedRow);
      // A group row gets its name in both cells' input, and PaintCell decides what each cell
      // shows. An item's value is read from storage on every paint of its cell.
      if (entry.isGroup)
         input.text = m_model.GetGroupName(entry.id);
      else if (draw->iSubItem == 0)
         input.text = m_model.GetItemName(entry.id);
      else
         m_storage->GetProperty(entry.id, input.text);

      HDC dc = draw->nmcd.hdc;
      Toolkit::SelectedObject font(dc, m_normalFont.Get());
      int oldMode = ::SetBkMode(dc, TRANSPARENT);
      COLORREF oldBrush = ::SetDCBrushColor(dc, RGB(255, 255, 255));
      // Each op is either a fill or a text; an empty or inverted fill rectangle is skipped. Fills
      // use the DC brush, so no brush is created per op.
      for (const PaintOp& op : PaintCell(input))
      {
         RECT rect = { op.rect.left, op.rect.top, op.rect.right, op.rect.bottom };
         if (op.kind == PaintOp::kindFill)
         {
            if (rect.right <= rect.left || rect.bottom <= rect.top)
               continue;
            ::SetDCBrushColor(dc, op.colour);
            ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
         }
         else
         {
            ::SelectObject(dc, op.bold ? m_boldFont.Get() : m_normalFont.Get());
            ::SetTextColor(dc, op.colour);
            ::DrawTextW(dc, op.text.c_str(), static_cast<int>(op.text.size()), &rect,
               DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS | DT_NOPREFIX);
         }
      }
      ::SetDCBrushColor(dc, oldBrush);
      ::SetBkMode(dc, oldMode);
      // The list draws nothing of its own for this cell.
      return CDRF_SKIPDEFAULT;
   }

   LRESULT PropertyListCtrlBase::OnReflectedNotify(NMHDR& notifyHeader)
   {
      NMHDR* header = &notifyHeader;
      switch (header->code)
      {
      case NM_CUSTOMDRAW:
         return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));

      case LVN_GETDISPINFOW:
      {
         // every cell is painted by us; the list keeps the empty text
         auto info = reinterpret_cast<NMLVDISPINFOW*>(header);
         if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr && info->item.cchTextMax > 0)
            info->item.pszText[0] = L'\0';
         // LVIF_DI_SETITEM lets the list keep this answer instead of asking again.
         info->item.mask |= LVIF_DI_SETITEM;
         return 0;
      }

      // Rows come from the model in memory, so there is nothing to preload.
      case LVN_ODCACHEHINT:
         return 0;

      case LVN_ITEMCHANGED:
      {
         auto change = reinterpret_cast<NMLISTVIEW*>(header);
         // A row that loses focus is redrawn, because its paint input depends on CDIS_FOCUS.
         if ((change->uChanged & LVIF_STATE) != 0 && (change->uOldState & LVIS_FOCUSED) != 0 &&
            (change->uNewState & LVIS_FOCUSED) == 0 && change->iItem >= 0)
            ::SendMessageW(m_hWnd, LVM_REDRAWITEMS, change->iItem, change->iItem);
         return 0;
      }

      case LVN_BEGINLABELEDITW:
      {
         auto info = reinterpret_cast<NMLVDISPINFOW*>(header);
         int row = info->item.iItem;
         // Group rows never edit. Item rows allow editing only in the value column, which is the
         // column BeginEdit's own notice names.
         if (m_model.IsGroupRow(CheckedRow(row)))
            return TRUE;
         if (info->item.iSubItem == 1)
            return FALSE;
         // the list view's own label editing of the name: select instead
         SelectRow(row);
         return TRUE;
      }

      // Accepts every value; OnEditFinished needs this 1 to store the text when the parent
      // reflects the notification.
      case LVN_ENDLABELEDITW:
         return 1;
      }
      return 0;
   }

   LRESULT PropertyListCtrlBase::OnLButtonDown(POINT point, UINT)
   {
      // A single click and a double click both go through StartEditAt.
      StartEditAt(point.x, point.y);
      return 0;
   }

   LRESULT PropertyListCtrlBase::OnLButtonDoubleClick(POINT point, UINT)
   {
      StartEditAt(point.x, point.y);
      return 0;
   }

   LRESULT PropertyListCtrlBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // Every other message gets the window's usual handling.
      if (message != c_releaseEditorMessage)
         return Window::OnMessage(message, wParam, lParam);

      auto editor = reinterpret_cast<const IInplaceEditControl*>(lParam);
      // Cleared only if it is still this editor, so an editor opened since then stays current.
      if (m_currentEditor == editor)
         m_currentEditor = nullptr;
      ReleaseEditor(m_editors, editor);
      return 0;
   }
}

LRESULT PropertyListCtrl::OnSize(UINT, int width, int)
{
   // The list view handles the resize first. The name column then takes its share (a width of 300
   // at 0.5 gives 150), and the value column fills the rest.
   LRESULT result = Default();
   ::SendMessageW(m_hWnd, LVM_SETCOLUMNWIDTH, 0, static_cast<LPARAM>(static_cast<int>(width * m_nameColumnShare)));
   ::SendMessageW(m_hWnd, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE_USEHEADER);
   return result;
}
