#pragma once
// Answers the modal dialog or message box that the window under test opens:
// a thread of its own waits for the dialog with that title, reads its texts
// and presses a button, while the test's thread sits in the modal loop.
// AfterAnswer then lets the loop under test go on.

#include "WindowDriver.hpp"

#include "toolkit/MessageLoop.hpp"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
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
         {
            finished = true;
            return;
         }
         found = true;
         for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
         {
            if (GetClassNameOf(child) == L"Static")
               texts.push_back(GetWindowTextOf(child));
         }
         ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
         finished = true;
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
   // the box was answered, or never came
   std::atomic<bool> finished{ false };
   std::vector<std::wstring> texts;

private:
   std::thread m_thread;
};

// an idle handler of the loop under test: once the box has been answered (or
// never came), does what comes next, once; typically it posts the message
// after which the loop quits, so that a missing box fails the test rather
// than hanging it
class AfterAnswer : public Toolkit::IdleHandler
{
public:
   AfterAnswer(const DialogAnswerer& answerer, std::function<void()> next)
      : m_answerer(answerer),
        m_next(std::move(next))
   {
   }

   bool OnIdle(int) override
   {
      if (m_answerer.finished && !m_done)
      {
         m_done = true;
         m_next();
      }
      return false;
   }

private:
   const DialogAnswerer& m_answerer;
   std::function<void()> m_next;
   bool m_done = false;
};
