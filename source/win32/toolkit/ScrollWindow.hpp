#pragma once
// A window over content larger than itself: it keeps the content's total
// size, page and line steps and the scroll offset, drives both scroll bars,
// the wheel and the scroll keys, and paints through DoPaint with the device
// context's origin moved by the offset, so that the content draws in its own
// coordinates.

#include "ScrollGeometry.hpp"
#include "Window.hpp"

namespace Toolkit
{
   class ScrollWindow : public Window
   {
   public:
      // sets the sizes, moves back to the top-left corner and repaints
      void SetScrollSizes(SIZE total, SIZE page, SIZE line);

      POINT GetScrollOffset() const { return m_offset; }
      SIZE GetTotalSize() const { return m_total; }
      // moves the content so that offset lies at the top-left corner (clamped)
      void ScrollTo(POINT offset);

   protected:
      // paints the content: dc has its origin at the content's top-left
      // corner; visible is the visible part in content coordinates
      virtual void DoPaint(HDC dc, const RECT& visible) = 0;

      // derived windows pass what they do not handle here
      LRESULT OnCreate(const CREATESTRUCTW& create) override;
      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnMouseWheel(int delta, UINT keys, POINT screenPoint) override;
      LRESULT OnKeyDown(UINT key, LPARAM flags) override;
      LRESULT OnEraseBackground(HDC dc) override;
      LRESULT OnPaint() override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      void UpdateScrollBars();
      void OnScroll(int bar, WORD request, int thumbRequest);
      // DoPaint for a part of the client area, in client coordinates
      void PaintClientPart(HDC dc, const RECT& clientPart);
      ScrollAxis GetAxis(int bar) const;
      void SetPosition(int bar, int position);

      SIZE m_total = {};
      SIZE m_page = {};
      SIZE m_line = {};
      POINT m_offset = {};
      // wheel rotation not yet turned into lines
      int m_wheelRest = 0;
   };
}
