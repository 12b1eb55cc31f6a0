#pragma once
// The docking window with the player's position and attributes in a
// property list. It is the list's storage: values are formatted from its
// cache, and what the user enters goes to the game at once.

#include "DebugClient.hpp"
#include "DockingWindowBase.hpp"
#include "PlayerInfoTable.hpp"
#include "PropertyListCtrl.hpp"
#include "toolkit/SingleChildWindow.hpp"

#include <optional>

class PlayerInfoWindow : public Toolkit::SingleChildWindow,
                         public DockingWindowBase,
                         public PropertyList::IPropertyStorage
{
public:
   PlayerInfoWindow();

   // the window as a child of the docking kit's box (or any parent)
   HWND Create(HWND parent, const RECT& rect);

   // DebugWindowBase
   void ReceiveNotification(DebugWindowNotification& notification) override;

   // PropertyList::IPropertyStorage; each takes the host lock
   void GetProperty(int id, std::wstring& text) override;
   void SetProperty(int id, const std::wstring& text) override;
   bool VerifyProperty(int id, const std::wstring& text) override;

   PropertyListCtrl& GetList() { return m_list; }
   bool IsPaused() const { return m_paused; }

   static const wchar_t c_className[];

protected:
   HWND GetFillingChild() const override { return m_list.GetHandle(); }
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   LRESULT OnNotify(NMHDR& header) override;

private:
   void RefreshValues();
   // the host's lock while there is a frame to reach it through
   std::optional<DebugClient::Lock> LockHost();

   // before the list, so that the list's window goes first
   PlayerInfoValues m_values;
   bool m_paused = false;
   PropertyListCtrl m_list;
};
