#pragma once
// A boxed docking window: docked, it sits in a dock bar of the frame under a
// caption of its own with a close button; floating, it is a tool window with
// a system caption. Dragged by either caption it floats and follows the
// mouse; let go near an edge of the frame (the site shows where meanwhile)
// it docks there, elsewhere it stays floating, and Escape puts it back where
// it was. Both captions run the same captured drag: the floating one takes
// its caption press from the system move loop. A double click on the docked
// caption floats it, one on the floating caption docks it where it was last
// docked, the close button hides it. Whenever it leaves its bar (closed or
// floated) OnUndocked tells the derived class; the floating rectangle is
// empty when it was closed.

#include "DockLayout.hpp"
#include "Window.hpp"

#include <string>
#include <vector>

namespace Toolkit
{
   class DockSite;
   class DockBar;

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

      // true while the box follows the mouse
      bool IsDragging() const { return m_drag == Drag::moving; }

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
      LRESULT OnKeyDown(UINT key, LPARAM flags) override;
      LRESULT OnClose() override;
      LRESULT OnSetFocus(HWND previous) override;
      LRESULT OnKillFocus(HWND next) override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      friend class DockBar;
      friend class DockSite;

      enum class Drag
      {
         none,
         pending, // pressed on the caption, not yet moved far enough
         moving,  // floating under the mouse
      };

      // where the box was when the drag started, for Escape
      struct DragOrigin
      {
         bool docked = false;
         DockSide side = dockLeft;
         std::size_t index = 0;
         int thickness = 0;
         std::vector<int> shares;
         RECT floatingRect = {};
      };

      void PaintCaption(HDC dc);
      void SetFloatingStyle(bool floating);

      // the caption was pressed at a screen point
      void BeginDrag(POINT screenPoint);
      // the mouse is at a screen point with the button down
      void DragTo(POINT screenPoint);
      // puts the window under the mouse as it was grabbed
      void MoveTo(POINT screenPoint);
      // the button went up at a screen point: docks at the target, if any
      void EndDrag(POINT screenPoint);
      // back where the drag started
      void CancelDrag();
      // the drag is over either way: capture, hint and focus go back
      void StopDragging();

      DockSite* m_site = nullptr;
      DockBar* m_bar = nullptr;
      DockSide m_lastSide = dockLeft;
      int m_lastThickness = 200;
      RECT m_floatingRect = {};
      std::wstring m_caption;
      Drag m_drag = Drag::none;
      POINT m_dragStart = {};
      // the mouse's offset from the window's top left corner while moving
      POINT m_grab = {};
      DragOrigin m_origin;
      HWND m_focusBeforeDrag = nullptr;
   };
}
