#pragma once
// Runs the frame's messages in a test as gxscope_start's loop would: the
// frame's message filter first, idle time after, a quit request ignored.

#include "MainFrame.hpp"
#include "WindowDriver.hpp"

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
   PressFocusedKey(key, control, shift, [&] { PumpFrame(frame); });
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

// what the left mouse button does at a point
enum class FrameMouse
{
   move,        // moves with the button held
   press,
   release,
   doubleClick, // the second press of a double click
};

// the left button as a person's mouse gives it at a screen point, through the
// frame's loop, the cursor put there too: to the window that has the capture, else to the window under
// the point, over its caption or frame as the non-client message with the
// code its hit test answers. A second press counts as a double click only for
// a class that asks for them. Returns the window the message went to.
inline HWND MouseFrame(MainFrame& frame, FrameMouse action, POINT screenPoint)
{
   // the cursor goes along: windows moved under it report where it is
   ::SetCursorPos(screenPoint.x, screenPoint.y);
   HWND target = ::GetCapture();
   bool client = true;
   WPARAM hitTest = HTCLIENT;
   if (target == nullptr)
   {
      target = ::WindowFromPoint(screenPoint);
      hitTest = static_cast<WPARAM>(
         ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y)));
      client = hitTest == HTCLIENT;
   }
   if (action == FrameMouse::doubleClick && (::GetClassLongPtrW(target, GCL_STYLE) & CS_DBLCLKS) == 0)
      action = FrameMouse::press;
   const UINT clientMessages[] = { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK };
   const UINT frameMessages[] = { WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK };
   const int index = static_cast<int>(action);
   if (client)
   {
      POINT point = screenPoint;
      ::ScreenToClient(target, &point);
      const WPARAM keys = action == FrameMouse::release ? 0 : MK_LBUTTON;
      ::PostMessageW(target, clientMessages[index], keys, MAKELPARAM(point.x, point.y));
   }
   else
      ::PostMessageW(target, frameMessages[index], hitTest, MAKELPARAM(screenPoint.x, screenPoint.y));
   PumpFrame(frame);
   return target;
}

// a click of the left button at a screen point, through the frame's loop
inline void ClickFrame(MainFrame& frame, POINT screenPoint)
{
   MouseFrame(frame, FrameMouse::press, screenPoint);
   MouseFrame(frame, FrameMouse::release, screenPoint);
}

// two clicks at one screen point in quick succession
inline void DoubleClickFrame(MainFrame& frame, POINT screenPoint)
{
   for (FrameMouse action : { FrameMouse::press, FrameMouse::release, FrameMouse::doubleClick, FrameMouse::release })
      MouseFrame(frame, action, screenPoint);
}

// a screen point on the system caption of a floating window
inline POINT FloatingCaptionOf(HWND window)
{
   POINT client = {};
   ::ClientToScreen(window, &client);
   RECT rect = {};
   ::GetWindowRect(window, &rect);
   POINT point = { rect.left + 40, client.y - 6 };
   EXPECT_EQ(::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)), HTCAPTION);
   return point;
}
