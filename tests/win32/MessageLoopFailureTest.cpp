// The message loop's error boundary, driven through a real loop: a message
// filter or an idle handler that throws is reported in a message box, and
// the loop goes on with the messages after it.
#include "DialogAnswerer.hpp"

#include "toolkit/HandlerFailure.hpp"
#include "toolkit/MessageLoop.hpp"
#include "toolkit/Window.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
   const UINT c_failingKey = VK_F9;
   const UINT c_quitKey = VK_F5;

   // a hidden window that records its keys and ends the loop at the quit key
   class KeyRecorder : public Toolkit::Window
   {
   public:
      bool Create()
      {
         if (!RegisterWindowClass(L"GxLoopFailureProbe", 0, nullptr))
            return false;
         Toolkit::CreateArgs args;
         args.title = L"loop probe";
         args.style = WS_OVERLAPPED;
         args.rect = { 0, 0, 200, 100 };
         return Window::Create(L"GxLoopFailureProbe", args) != nullptr;
      }

      // posts the keys that show the loop going on, the last one ending it
      void PostKeysAfterFailure() const
      {
         ::PostMessageW(m_hWnd, WM_KEYDOWN, 'A', 0);
         ::PostMessageW(m_hWnd, WM_KEYDOWN, c_quitKey, 0);
      }

      std::vector<UINT> keys;

   protected:
      LRESULT OnKeyDown(UINT key, LPARAM) override
      {
         keys.push_back(key);
         if (key == c_quitKey)
            ::PostQuitMessage(0);
         return 0;
      }
   };

   class FailingFilter : public Toolkit::MessageFilter
   {
   public:
      bool PreTranslateMessage(MSG& msg) override
      {
         if (msg.message == WM_KEYDOWN && msg.wParam == c_failingKey)
            throw std::runtime_error("filter failure");
         return false;
      }
   };

   // throws the first time it runs
   class FailingIdleHandler : public Toolkit::IdleHandler
   {
   public:
      bool OnIdle(int) override
      {
         if (++calls == 1)
            throw std::runtime_error("idle failure");
         return false;
      }

      int calls = 0;
   };

   TEST(MessageLoopFailureTest, AFilterThatThrowsIsReportedAndTheLoopGoesOn)
   {
      Toolkit::MessageLoop loop;
      KeyRecorder window;
      ASSERT_TRUE(window.Create());
      FailingFilter filter;
      loop.AddMessageFilter(&filter);

      DialogAnswerer answerer(Toolkit::c_handlerFailureTitle);
      AfterAnswer afterAnswer(answerer, [&] { window.PostKeysAfterFailure(); });
      loop.AddIdleHandler(&afterAnswer);
      ::PostMessageW(window.GetHandle(), WM_KEYDOWN, c_failingKey, 0);
      EXPECT_EQ(loop.Run(), 0);
      answerer.Join();

      EXPECT_TRUE(answerer.found);
      EXPECT_NE(answerer.AllText().find(L"Handling WM_KEYDOWN 120 failed: filter failure"), std::wstring::npos)
         << answerer.AllText();
      // the key the filter failed on was not dispatched; the keys after it
      // went through the same loop
      EXPECT_EQ(window.keys, (std::vector<UINT>{ 'A', c_quitKey }));
   }

   TEST(MessageLoopFailureTest, AnIdleHandlerThatThrowsIsReportedAndTheLoopGoesOn)
   {
      Toolkit::MessageLoop loop;
      KeyRecorder window;
      ASSERT_TRUE(window.Create());
      // the failure stops idle work until the next message: the timer's
      ::SetTimer(window.GetHandle(), 1, 50, nullptr);

      FailingIdleHandler failing;
      DialogAnswerer answerer(Toolkit::c_handlerFailureTitle);
      AfterAnswer afterAnswer(answerer, [&] { window.PostKeysAfterFailure(); });
      loop.AddIdleHandler(&failing);
      loop.AddIdleHandler(&afterAnswer);
      EXPECT_EQ(loop.Run(), 0);
      answerer.Join();
      ::KillTimer(window.GetHandle(), 1);

      EXPECT_TRUE(answerer.found);
      EXPECT_NE(answerer.AllText().find(L"Idle processing failed: idle failure"), std::wstring::npos)
         << answerer.AllText();
      // idle work came back after the failure, and the keys went through
      EXPECT_GE(failing.calls, 2);
      EXPECT_EQ(window.keys, (std::vector<UINT>{ 'A', c_quitKey }));
   }
}
