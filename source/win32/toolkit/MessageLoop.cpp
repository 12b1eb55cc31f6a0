/*
 * Runs the thread's message loop. While the queue is empty, idle handlers are called with a rising
 * count until none wants more time. Each message is offered to the filters, newest first, and is
 * dispatched only when none claims it. Most messages re-arm idle processing. Filters and idle
 * handlers are raw pointers registered by their owners, and they are called until they are
 * removed.
 */
#include "MessageLoop.hpp"
#include "HandlerFailure.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      template <typename T>
      void RemoveEntry(std::vector<T*>& list, T* entry)
      {
         auto iter = std::find(list.begin(), list.end(), entry);
         if (iter != list.end())
            list.erase(iter);
      }

      const UINT c_systemTimerMessage = 0x0118;
   }

   void MessageLoop::AddMessageFilter(MessageFilter* filter)
   {
      m_filters.push_back(filter);
   }

   void MessageLoop::RemoveMessageFilter(MessageFilter* filter)
   {
      RemoveEntry(m_filters, filter);
   }

   void MessageLoop::AddIdleHandler(IdleHandler* handler)
   {
      m_idleHandlers.push_back(handler);
   }

   void MessageLoop::RemoveIdleHandler(IdleHandler* handler)
   {
      RemoveEntry(m_idleHandlers, handler);
   }

   int MessageLoop::Run()
   {
      bool doIdle = true;
      int idleCount = 0;
      MSG msg = {};

      for (;;)
      {
         // PM_NOREMOVE only looks at the queue, so the loop idles while the queue stays empty.
         // idleCount counts the calls since the last re-arming message: 0, 1, 2 and so on.
         while (doIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
         {
            if (!IdleReportingFailure(idleCount++))
               doIdle = false;
         }

         BOOL result = ::GetMessageW(&msg, nullptr, 0, 0);
         if (result == -1)
            continue; // an error: take the next message

         if (result == 0)
            break; // the quit message

         if (!FilterReportingFailure(msg))
         {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
         }

         // Only a message outside IsIdleMessage's list resets the count to 0 and lets the idle
         // handlers run again once the queue empties.
         if (!IsIdleMessage(msg))
         {
            doIdle = true;
            idleCount = 0;
         }
      }

      // After the quit message, msg holds WM_QUIT, whose wParam is the exit code given to
      // PostQuitMessage.
      return static_cast<int>(msg.wParam);
   }

   bool MessageLoop::FilterReportingFailure(MSG& msg)
   {
      try
      {
         return PreTranslateMessage(msg);
      }
      catch (...)
      {
         ReportHandlerFailure(msg.hwnd, msg.message, msg.wParam);
         return true;
      }
   }

   bool MessageLoop::IdleReportingFailure(int idleCount)
   {
      try
      {
         return OnIdle(idleCount);
      }
      catch (...)
      {
         ReportFailure(::GetActiveWindow(), L"Idle processing");
         return false;
      }
   }

   bool MessageLoop::PreTranslateMessage(MSG& msg)
   {
      // a filter may remove itself while it runs: walk a copy, newest first
      std::vector<MessageFilter*> filters = m_filters;
      for (auto iter = filters.rbegin(); iter != filters.rend(); ++iter)
      {
         if ((*iter)->PreTranslateMessage(msg))
            return true;
      }
      return false;
   }

   bool MessageLoop::OnIdle(int idleCount)
   {
      std::vector<IdleHandler*> handlers = m_idleHandlers;
      bool moreWork = false;
      for (IdleHandler* handler : handlers)
         moreWork = handler->OnIdle(idleCount) || moreWork;
      return moreWork;
   }

   bool MessageLoop::IsIdleMessage(const MSG& msg)
   {
      switch (msg.message)
      {
      case WM_PAINT:
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE:
      case c_systemTimerMessage:
         return true;
      default:
         return false;
      }
   }
}
