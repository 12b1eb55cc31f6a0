/*
 * Shows the working level's object list positions in an owner-data list view whose cells are read
 * from an ObjectListTable cache. Refresh fills the cache under the debug client's lock through a
 * ClientSource, then repaints only the visible rows. When the list asks for display info, the
 * texts and images come from the cache. Cell edits are parsed by the table and written straight to
 * the host through the object list interface. A label edit on column 0 selects the row and
 * announces it to the other windows as notifySelectedObject.
 */
#include "ObjectListWindow.hpp"
#include "DebugClient.hpp"
#include "IMainFrame.hpp"

#include <algorithm>

const wchar_t ObjectListWindow::c_className[] = L"GxObjectListWindow";

namespace
{
   // Builds one format per column, hex flag and digit count, from the interface's static column
   // info, in column order; the table's constructor takes it.
   std::vector<ObjectListColumnFormat> ColumnFormats()
   {
      std::vector<ObjectListColumnFormat> formats;
      for (unsigned int column = 0; column < DebugClientObjectListInterface::GetItemInfoCount(); ++column)
      {
         formats.push_back(ObjectListColumnFormat{ DebugClientObjectListInterface::IsItemInfoHex(column),
            DebugClientObjectListInterface::GetItemInfoDigits(column) });
      }
      return formats;
   }

   // a refresh reads the working level through the debug client
   class ClientSource : public IObjectListSource
   {
   public:
      explicit ClientSource(DebugClient& client)
         : m_client(client),
           m_objectList(client.GetObjectListInterface())
      {
      }

      bool IsItemInfoAvail(unsigned int pos) override { return m_objectList.IsItemInfoAvail(pos); }
      unsigned int GetItemInfo(unsigned int pos, unsigned int column) override
      {
         return m_objectList.GetItemInfo(pos, column);
      }
      std::wstring GetItemName(unsigned int itemId) override { return m_client.GetGameString(4, itemId); }

   private:
      DebugClient& m_client;
      DebugClientObjectListInterface m_objectList;
   };
}

// m_table gets its column formats here, before any window exists.
ObjectListWindow::ObjectListWindow()
   : DockingWindowBase(idObjectListWindow),
     m_table(ColumnFormats())
{
}

HWND ObjectListWindow::Create(HWND parent, const RECT& rect)
{
   std::wstring caption;
   GetCaption(caption);
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), parent, rect, caption);
}

LRESULT ObjectListWindow::OnCreate(const CREATESTRUCTW&)
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   // LVS_OWNERDATA means the list holds no texts of its own: every cell is asked for through
   // LVN_GETDISPINFOW, which OnGetDispInfo answers from the cache.
   m_list.Create(m_hWnd, client,
      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS |
         LVS_OWNERDATA | LVS_EDITLABELS | LVS_NOSORTHEADER);
   // The row count is fixed at c_objectListRows; the flags keep this call from repainting or
   // scrolling the list.
   HWND list = m_list.GetHandle();
   ::SendMessageW(list, LVM_SETITEMCOUNT, c_objectListRows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
   ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
      LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
   // Without a frame the rows show no icons.
   if (m_mainFrame != nullptr)
      ::SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_mainFrame->GetObjectImageList()));

   // Columns go in at their interface index, so list column n shows the table's column n.
   for (unsigned int column = 0; column < DebugClientObjectListInterface::GetItemInfoCount(); ++column)
   {
      LVCOLUMNW lvColumn = {};
      lvColumn.mask = LVCF_TEXT | LVCF_WIDTH;
      lvColumn.pszText = const_cast<wchar_t*>(DebugClientObjectListInterface::GetItemInfoName(column));
      lvColumn.cx = static_cast<int>(DebugClientObjectListInterface::GetItemInfoDefaultWidth(column));
      ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&lvColumn));
   }

   // Only column 1 and columns 3 up to c_objectListColumns - 1 are marked editable here; columns 0
   // and 2 are not.
   m_list.Init(this);
   m_list.SetColumnEditable(1);
   for (int column = 3; column < static_cast<int>(c_objectListColumns); ++column)
      m_list.SetColumnEditable(column);
   return 0;
}

// Callers keep the returned optional alive to hold the lock for their whole scope. With no frame
// they run unlocked on the cache alone.
std::optional<DebugClient::Lock> ObjectListWindow::LockHost()
{
   if (m_mainFrame == nullptr)
      return std::nullopt;
   return std::optional<DebugClient::Lock>(std::in_place, m_mainFrame->GetDebugClient());
}

// The locked block closes before the redraw, so painting runs without this lock. Each display-info
// request takes the lock itself through LockHost.
void ObjectListWindow::Refresh()
{
   if (m_mainFrame == nullptr)
      return;

   DebugClient& client = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(client);
      ClientSource source(client);
      m_table.Refresh(source);
   }

   RedrawVisibleRows();
}

