/*
 * Fills the game strings dialog from the debug client. OnInitDialog attaches the block chooser and
 * the string list and sets their resizing and columns; InitDebugWindow then stores the frame and
 * lists every block the host enumerates. Each chooser entry carries its block id as item data, so
 * a selection change reads that id back and ShowBlock refills the list. Every read from the host
 * happens while DebugClient::Lock is held.
 */
#include "GameStringsView.hpp"
#include "DebugClient.hpp"
#include "GameStringsText.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

#include <commctrl.h>

bool GameStringsView::OnInitDialog()
{
   m_strings.Attach(GetItem(IDC_GAMESTRINGS_LIST));
   m_blocks.Attach(GetItem(IDC_GAMESTRINGS_BLOCK));

   m_resize.Add(IDC_GAMESTRINGS_BLOCK, Toolkit::resizeSizeX);
   m_resize.Add(IDC_GAMESTRINGS_LIST, Toolkit::resizeSizeX | Toolkit::resizeSizeY);
   m_resize.Init(m_hWnd);

   m_strings.SetExtendedStyle(LVS_EX_FULLROWSELECT);
   m_strings.InsertColumn(0, L"Nr.", 65);
   RECT client = {};
   ::GetClientRect(m_strings.GetHandle(), &client);
   // The Text column gets the list's client width less a vertical scroll bar's width and 67
   // pixels, leaving room for the 65-pixel Nr. column.
   m_strings.InsertColumn(1, L"Text", client.right - ::GetSystemMetrics(SM_CXVSCROLL) - 67);
   return true;
}

void GameStringsView::InitDebugWindow(IMainFrame* mainFrame)
{
   // The base call must come first: it stores the frame that FillBlockChooser checks for null.
   DebugWindowBase::InitDebugWindow(mainFrame);
   FillBlockChooser();
}

void GameStringsView::FillBlockChooser()
{
   // Without a frame, or before OnInitDialog has attached the chooser, nothing is listed.
   if (m_mainFrame == nullptr || m_blocks.GetHandle() == nullptr)
      return;

   DebugClient& debugClient = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(debugClient);
      unsigned int blockId = 0;
      // a host that never stops answering gets cut off after c_maxBlocks
      for (unsigned int index = 0; index < c_maxBlocks && debugClient.EnumGameStringsBlock(index, blockId); ++index)
      {
         std::wstring partnerName;
         unsigned int partnerIndex = 0;
         // Conversation blocks get their partner's name from block 7, read under the same lock.
         if (GetConversationPartnerIndex(blockId, partnerIndex))
            partnerName = debugClient.GetGameString(c_partnerNameBlock, partnerIndex);
         int entry = m_blocks.AddString(FormatBlockCaption(blockId, partnerName));
         // The id goes with the entry, so OnCommand need not know the chooser's order.
         m_blocks.SetItemData(entry, static_cast<LPARAM>(blockId));
      }
   }

   m_blocks.SetCurSel(0);
   // Lists block 1, the "Basic Game Strings," block of the name table.
   ShowBlock(1);
}

void GameStringsView::ShowBlock(unsigned int blockId)
{
   if (m_mainFrame == nullptr || m_strings.GetHandle() == nullptr)
      return;

   DebugClient& debugClient = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(debugClient);
      // Drawing stays off while the old rows go and the new ones are added; the list is repainted
      // once, after the lock is released.
      m_strings.SetRedraw(false);
      m_strings.DeleteAllItems();

      unsigned int count = debugClient.GetStringsBlockSize(blockId);
      for (unsigned int index = 0; index < count; ++index)
      {
         // Rows are inserted at their index, so row n shows string n of the block.
         int row = m_strings.InsertItem(static_cast<int>(index), FormatStringNumber(index));
         if (row < 0)
            break; // the list is full
         m_strings.SetItemText(row, 1, EscapeLineFeeds(debugClient.GetGameString(blockId, index)));
      }

      m_strings.SetRedraw(true);
   }
   ::InvalidateRect(m_strings.GetHandle(), nullptr, TRUE);
}

LRESULT GameStringsView::OnCommand(UINT id, UINT code, HWND control)
{
   if (id == IDC_GAMESTRINGS_BLOCK && code == CBN_SELCHANGE)
   {
      int selected = m_blocks.GetCurSel();
      // GetCurSel gives -1 when no entry is selected.
      if (selected >= 0)
         ShowBlock(static_cast<unsigned int>(m_blocks.GetItemData(selected)));
      return 0;
   }
   return Toolkit::Dialog::OnCommand(id, code, control);
}
