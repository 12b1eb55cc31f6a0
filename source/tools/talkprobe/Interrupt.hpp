#pragma once

namespace Talkprobe
{
   /// While an object lives, Ctrl+C (SIGINT) does not end the program: it
   /// asks the run under way to stop, which takes the request with
   /// TakeInterruptRequest. The handling before comes back when the object
   /// goes away. Requests from before the object are forgotten.
   class InterruptCatcher
   {
   public:
      InterruptCatcher();
      ~InterruptCatcher();

      InterruptCatcher(const InterruptCatcher&) = delete;
      InterruptCatcher& operator=(const InterruptCatcher&) = delete;

   private:
      void (*m_previous)(int);
   };

   /// While an object lives, Ctrl+C ends the program as it does by default,
   /// also within a run that catches it: for the input read during a run.
   class DefaultInterrupts
   {
   public:
      DefaultInterrupts();
      ~DefaultInterrupts();

      DefaultInterrupts(const DefaultInterrupts&) = delete;
      DefaultInterrupts& operator=(const DefaultInterrupts&) = delete;

   private:
      void (*m_previous)(int);
   };

   /// whether Ctrl+C was pressed since the last call, while caught
   bool TakeInterruptRequest();

} // namespace Talkprobe