void ObjectListWindow::RedrawVisibleRows()
{
   // one rectangle over the rows on screen, invalidated at once. Asked to
   // redraw rows by number, the list view invalidates each row's rectangle
   // on its own, rows off screen too, and under Wine each of those is a
   // round trip to the window server: for all 1024 rows that cost far more
   // than reading them from the host
   HWND list = m_list.GetHandle();
   LRESULT top = ::SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
   LRESULT perPage = ::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
   // the count per page leaves out a last row shown only in part
   LRESULT last = std::min<LRESULT>(top + perPage, c_objectListRows - 1);
   RECT first = {};
   // LVM_GETITEMRECT reads the wanted part of the row from the rectangle's left field on input.
   first.left = LVIR_BOUNDS;
   RECT lastRow = {};
   lastRow.left = LVIR_BOUNDS;
   if (::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&first)) != 0 &&
      ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&lastRow)) != 0)
   {
      // The union covers every row from top to last with a single invalidation.
      RECT rows = {};
      ::UnionRect(&rows, &first, &lastRow);
      ::InvalidateRect(list, &rows, TRUE);
   }
   else
      ::SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(top), last);
   ::UpdateWindow(list);
}

void ObjectListWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   switch (notification.code)
   {
   case notifyUpdateData:
   case notifyChangedLevel:
      Refresh();
      break;

   case notifySelectedObject:
      // param1 is unsigned, so this one check rejects every position outside the list.
      if (notification.param1 < c_objectListRows)
      {
         ::SendMessageW(m_list.GetHandle(), LVM_ENSUREVISIBLE, notification.param1, FALSE);
         m_list.SelectRow(static_cast<int>(notification.param1));
      }
      break;

   default:
      break;
   }
}

void ObjectListWindow::OnUpdatedValue(int row, int column, const std::wstring& text)
{
   // Edits of rows the table marks unallocated are dropped without any write to the host.
   if (row < 0 || static_cast<unsigned int>(row) >= c_objectListRows || m_table.IsUnallocated(row) ||
      m_mainFrame == nullptr)
      return;

   DebugClient& client = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(client);
      // The text is parsed by the column's format while the lock is held, and the result is
      // written to the host at that row and column.
      unsigned int value = m_table.ParseEdit(static_cast<unsigned int>(column), text);
      client.GetObjectListInterface().SetItemInfo(static_cast<unsigned int>(row), static_cast<unsigned int>(column),
         value);
   }
   ::SendMessageW(m_list.GetHandle(), LVM_REDRAWITEMS, row, row);
}

void ObjectListWindow::OnGetDispInfo(NMLVDISPINFOW* info)
{
   LVITEMW& item = info->item;
   // With no data yet, or no valid row, a requested text becomes empty so the list never shows
   // what the buffer held before.
   if (!m_table.HasData() || item.iItem < 0)
   {
      if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0)
         item.pszText[0] = L'\0';
      return;
   }

   unsigned int row = static_cast<unsigned int>(item.iItem);
   auto lock = LockHost();
   if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0)
   {
      std::wstring text = m_table.GetCellText(row, static_cast<unsigned int>(item.iSubItem));
      // Leaves room for the terminator. With cchTextMax 8 and a 12-character text, 7 characters
      // are copied and pszText[7] becomes the terminator.
      std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
      std::copy_n(text.c_str(), length, item.pszText);
      item.pszText[length] = L'\0';
   }
   if ((item.mask & LVIF_IMAGE) != 0)
   {
      int image = I_IMAGENONE;
      // I_IMAGENONE whenever the table has no image for the row.
      item.iImage = m_table.GetImage(row, image) ? image : I_IMAGENONE;
   }
}

LRESULT ObjectListWindow::OnNotify(NMHDR& header)
{
   if (header.hwndFrom != m_list.GetHandle())
      return SingleChildWindow::OnNotify(header);

   switch (header.code)
   {
   case LVN_GETDISPINFOW:
      OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(&header));
      return 0;

   case LVN_BEGINLABELEDITW:
   {
      auto info = reinterpret_cast<NMLVDISPINFOW*>(&header);
      int row = info->item.iItem;
      // Starting an edit on the first column selects the row and tells the other windows which
      // object it is.
      if (info->item.iSubItem == 0 && row >= 0)
      {
         m_list.SelectRow(row);
         if (m_mainFrame != nullptr)
         {
            DebugWindowNotification notification;
            notification.code = notifySelectedObject;
            notification.param1 = static_cast<unsigned int>(row);
            m_mainFrame->SendNotification(notification, true, this);
         }
      }
      // Returning TRUE cancels the edit, so rows the table calls not editable stay unchanged.
      if (row >= 0 && !m_table.IsRowEditable(static_cast<unsigned int>(row)))
         return TRUE;
      break;
   }
   }
   // the list answers the rest itself
   return SingleChildWindow::OnNotify(header);
}

