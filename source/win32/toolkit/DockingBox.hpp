#pragma once
// A boxed docking window: docked, it sits in a dock bar of the frame under a
// caption of its own with a close button; floating, it is a tool window with
// a system caption. A drag or a double click on its caption floats it, a
// double click on the floating caption docks it again, the close button
// hides it. Whenever it leaves its bar (closed or floated) OnUndocked tells
// the derived class; the floating rectangle is empty when it was closed.

#include "DockLayout.hpp"
#include "Window.hpp"

#include <string>

namespace Toolkit
{
   class DockSite;
   class DockBar;

   const int c_dockCaptionHeight = 20;

   class DockingBox : public Window
   {
   public:
      DockingBox() = default;
      ~DockingBox() override;

      // creates the box hidden as a child of the frame
      HWND CreateBox(HWND frame, const RECT& rect, const std::wstring& caption);

      bool IsDocked() const { return m_bar != nullptr; }
      DockBar* GetBar() const { return m_bar; }
      // screen rectangle while floating; empty when never floated or closed
      const RECT& GetFloatingRect() const { return m_floatingRect; }
      const std::wstring& GetBoxCaption() const { return m_caption; }

      // leaves the bar and floats at a screen rectangle
      void Float(const RECT& screenRect);
      // hides the box and leaves the bar; the floating rectangle becomes empty
      void Close();
      // back into the bar it was last docked in
      void DockAgain();

      // client rectangle of the content (under the caption while docked)
      RECT GetContentRect() const;
      // the close button in client coordinates; empty while floating
      RECT GetCloseButtonRect() const;

   protected:
      // the box has left its bar (closed or floated)
      virtual void OnUndocked() {}
      // the content area changed: place the content window there
      virtual void OnLayoutContent(const RECT& content) { (void)content; }

      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnPaint() override;
      LRESULT OnLButtonDown(POINT point, UINT keys) override;
      LRESULT OnMouseMove(POINT point, UINT keys) override;
      LRESULT OnLButtonUp(POINT point, UINT keys) override;
      LRESULT OnLButtonDoubleClick(POINT point, UINT keys) override;
      LRESULT OnClose() override;
      LRESULT OnSetFocus(HWND previous) override;
      LRESULT OnKillFocus(HWND next) override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      friend class DockBar;
      friend class DockSite;

      void PaintCaption(HDC dc);
      void SetFloatingStyle(bool floating);

      DockSite* m_site = nullptr;
      DockBar* m_bar = nullptr;
      DockSide m_lastSide = dockLeft;
      int m_lastThickness = 200;
      RECT m_floatingRect = {};
      std::wstring m_caption;
      bool m_dragPending = false;
      POINT m_dragStart = {};
   };
}
