#pragma once
// Answers the modal dialog or message box that the window under test opens:
// a thread of its own waits for the dialog with that title, reads its texts
// and presses a button, while the test's thread sits in the modal loop.

#include "WindowDriver.hpp"

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class DialogAnswerer
{
public:
   explicit DialogAnswerer(const wchar_t* title, int button = IDOK)
      : m_thread([this, title, button] {
         HWND dialog = nullptr;
         WaitUntil([&] {
            dialog = ::FindWindowW(L"#32770", title);
            return dialog != nullptr && ::IsWindowVisible(dialog);
         }, 10000);
         if (dialog == nullptr)
            return;
         found = true;
         for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
         {
            if (GetClassNameOf(child) == L"Static")
               texts.push_back(GetWindowTextOf(child));
         }
         ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      })
   {
   }

   ~DialogAnswerer()
   {
      if (m_thread.joinable())
         m_thread.join();
   }

   void Join() { m_thread.join(); }

   // the dialog's texts joined by line breaks, to look for a part of them
   std::wstring AllText() const
   {
      std::wstring all;
      for (const std::wstring& text : texts)
         all += text + L"\n";
      return all;
   }

   std::atomic<bool> found{ false };
   std::vector<std::wstring> texts;

private:
   std::thread m_thread;
};
