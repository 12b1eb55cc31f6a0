#pragma once
// The message loop of one GUI thread: message filters see every message
// before it is translated and dispatched, idle handlers run while the queue
// is empty. No exception leaves the loop: a filter or idle handler that
// throws is reported as a failing window handler is (HandlerFailure), the
// message it was filtering is not dispatched, idle work stops until the next
// message, and the loop goes on.

#include <windows.h>
#include <vector>

namespace Toolkit
{
   class MessageFilter
   {
   public:
      virtual ~MessageFilter() = default;
      // returns true when the message was handled and must not be dispatched
      virtual bool PreTranslateMessage(MSG& msg) = 0;
   };

   class IdleHandler
   {
   public:
      virtual ~IdleHandler() = default;
      // returns true while there is more idle work to do
      virtual bool OnIdle(int idleCount) = 0;
   };

   class MessageLoop
   {
   public:
      void AddMessageFilter(MessageFilter* filter);
      void RemoveMessageFilter(MessageFilter* filter);
      void AddIdleHandler(IdleHandler* handler);
      void RemoveIdleHandler(IdleHandler* handler);

      // runs until the quit message arrives; returns its parameter
      int Run();

      // true when any filter claims the message
      bool PreTranslateMessage(MSG& msg);
      // calls every idle handler; true when one of them wants more idle time
      bool OnIdle(int idleCount);

      // messages after which idle processing does not start again: paint,
      // mouse moves and the system timer message 0x0118
      static bool IsIdleMessage(const MSG& msg);

   private:
      // PreTranslateMessage and OnIdle with the failure reported: a failed
      // filter takes the message, failed idle work wants no more idle time
      bool FilterReportingFailure(MSG& msg);
      bool IdleReportingFailure(int idleCount);

      std::vector<MessageFilter*> m_filters;
      std::vector<IdleHandler*> m_idleHandlers;
   };
}
