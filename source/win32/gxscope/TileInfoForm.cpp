/*
 * Fills the tile info dialog from the debug client. A tile selection notification stores the
 * coordinates, and UpdateTile rereads the values and objects lists; each list is read under the
 * client's lock and then written with redrawing switched off. Focusing an object row sends the
 * object's list position to the other windows as the selected object. The Beam button teleports
 * the player to the middle of the current tile. The list controls come from the dialog template
 * and are taken over in OnInitDialog.
 */
#include "TileInfoForm.hpp"
#include "DebugClient.hpp"
#include "DebugClientTileSource.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"
#include "TileInfoRows.hpp"

#include <commctrl.h>

namespace
{
   void InsertColumn(HWND list, int column, const wchar_t* title, int width)
   {
      LVCOLUMNW lvColumn = {};
      lvColumn.mask = LVCF_TEXT | LVCF_WIDTH;
      lvColumn.pszText = const_cast<wchar_t*>(title);
      lvColumn.cx = width;
      ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&lvColumn));
   }

   // The row is inserted at the current item count, so it lands at the end, and the returned index
   // is where the list put it. The picture is set only for a non-negative image index.
   int AppendRow(HWND list, const std::wstring& text, int image = -1, LPARAM data = 0)
   {
      LVITEMW item = {};
      item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
      item.iItem = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
      item.pszText = const_cast<wchar_t*>(text.c_str());
      item.iImage = image;
      item.lParam = data;
      return static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
   }

   // Without a mask, LVM_SETITEMTEXTW takes only the subitem and the text, setting one cell of an
   // existing row.
   void SetCellText(HWND list, int row, int column, const std::wstring& text)
   {
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = const_cast<wchar_t*>(text.c_str());
      ::SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
   }

   // the last column takes what the others leave of the list's width
   void FillWithLastColumn(HWND list, int lastColumn)
   {
      ::SendMessageW(list, LVM_SETCOLUMNWIDTH, lastColumn, LVSCW_AUTOSIZE_USEHEADER);
   }

   // Turning redrawing back on does not repaint by itself, so the whole list is invalidated and
   // erased after the batch.
   void EndRedraw(HWND list)
   {
      ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
      ::InvalidateRect(list, nullptr, TRUE);
   }
}

