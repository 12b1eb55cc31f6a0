#include "tools/talkprobe/Interrupt.hpp"

#include <atomic>
#include <csignal>

namespace Talkprobe
{
   namespace
   {
      // a lock-free atomic is what a signal handler may touch
      std::atomic<bool> g_interruptRequested(false);
      static_assert(std::atomic<bool>::is_always_lock_free);

      extern "C" void OnInterrupt(int signal)
      {
         g_interruptRequested = true;
         // some systems put back the default handling before they call the
         // handler
         std::signal(signal, OnInterrupt);
      }
   } // unnamed namespace

   InterruptCatcher::InterruptCatcher()
   {
      g_interruptRequested = false;
      m_previous = std::signal(SIGINT, OnInterrupt);
   }

   InterruptCatcher::~InterruptCatcher()
   {
      std::signal(SIGINT, m_previous == SIG_ERR ? SIG_DFL : m_previous);
   }

   DefaultInterrupts::DefaultInterrupts()
   {
      m_previous = std::signal(SIGINT, SIG_DFL);
   }

   DefaultInterrupts::~DefaultInterrupts()
   {
      if (m_previous != SIG_ERR)
         std::signal(SIGINT, m_previous);
   }

   bool TakeInterruptRequest()
   {
      return g_interruptRequested.exchange(false);
   }

} // namespace Talkprobe
