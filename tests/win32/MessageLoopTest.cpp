// Our message loop, its filters and idle handlers.
#include "toolkit/MessageLoop.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace
{
   // Records every message it is handed, in order, and claims exactly one message number; the true
   // it returns for that number is what keeps the message from the window procedure in the first
   // test.
   class CountingFilter : public Toolkit::MessageFilter
   {
   public:
      explicit CountingFilter(UINT claimed)
         : m_claimed(claimed)
      {
      }

      bool PreTranslateMessage(MSG& msg) override
      {
         seen.push_back(msg.message);
         return msg.message == m_claimed;
      }

      std::vector<UINT> seen;

   private:
      UINT m_claimed;
   };

   class CountingIdleHandler : public Toolkit::IdleHandler
   {
   public:
      explicit CountingIdleHandler(int wantedRounds)
         : m_wantedRounds(wantedRounds)
      {
      }

      bool OnIdle(int idleCount) override
      {
         counts.push_back(idleCount);
         // Asks for another round while idleCount + 1 < m_wantedRounds: with 3 it answers true for
         // counts 0 and 1 and false for 2.
         return idleCount + 1 < m_wantedRounds;
      }

      std::vector<int> counts;

   private:
      int m_wantedRounds;
   };

   // a message-only window that counts what is dispatched to it
   std::vector<UINT> g_dispatched;

   LRESULT CALLBACK CountingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      // Only messages at or above WM_APP are recorded, so the system messages that window creation
      // sends stay out of the expected list; every message still goes on to DefWindowProcW.
      if (message >= WM_APP)
         g_dispatched.push_back(message);
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
   }

   HWND CreateCountingWindow()
   {
      WNDCLASSW windowClass = {};
      windowClass.lpfnWndProc = &CountingWindowProc;
      windowClass.hInstance = ::GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"GrottixLoopTestWindow";
      ::RegisterClassW(&windowClass);
      return ::CreateWindowExW(0, L"GrottixLoopTestWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
         ::GetModuleHandleW(nullptr), nullptr);
   }

   TEST(MessageLoopTest, FiltersSeeMessagesFirstAndRunReturnsTheQuitCode)
   {
      g_dispatched.clear();
      HWND window = CreateCountingWindow();
      ASSERT_NE(window, nullptr);

      Toolkit::MessageLoop loop;
      CountingFilter filter(WM_APP + 1);
      CountingIdleHandler idle(3);
      loop.AddMessageFilter(&filter);
      loop.AddIdleHandler(&idle);

      ::PostMessageW(window, WM_APP + 1, 0, 0);   // claimed by the filter
      ::PostMessageW(window, WM_APP + 2, 0, 0);   // dispatched
      ::PostQuitMessage(7);

      // Run returns the code given to PostQuitMessage; the filter sees both posted messages but
      // not the quit message, and only the unclaimed WM_APP + 2 reaches the window.
      EXPECT_EQ(loop.Run(), 7);
      EXPECT_EQ(filter.seen, (std::vector<UINT>{ WM_APP + 1, WM_APP + 2 }));
      EXPECT_EQ(g_dispatched, (std::vector<UINT>{ WM_APP + 2 }));

      loop.RemoveMessageFilter(&filter);
      loop.RemoveIdleHandler(&idle);
      MSG msg = { window, WM_APP + 1, 0, 0, 0, {} };
      // With the filter removed, the loop's own PreTranslateMessage has nothing left to claim
      // WM_APP + 1 and answers false.
      EXPECT_FALSE(loop.PreTranslateMessage(msg));
      ::DestroyWindow(window);
   }

   TEST(MessageLoopTest, IdleHandlersRunWithARisingCounterUntilNoneWantsMore)
   {
      Toolkit::MessageLoop loop;
      CountingIdleHandler shortHandler(2);
      CountingIdleHandler longHandler(4);
      loop.AddIdleHandler(&shortHandler);
      loop.AddIdleHandler(&longHandler);

      int round = 0;
      // The loop keeps answering true while any handler wants more: shortHandler(2) stops after
      // count 1, longHandler(4) after count 3, since 3 + 1 < 4 is false, so round ends at 3.
      while (loop.OnIdle(round))
         ++round;
      EXPECT_EQ(round, 3);
      EXPECT_EQ(longHandler.counts, (std::vector<int>{ 0, 1, 2, 3 }));
      // shortHandler is still called on rounds 2 and 3, so every handler runs every round whatever
      // it answered before.
      EXPECT_EQ(shortHandler.counts, (std::vector<int>{ 0, 1, 2, 3 }));
   }

   TEST(MessageLoopTest, MessagesAfterWhichIdleWorkDoesNotRestart)
   {
      const struct
      {
         UINT message;
         bool idle;
      } cases[] = {
         { WM_PAINT, true }, { WM_MOUSEMOVE, true }, { WM_NCMOUSEMOVE, true }, { 0x0118, true },
         { WM_TIMER, false }, { WM_COMMAND, false }, { WM_KEYDOWN, false }, { WM_APP, false },
      };
      for (const auto& entry : cases)
      {
         MSG msg = {};
         msg.message = entry.message;
         // IsIdleMessage is static and looks at the message field alone, which is why only that
         // field is set; the number is printed in hex on a failure.
         EXPECT_EQ(Toolkit::MessageLoop::IsIdleMessage(msg), entry.idle) << std::hex << entry.message;
      }
   }
}
