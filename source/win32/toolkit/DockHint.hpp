#pragma once
// What a drag shows where a docking box would land: a half-transparent
// highlighted rectangle over the frame. It is owned by the frame, never
// becomes active and lets the mouse through to what lies under it.

#include "Window.hpp"

namespace Toolkit
{
   class DockHint : public Window
   {
   public:
      // creates the hint hidden, owned by the frame
      bool CreateHint(HWND frame);
      // shows the hint at a screen rectangle, above the frame's other windows
      void ShowAt(const RECT& screenRect);
      void Hide();

   protected:
      LRESULT OnPaint() override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
   };
}
