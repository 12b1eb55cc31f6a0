#pragma once
// Runs the frame's messages in a test as gxscope_start's loop would: the
// frame's message filter first, idle time after, a quit request ignored.

#include "MainFrame.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <string_view>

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

// a key pressed and let go in the focused window as a person types it, with
// Ctrl and Shift held as asked, through the frame's loop
inline void PressFrameKey(MainFrame& frame, UINT key, bool control = false, bool shift = false)
{
   BYTE keys[256] = {};
   ::GetKeyboardState(keys);
   keys[VK_CONTROL] = control ? 0x80 : 0;
   keys[VK_SHIFT] = shift ? 0x80 : 0;
   ::SetKeyboardState(keys);
   ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
   ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000001);
   PumpFrame(frame);
   keys[VK_CONTROL] = 0;
   keys[VK_SHIFT] = 0;
   ::SetKeyboardState(keys);
}

// a text typed into the focused window as a person types it, character by
// character: the key that makes the character on this keyboard, with Shift
// held where it needs it ("+", capitals), pressed through the frame's loop
// and turned into the character there by TranslateMessage. A character no
// key makes fails the test: nobody could type it.
inline void TypeFrameText(MainFrame& frame, std::wstring_view text)
{
   for (wchar_t character : text)
   {
      const SHORT keyAndShift = ::VkKeyScanW(character);
      if (keyAndShift == -1)
      {
         ADD_FAILURE() << "no key types the character " << static_cast<unsigned int>(character);
         continue;
      }
      const UINT shiftState = HIBYTE(keyAndShift);
      PressFrameKey(frame, LOBYTE(keyAndShift), (shiftState & 2) != 0, (shiftState & 1) != 0);
   }
}
