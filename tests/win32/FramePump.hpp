#pragma once
// Runs the frame's messages in a test as gxscope_start's loop would: the
// frame's message filter first, idle time after, a quit request ignored.

#include "MainFrame.hpp"

#include <windows.h>

// with milliseconds > 0, keeps pumping for that long
inline void PumpFrame(MainFrame& frame, DWORD milliseconds = 0)
{
   DWORD end = ::GetTickCount() + milliseconds;
   do
   {
      MSG msg = {};
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {
         if (msg.message == WM_QUIT)
            continue;
         if (!frame.PreTranslateMessage(msg))
         {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
         }
      }
      frame.OnIdle(0);
      if (milliseconds > 0)
         ::Sleep(10);
   } while (milliseconds > 0 && static_cast<LONG>(end - ::GetTickCount()) > 0);
}
