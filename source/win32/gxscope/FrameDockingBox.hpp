#pragma once
// The box a docking window of the frame sits in: the toolkit's boxed docking
// window with the window's caption, holding the window's own window as its
// content. When the box leaves its dock bar the docking window reports it to
// the frame by its window id.

#include "DockingWindowBase.hpp"

#include "toolkit/DockingBox.hpp"

#include <functional>

class FrameDockingBox : public Toolkit::DockingBox
{
public:
   // content gives the docking window's own window (null before it exists)
   FrameDockingBox(DockingWindowBase& window, std::function<HWND()> content)
      : m_window(window)
      , m_content(std::move(content))
   {
   }

   DockingWindowBase& GetDockingWindow() { return m_window; }

protected:
   void OnUndocked() override { m_window.OnUndocked(); }

   void OnLayoutContent(const RECT& rect) override
   {
      HWND content = m_content();
      if (content != nullptr)
         ::MoveWindow(content, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
   }

   LRESULT OnSetFocus(HWND previous) override
   {
      // while dragged the box keeps the keyboard itself, for Escape
      HWND content = m_content();
      if (content != nullptr && !IsDragging())
         ::SetFocus(content);
      return Toolkit::DockingBox::OnSetFocus(previous);
   }

private:
   DockingWindowBase& m_window;
   std::function<HWND()> m_content;
};