bool TileInfoForm::OnInitDialog()
{
   m_values.Attach(GetItem(IDC_TILEINFO_VALUES));
   m_objects.Attach(GetItem(IDC_TILEINFO_OBJECTS));
   m_resize.Add(IDC_TILEINFO_TITLE, Toolkit::resizeSizeX);
   m_resize.Add(IDC_TILEINFO_BEAM, Toolkit::resizeMoveX);
   m_resize.Add(IDC_TILEINFO_VALUES, Toolkit::resizeSizeX);
   m_resize.Add(IDC_TILEINFO_OBJECTS, Toolkit::resizeSizeX | Toolkit::resizeSizeY);
   m_resize.Init(m_hWnd);

   HWND values = m_values.GetHandle();
   InsertColumn(values, 0, L"Property", 90);
   InsertColumn(values, 1, L"Value", 100);
   m_values.Init(nullptr);

   // LVS_SHAREIMAGELISTS keeps the list from destroying the image lists when it goes, since they
   // come from the main frame and both list styles use the same one.
   HWND objects = m_objects.GetHandle();
   ::SetWindowLongW(objects, GWL_STYLE, ::GetWindowLongW(objects, GWL_STYLE) | LVS_SHAREIMAGELISTS);
   InsertColumn(objects, 0, L"Objects", 190);
   m_objects.Init(nullptr);
   if (m_mainFrame != nullptr)
   {
      HIMAGELIST images = m_mainFrame->GetObjectImageList();
      ::SendMessageW(objects, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
      ::SendMessageW(objects, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
   }

   ::SetDlgItemTextW(m_hWnd, IDC_TILEINFO_TITLE, c_tileInfoNoTileTitle);
   return true;
}

void TileInfoForm::ReceiveNotification(DebugWindowNotification& notification)
{
   switch (notification.code)
   {
   case notifySelectedTile:
      m_x = static_cast<int>(notification.param1);
      m_y = static_cast<int>(notification.param2);
      UpdateTile();
      break;

   case notifyUpdateData:
      UpdateTile();
      break;

   default:
      break;
   }
}

void TileInfoForm::UpdateTile()
{
   if (!IsWindow() || m_mainFrame == nullptr)
      return;

   if (!IsTileShown(m_x, m_y))
   {
      // the title keeps what it shows
      ::SendMessageW(m_values.GetHandle(), LVM_DELETEALLITEMS, 0, 0);
      ::SendMessageW(m_objects.GetHandle(), LVM_DELETEALLITEMS, 0, 0);
      return;
   }

   ::SetDlgItemTextW(m_hWnd, IDC_TILEINFO_TITLE, FormatTileInfoTitle(m_x, m_y).c_str());
   UpdateValues();
   UpdateObjects();
}

void TileInfoForm::UpdateValues()
{
   HWND list = m_values.GetHandle();
   ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
   ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);

   DebugClient& client = m_mainFrame->GetDebugClient();
   DebugClientTileSource source(client);
   // Only the reading happens under the client's lock; the list is filled after the lock is
   // released.
   std::vector<TileInfoRow> rows;
   {
      DebugClient::Lock lock(client);
      rows = ReadTileInfoRows(source, m_x, m_y);
   }

   for (const TileInfoRow& row : rows)
      SetCellText(list, AppendRow(list, row.label), 1, row.value);
   FillWithLastColumn(list, 1);
   EndRedraw(list);
}

void TileInfoForm::UpdateObjects()
{
   HWND list = m_objects.GetHandle();
   ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
   ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);

   DebugClient& client = m_mainFrame->GetDebugClient();
   DebugClientTileSource source(client);
   std::vector<TileObjectRow> rows;
   {
      DebugClient::Lock lock(client);
      rows = ReadTileObjects(source, m_x, m_y);
   }

   // The item id doubles as the image index, and the object's list position becomes the row's
   // data, which OnObjectChanged later sends on.
   for (const TileObjectRow& row : rows)
      AppendRow(list, row.name, static_cast<int>(row.itemId), static_cast<LPARAM>(row.pos));
   FillWithLastColumn(list, 0);
   EndRedraw(list);
}

void TileInfoForm::Beam()
{
   if (m_mainFrame == nullptr)
      return;
   DebugClient& client = m_mainFrame->GetDebugClient();
   TileBeamTarget target = {};
   // Nothing happens when no tile is shown. Otherwise the target is the tile's middle on the
   // working level, for example tile 5, 7 gives 5.5, 7.5.
   if (!GetTileBeamTarget(client.GetWorkingLevel(), m_x, m_y, target))
      return;

   DebugClient::Lock lock(client);
   client.GetPlayerInterface().Teleport(target.level, target.x, target.y);
}

void TileInfoForm::OnObjectChanged(const NMLISTVIEW& change)
{
   // the focus moved to this row: by click or by keyboard
   bool focusGained = (change.uChanged & LVIF_STATE) != 0 && (change.uOldState & LVIS_FOCUSED) == 0 &&
      (change.uNewState & LVIS_FOCUSED) != 0;
   // LVN_ITEMCHANGED also arrives for selection and other state changes, and with item -1 for
   // changes to all rows. Only a row gaining focus is sent on.
   if (!focusGained || change.iItem < 0 || m_mainFrame == nullptr)
      return;

   DebugWindowNotification notification;
   notification.code = notifySelectedObject;
   // The row data set by UpdateObjects, the object's list position, goes out as param1.
   notification.param1 = static_cast<unsigned int>(change.lParam);
   m_mainFrame->SendNotification(notification, true, this);
}

LRESULT TileInfoForm::OnCommand(UINT id, UINT code, HWND control)
{
   // The Beam button's click is handled here; any other command goes to the dialog's default
   // handling.
   if (id == IDC_TILEINFO_BEAM && code == BN_CLICKED)
   {
      Beam();
      return 0;
   }
   return Toolkit::Dialog::OnCommand(id, code, control);
}

LRESULT TileInfoForm::OnNotify(NMHDR& header)
{
   if (header.hwndFrom == m_objects.GetHandle() && header.code == LVN_ITEMCHANGED)
      OnObjectChanged(*reinterpret_cast<const NMLISTVIEW*>(&header));
   // the lists answer their own label-edit questions
   return Toolkit::Dialog::OnNotify(header);
}
