/*
 * Runs a docking window whose single child is a report list view of the hotspot table, one row per
 * entry, in table order. The rows are never reordered, so a double click on row n teleports the
 * player to g_hotspots[n]. The teleport goes through the debug client's player interface while the
 * client's lock is held.
 */
#include "HotspotListWindow.hpp"
#include "DebugClient.hpp"
#include "IMainFrame.hpp"

#include "toolkit/AppModule.hpp"

#include <commctrl.h>

const wchar_t HotspotListWindow::c_className[] = L"GxHotspotListWindow";

HotspotListWindow::HotspotListWindow()
   : DockingWindowBase(idHotspotListWindow)
{
}

HWND HotspotListWindow::Create(HWND parent, const RECT& rect)
{
   std::wstring caption;
   GetCaption(caption);
   // COLOR_WINDOW + 1 follows the system color brush convention for the class background.
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), parent, rect, caption);
}

LRESULT HotspotListWindow::OnCreate(const CREATESTRUCTW&)
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   m_list.Attach(::CreateWindowExW(0, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, 0, client.right, client.bottom,
      m_hWnd, nullptr, Toolkit::Module().GetInstance(), nullptr));
   // If the list cannot be made, the window still exists, only empty.
   if (m_list.GetHandle() == nullptr)
      return 0;

   m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
   m_list.InsertColumn(0, L"Hotspot", 300);
   m_list.InsertColumn(1, L"Location", 150);
   // The loop stops at the entry with a null name, and each row index equals its table index.
   for (unsigned int index = 0; g_hotspots[index].name != nullptr; ++index)
   {
      int row = m_list.InsertItem(static_cast<int>(index), g_hotspots[index].name);
      m_list.SetItemText(row, 1, FormatHotspotLocation(g_hotspots[index]));
   }
   return 0;
}

void HotspotListWindow::OnDoubleClick(int row)
{
   // The row is checked against the table because NM_DBLCLK reports -1 when no item was hit.
   if (row < 0 || static_cast<unsigned int>(row) >= GetHotspotCount() || m_mainFrame == nullptr)
      return;

   const Hotspot& hotspot = g_hotspots[row];
   DebugClient& debugClient = m_mainFrame->GetDebugClient();
   DebugClient::Lock lock(debugClient);
   // The level is passed as stored, 0-based.
   debugClient.GetPlayerInterface().Teleport(hotspot.level, hotspot.x, hotspot.y);
}

LRESULT HotspotListWindow::OnNotify(NMHDR& header)
{
   if (header.hwndFrom == m_list.GetHandle() && header.code == NM_DBLCLK)
   {
      OnDoubleClick(reinterpret_cast<const NMITEMACTIVATE*>(&header)->iItem);
      return 0;
   }
   return SingleChildWindow::OnNotify(header);
}
