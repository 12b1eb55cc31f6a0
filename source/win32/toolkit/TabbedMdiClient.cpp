/*
 * Keeps a tab strip in step with an MDI client's children. Two attached watchers drive it:
 * ClientWatch sees each MDI message that may change the children and calls RequestSync, which
 * keeps at most one c_syncMessage pending until Sync runs; TabControlWatch paints close crosses
 * over the tab control and turns clicks on them, and middle clicks, into CloseTab. Sync rebuilds
 * the tab items only when children, texts or tool tips differ from the cached m_children, m_texts
 * and m_titles, then selects the active child's tab and has the frame lay out again when the strip
 * appears or disappears. After a Sync, tab i stands for m_children[i].
 */
#include "TabbedMdiClient.hpp"
#include "AppModule.hpp"
#include "Controls.hpp"
#include "Gdi.hpp"
#include "PixelRectConversion.hpp"
#include "TabGeometry.hpp"

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_className = L"ToolkitMdiTabs";
      const int c_tabHeight = 24;
      // posted to the strip: sync once the client has finished its message
      const UINT c_syncMessage = WM_APP + 0x3F0;
   }

   HWND TabbedMdiClient::Create(HWND frame, HWND mdiClient)
   {
      // Registration is skipped when the class exists; COLOR_BTNFACE + 1 is the system colour
      // brush convention.
      if (!RegisterWindowClass(c_className, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
         return nullptr;
      CreateArgs args;
      args.parent = frame;
      args.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      // A first size only: OnSize stretches the tab control over whatever size the frame later
      // gives the strip.
      args.rect = { 0, 0, 100, c_tabHeight };
      if (Window::Create(c_className, args) == nullptr)
         return nullptr;

      // TCS_FOCUSNEVER leaves the keyboard focus with the documents; TCS_TOOLTIPS makes the
      // control ask for tips through TTN_GETDISPINFOW, answered in OnNotify.
      m_tabs = ::CreateWindowExW(0, WC_TABCONTROLW, nullptr,
         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_TOOLTIPS | TCS_FOCUSNEVER | TCS_SINGLELINE, 0, 0, 100, c_tabHeight,
         m_hWnd, nullptr, Module().GetInstance(), nullptr);
      ::SendMessageW(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
      // the padding right of each text holds the tab's close button
      ::SendMessageW(m_tabs, TCM_SETPADDING, 0, MAKELPARAM(c_tabSidePadding, 3));
      // Borrowed: the watcher hooks the control's messages but does not destroy it; it goes with
      // the strip as its child.
      m_tabsWatch.Attach(m_tabs, Window::Ownership::borrowed);

      m_mdiClient = mdiClient;
      // Borrowed as well, so the client's messages reach ClientWatch while the client stays the
      // frame's.
      m_clientWatch.Attach(mdiClient, Window::Ownership::borrowed);
      return m_hWnd;
   }

   int TabbedMdiClient::GetHeight() const
   {
      // The frame reads this to reserve the strip's room, so with no child the strip takes no
      // space.
      return m_children.empty() ? 0 : c_tabHeight;
   }

   int TabbedMdiClient::GetSelectedTab() const
   {
      // TCM_GETCURSEL yields -1 while no tab is selected.
      return static_cast<int>(::SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0));
   }

   std::wstring TabbedMdiClient::GetTabText(int tab) const
   {
      // A text longer than 255 characters comes back cut to the buffer, which keeps the
      // terminator.
      wchar_t text[256] = {};
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 256;
      if (!::SendMessageW(m_tabs, TCM_GETITEMW, tab, reinterpret_cast<LPARAM>(&item)))
         return std::wstring();
      return text;
   }

   std::wstring TabbedMdiClient::GetTabToolTip(int tab) const
   {
      // Answers from the cache Sync fills, so a tab index past the cached titles gives an empty
      // tip.
      return tab >= 0 && static_cast<std::size_t>(tab) < m_titles.size() ? m_titles[static_cast<std::size_t>(tab)]
                                                                        : std::wstring();
   }

   void TabbedMdiClient::ActivateTab(int tab)
   {
      if (tab < 0 || static_cast<std::size_t>(tab) >= m_children.size())
         return;
      ::SendMessageW(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_children[static_cast<std::size_t>(tab)]), 0);
      // Synced at once rather than by the posted sync, so the selected tab follows before the next
      // message.
      Sync();
   }

   void TabbedMdiClient::CloseTab(int tab)
   {
      // Out-of-range indices, including -1 from TabAt, do nothing.
      if (tab < 0 || static_cast<std::size_t>(tab) >= m_children.size())
         return;
      // posted: the child may ask its question and go once the click is over
      ::PostMessageW(m_children[static_cast<std::size_t>(tab)], WM_SYSCOMMAND, SC_CLOSE, 0);
   }

   RECT TabbedMdiClient::GetTabCloseRect(int tab) const
   {
      RECT item = {};
      // TCM_GETITEMRECT fails for a tab past the control's count, giving an empty rectangle.
      if (tab < 0 || !::SendMessageW(m_tabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&item)))
         return RECT{};
      return ToRect(GetTabCloseBox(ToPixelRect(item)));
   }

   int TabbedMdiClient::TabAt(POINT point) const
   {
      TCHITTESTINFO hit = {};
      hit.pt = point;
      // TCM_HITTEST gives -1 off the tabs; the check against m_children also drops any item the
      // cache does not know.
      const int tab = static_cast<int>(::SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      return tab >= 0 && static_cast<std::size_t>(tab) < m_children.size() ? tab : -1;
   }

   bool TabbedMdiClient::PreTranslateMessage(const MSG& msg)
   {
      // GetKeyState is negative while a key is down, so >= 0 means Ctrl is up; false lets every
      // other message go on to translation.
      if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || ::GetKeyState(VK_CONTROL) >= 0 || m_children.empty())
         return false;
      const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
      // With 3 tabs and tab 2 selected, Ctrl+Tab goes to 0 and Ctrl+Shift+Tab to 1; with none
      // selected, to 0 or 2.
      ActivateTab(GetNextTab(GetSelectedTab(), static_cast<int>(m_children.size()), backwards));
      return true;
   }

   void TabbedMdiClient::Sync()
   {
      // Cleared first, so a message arriving during this sync may post another.
      m_syncPosted = false;
      // ClientWatch's final message sets m_mdiClient to null once the client is gone.
      if (m_mdiClient == nullptr || !::IsWindow(m_mdiClient))
         return;

      // children in creation order: the known ones keep their places
      std::vector<HWND> present;
      for (HWND child = ::GetWindow(m_mdiClient, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
      {
         // minimised children's icon titles have an owner; they are no documents
         if (::GetWindow(child, GW_OWNER) == nullptr)
            present.push_back(child);
      }
      // Known children keep their order and vanished ones drop out.
      std::vector<HWND> children;
      for (HWND child : m_children)
      {
         if (std::find(present.begin(), present.end(), child) != present.end())
            children.push_back(child);
      }
      // GW_CHILD lists the newest first
      for (auto child = present.rbegin(); child != present.rend(); ++child)
      {
         // New ones are appended oldest first: with m_children [A, B] and present [D, C, A] (B
         // gone, C then D created) the result is [A, C, D].
         if (std::find(children.begin(), children.end(), *child) == children.end())
            children.push_back(*child);
      }

      std::vector<std::wstring> texts;
      std::vector<std::wstring> titles;
      for (HWND child : children)
      {
         std::wstring text;
         std::wstring toolTip;
         // A zero answer means the child does not name its tab, so its window title serves as both
         // text and tip.
         if (::SendMessageW(child, c_tabTextQueryMessage, reinterpret_cast<WPARAM>(&text),
                reinterpret_cast<LPARAM>(&toolTip)) == 0)
         {
            text = GetWindowString(child);
            toolTip = text;
         }
         texts.push_back(text);
         titles.push_back(toolTip);
      }

      // Whether the strip had tabs before, to notice below when it appears or disappears.
      bool wasShown = !m_children.empty();
      // Items are rebuilt only on a difference, so an unchanged sync costs no tab-control changes.
      if (children != m_children || texts != m_texts || titles != m_titles)
      {
         ::SendMessageW(m_tabs, TCM_DELETEALLITEMS, 0, 0);
         for (std::size_t index = 0; index < children.size(); ++index)
         {
            TCITEMW item = {};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            // TCM_INSERTITEMW only reads the text; the const_cast just fits the TCITEMW field.
            item.pszText = const_cast<wchar_t*>(texts[index].c_str());
            // Each item also carries its child's handle.
            item.lParam = reinterpret_cast<LPARAM>(children[index]);
            ::SendMessageW(m_tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
         }
         m_children = children;
         m_texts = texts;
         m_titles = titles;
      }

      BOOL maximized = FALSE;
      // WM_MDIGETACTIVE writes the active child's maximised state into the BOOL that lParam points
      // at.
      HWND active = reinterpret_cast<HWND>(::SendMessageW(m_mdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
      m_maximized = active != nullptr && maximized != FALSE;
      auto found = std::find(m_children.begin(), m_children.end(), active);
      // -1 when no child is active or the active one has no tab; TCM_SETCURSEL with -1 clears the
      // selection.
      int selected = found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
      if (GetSelectedTab() != selected)
         ::SendMessageW(m_tabs, TCM_SETCURSEL, selected, 0);

      // the frame gives the strip room only while there are tabs
      if (wasShown != !m_children.empty())
      {
         // The frame is the strip's parent; a WM_SIZE at its present client size lets its size
         // handling run again with the new GetHeight.
         HWND frame = ::GetParent(m_hWnd);
         RECT client = {};
         ::GetClientRect(frame, &client);
         ::SendMessageW(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
      }
   }

   // The tab control fills the strip.
   LRESULT TabbedMdiClient::OnSize(UINT, int width, int height)
   {
      ::MoveWindow(m_tabs, 0, 0, width, height, TRUE);
      return 0;
   }

   LRESULT TabbedMdiClient::OnNotify(NMHDR& header)
   {
      // A tab chosen by the user activates its child, so the MDI client follows the strip.
      if (header.hwndFrom == m_tabs && header.code == TCN_SELCHANGE)
      {
         ActivateTab(GetSelectedTab());
         return 0;
      }
      // NM_RCLICK carries no point, so the cursor position is read and made client-relative for
      // the hit test.
      if (header.hwndFrom == m_tabs && header.code == NM_RCLICK)
      {
         TCHITTESTINFO hit = {};
         ::GetCursorPos(&hit.pt);
         // TrackPopupMenu takes screen coordinates, so the unconverted point is kept.
         POINT screen = hit.pt;
         ::ScreenToClient(m_tabs, &hit.pt);
         int tab = static_cast<int>(::SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
         if (tab >= 0 && static_cast<std::size_t>(tab) < m_children.size())
         {
            HWND child = m_children[static_cast<std::size_t>(tab)];
            HMENU menu = ::GetSystemMenu(child, FALSE);
            // TPM_RETURNCMD returns the chosen command instead of posting it; 0 when the menu is
            // dismissed.
            UINT command = menu == nullptr ? 0 : static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD, screen.x,
               screen.y, 0, m_hWnd, nullptr));
            if (command != 0)
               ::SendMessageW(child, WM_SYSCOMMAND, command, 0);
         }
         // A nonzero return tells the tab control the right click was handled.
         return 1;
      }
      // No hwndFrom check: this comes from the tab control's tooltip window, not from m_tabs.
      if (header.code == TTN_GETDISPINFOW)
      {
         auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
         // Kept in a member so the pointer handed to the tooltip stays valid after this returns.
         m_tipText = GetTabToolTip(static_cast<int>(info.hdr.idFrom));
         info.lpszText = m_tipText.data();
         return 0;
      }
      return Window::OnNotify(header);
   }

   LRESULT TabbedMdiClient::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // Only the posted sync is handled here.
      if (message != c_syncMessage)
         return Window::OnMessage(message, wParam, lParam);
      Sync();
      return 0;
   }

   void TabbedMdiClient::RequestSync()
   {
      // At most one sync stays pending, and none is posted while the strip has no window.
      if (!m_syncPosted && IsWindow())
      {
         m_syncPosted = true;
         ::PostMessageW(m_hWnd, c_syncMessage, 0, 0);
      }
   }

   LRESULT TabbedMdiClient::ClientWatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // The client handles the message first; the sync is only posted, so it runs once the client
      // has finished, for instance after a destroyed child is gone.
      LRESULT result = Window::OnMessage(message, wParam, lParam);
      switch (message)
      {
      case WM_MDICREATE:
      case WM_MDIDESTROY:
      case WM_MDIACTIVATE:
      case WM_MDIMAXIMIZE:
      case WM_MDIRESTORE:
      case WM_MDINEXT:
      case WM_MDITILE:
      case WM_MDICASCADE:
      case WM_PARENTNOTIFY:
      case WM_CHILDACTIVATE:
      // Sent by a child whose tab text changed.
      case c_tabTextChangedMessage:
         m_tabs.RequestSync();
         break;
      default:
         break;
      }
      return result;
   }

   LRESULT TabbedMdiClient::TabControlWatch::OnPaint()
   {
      // Default paints the tabs first and the crosses are drawn over them.
      const LRESULT result = Default();
      const ClientDC dc(m_hWnd);
      ::SetDCPenColor(dc.Get(), ::GetSysColor(COLOR_BTNTEXT));
      // DC_PEN takes the colour set with SetDCPenColor, so no pen needs creating or freeing.
      const SelectedObject pen(dc.Get(), ::GetStockObject(DC_PEN));
      // Each stroke is drawn twice, one pixel apart; LineTo leaves out its end point, so for a box
      // 10 to 18 wide the first stroke runs from x 10 to 17.
      for (std::size_t tab = 0; tab < m_tabs.m_children.size(); ++tab)
      {
         const RECT box = m_tabs.GetTabCloseRect(static_cast<int>(tab));
         // Tabs too small for a close box get no cross.
         if (::IsRectEmpty(&box))
            continue;
         // a cross, two pixels wide
         for (int shift = 0; shift < 2; ++shift)
         {
            ::MoveToEx(dc.Get(), box.left + shift, box.top, nullptr);
            ::LineTo(dc.Get(), box.right - 1 + shift, box.bottom);
            ::MoveToEx(dc.Get(), box.right - 2 + shift, box.top, nullptr);
            ::LineTo(dc.Get(), box.left - 1 + shift, box.bottom);
         }
      }
      return result;
   }

   LRESULT TabbedMdiClient::TabControlWatch::OnLButtonDown(POINT point, UINT)
   {
      // For no tab, TabAt gives -1 and GetTabCloseRect(-1) an empty box, so PtInRect fails and the
      // click goes on.
      const int tab = m_tabs.TabAt(point);
      const RECT box = m_tabs.GetTabCloseRect(tab);
      // Outside a close box the control handles the click and selects the tab as usual.
      if (tab < 0 || !::PtInRect(&box, point))
         return Default();
      m_tabs.CloseTab(tab);
      // A close-box click skips Default, so the tab is not selected as well.
      return 0;
   }

   LRESULT TabbedMdiClient::TabControlWatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
   {
      // Only middle-button releases are taken here.
      if (message != WM_MBUTTONUP)
         return Window::OnMessage(message, wParam, lParam);
      const POINT point = { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
      // CloseTab ignores -1, so a middle click off the tabs does nothing.
      m_tabs.CloseTab(m_tabs.TabAt(point));
      return 0;
   }

   void TabbedMdiClient::ClientWatch::OnFinalMessage()
   {
      // The client is gone: Sync returns early from now on instead of using a dead handle.
      m_tabs.m_mdiClient = nullptr;
   }
}
