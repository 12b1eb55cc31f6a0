#pragma once
// Tabs for the children of an MDI client: a strip above the client with one
// tab per child (its title as text and tool tip, unless the child answers
// c_tabTextQueryMessage), in the order the children
// were created. A click on a tab activates its child; a click on the tab's
// close button or a middle click closes it (as the child's own close does, so
// a modified document asks first); a right click shows the child's system
// menu; Ctrl+Tab and Ctrl+Shift+Tab step through the tabs. The strip follows the client by watching its MDI
// messages and by Sync from the frame's idle time; it also tracks whether the
// active child is maximised.

#include "Window.hpp"

#include <string>
#include <vector>

namespace Toolkit
{
   // a child may name its tab itself: asked with wParam and lParam pointing
   // at std::wstring text and tool tip, it fills them and returns nonzero
   const UINT c_tabTextQueryMessage = WM_APP + 41;
   // sent to the MDI client by a child whose tab text changed
   const UINT c_tabTextChangedMessage = WM_APP + 40;

   class TabbedMdiClient : public Window
   {
   public:
      TabbedMdiClient() = default;

      // creates the tab strip as a child of the frame and watches the client
      HWND Create(HWND frame, HWND mdiClient);

      // brings the tabs up to date with the client's children
      void Sync();

      // height the frame gives the strip; 0 while there is no child
      int GetHeight() const;

      const std::vector<HWND>& GetChildren() const { return m_children; }
      int GetSelectedTab() const;
      std::wstring GetTabText(int tab) const;
      std::wstring GetTabToolTip(int tab) const;
      bool IsActiveMaximized() const { return m_maximized; }
      HWND GetTabControl() const { return m_tabs; }

      // activates the child of a tab
      void ActivateTab(int tab);
      // asks the child of a tab to close, as its own close command does
      void CloseTab(int tab);
      // the close button of a tab in the tab control's client coordinates;
      // empty for no such tab
      RECT GetTabCloseRect(int tab) const;

      // the frame's loop offers each message: Ctrl+Tab and Ctrl+Shift+Tab
      // activate the next and the previous tab; true when msg was one
      bool PreTranslateMessage(const MSG& msg);

   protected:
      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnNotify(NMHDR& header) override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      // the MDI client, attached: after each message that may change its
      // children it asks the strip for one sync
      class ClientWatch : public Window
      {
      public:
         explicit ClientWatch(TabbedMdiClient& tabs) : m_tabs(tabs) {}

      protected:
         LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
         void OnFinalMessage() override;

      private:
         TabbedMdiClient& m_tabs;
      };

      // the tab control, attached: paints the close buttons over its tabs
      // and takes the clicks on them and the middle clicks
      class TabControlWatch : public Window
      {
      public:
         explicit TabControlWatch(TabbedMdiClient& tabs) : m_tabs(tabs) {}

      protected:
         LRESULT OnPaint() override;
         LRESULT OnLButtonDown(POINT point, UINT keys) override;
         LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

      private:
         TabbedMdiClient& m_tabs;
      };

      void RequestSync();
      // the tab under a point of the tab control's client area, or -1
      int TabAt(POINT point) const;

      HWND m_mdiClient = nullptr;
      // after the strip's own members: it goes first and lets go of the client
      ClientWatch m_clientWatch{ *this };
      HWND m_tabs = nullptr;
      TabControlWatch m_tabsWatch{ *this };
      std::vector<HWND> m_children;
      std::vector<std::wstring> m_texts;
      std::vector<std::wstring> m_titles;
      bool m_maximized = false;
      bool m_syncPosted = false;
      std::wstring m_tipText;
   };
}
