/*
 * Hosts a property list filled from the player info tables and serves as the list's storage. On
 * notifyUpdateData, RefreshValues reads the position and all attributes under the host lock into
 * the PlayerInfoValues cache, then has the list update its rows. The list then pulls texts through
 * GetProperty, and each call takes the lock again through LockHost. Entered values pass
 * VerifyProperty, then SetProperty, which sends them to the host. Pause and resume switch the list
 * to read-only and back, recolouring its background.
 */
#include "PlayerInfoWindow.hpp"
#include "DebugClient.hpp"
#include "IMainFrame.hpp"

const wchar_t PlayerInfoWindow::c_className[] = L"GxPlayerInfoWindow";

PlayerInfoWindow::PlayerInfoWindow()
   : DockingWindowBase(idPlayerInfoWindow)
{
}

HWND PlayerInfoWindow::Create(HWND parent, const RECT& rect)
{
   std::wstring caption;
   GetCaption(caption);
   return CreateAsChild(c_className, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), parent, rect, caption);
}

LRESULT PlayerInfoWindow::OnCreate(const CREATESTRUCTW&)
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);
   m_list.Create(m_hWnd, client);

   // Both loops stop at the id -1 entry that closes each table.
   for (const auto* group = g_playerInfoGroups; group->id != -1; ++group)
      m_list.AddGroup(group->id, *group);
   for (const auto* item = g_playerInfoItems; item->id != -1; ++item)
      m_list.AddItem(item->id, *item);

   // The storage is set before Init, which may already ask for values.
   m_list.SetStorage(this);
   m_list.Init();
   return 0;
}

std::optional<DebugClient::Lock> PlayerInfoWindow::LockHost()
{
   if (m_mainFrame == nullptr)
      return std::nullopt;
   return std::optional<DebugClient::Lock>(std::in_place, m_mainFrame->GetDebugClient());
}

void PlayerInfoWindow::RefreshValues()
{
   if (m_mainFrame == nullptr)
      return;

   DebugClient& client = m_mainFrame->GetDebugClient();
   {
      DebugClient::Lock lock(client);
      DebugClientPlayerInterface player = client.GetPlayerInterface();
      for (unsigned int index = 0; index < c_playerInfoPosCount; ++index)
         m_values.SetPosition(index, player.GetPosInfo(index));
      for (unsigned int attribute = 0; attribute < c_playerInfoAttrCount; ++attribute)
         m_values.SetAttribute(attribute, player.GetAttribute(attribute));
   }

   // The lock is released first: the row update asks GetProperty for texts, and GetProperty takes
   // the lock again. UpdateWindow then paints at once.
   m_list.UpdateRows();
   ::UpdateWindow(m_list.GetHandle());
}

void PlayerInfoWindow::ReceiveNotification(DebugWindowNotification& notification)
{
   switch (notification.code)
   {
   case notifyGamePaused:
      // While paused the list is read-only and drawn on magenta; resuming turns editing back on
      // and restores white.
      m_paused = true;
      m_list.SetReadOnly(true);
      ::SendMessageW(m_list.GetHandle(), LVM_SETBKCOLOR, 0, RGB(255, 0, 255));
      ::InvalidateRect(m_list.GetHandle(), nullptr, TRUE);
      break;

   case notifyGameResumed:
      m_paused = false;
      m_list.SetReadOnly(false);
      ::SendMessageW(m_list.GetHandle(), LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
      ::InvalidateRect(m_list.GetHandle(), nullptr, TRUE);
      break;

   case notifyUpdateData:
      RefreshValues();
      break;

   default:
      break;
   }
}

void PlayerInfoWindow::GetProperty(int id, std::wstring& text)
{
   auto lock = LockHost();
   text = m_values.Format(id);
}

void PlayerInfoWindow::SetProperty(int id, const std::wstring& text)
{
   auto lock = LockHost();
   PlayerInfoWrite write{};
   // The attribute cache changes inside Store even when no frame exists to send the value to.
   if (m_values.Store(id, text, write) && m_mainFrame != nullptr)
   {
      DebugClientPlayerInterface player = m_mainFrame->GetDebugClient().GetPlayerInterface();
      if (write.isPosition)
         player.SetPosInfo(write.index, write.posValue);
      else
         player.SetAttribute(write.index, write.attrValue);
   }
}

bool PlayerInfoWindow::VerifyProperty(int id, const std::wstring& text)
{
   auto lock = LockHost();
   return PlayerInfoValues::Verify(id, text);
}

LRESULT PlayerInfoWindow::OnNotify(NMHDR& header)
{
   // the list answers its own notifications: edits of values allowed,
   // every end of an edit accepted. Its own are handed to it directly:
   // a paint sends some hundred of them (custom draw, display texts),
   // and a reflected message costs each a lookup in the window server
   // under Wine
   if (header.hwndFrom != nullptr && header.hwndFrom == m_list.GetHandle())
      return m_list.AnswerNotification(&header);
   return SingleChildWindow::OnNotify(header);
}
