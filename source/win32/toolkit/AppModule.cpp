/*
 * Keeps process-wide records of the module instance, the message loop of each thread and the
 * registered windows, all behind one critical section. Module returns a single function-local
 * instance, which is constructed on first use. Term empties both records under the lock and then
 * destroys the windows that still exist.
 */
#include "AppModule.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      class ScopedLock
      {
      public:
         explicit ScopedLock(CRITICAL_SECTION& section)
            : m_section(section)
         {
            ::EnterCriticalSection(&m_section);
         }
         ~ScopedLock()
         {
            ::LeaveCriticalSection(&m_section);
         }
         ScopedLock(const ScopedLock&) = delete;
         ScopedLock& operator=(const ScopedLock&) = delete;

      private:
         CRITICAL_SECTION& m_section;
      };
   }

   AppModule::AppModule()
   {
      ::InitializeCriticalSection(&m_lock);
   }

   AppModule::~AppModule()
   {
      ::DeleteCriticalSection(&m_lock);
   }

   void AppModule::Init(HINSTANCE instance)
   {
      m_instance = instance;
   }

   void AppModule::Term()
   {
      std::vector<HWND> windows;
      {
         ScopedLock lock(m_lock);
         // The windows are destroyed from a swapped-out copy, so a RemoveWindow call during
         // destruction cannot change the list being looped over.
         windows.swap(m_windows);
         m_loops.clear();
      }

      for (HWND window : windows)
      {
         // A handle whose window is already gone is skipped.
         if (::IsWindow(window))
            ::DestroyWindow(window);
      }
   }

   bool AppModule::AddMessageLoop(DWORD threadId, MessageLoop* loop)
   {
      ScopedLock lock(m_lock);
      // A thread that already has a loop keeps it, and the call returns false.
      return m_loops.emplace(threadId, loop).second;
   }

   bool AppModule::RemoveMessageLoop(DWORD threadId)
   {
      ScopedLock lock(m_lock);
      return m_loops.erase(threadId) != 0;
   }

   MessageLoop* AppModule::GetMessageLoop(DWORD threadId)
   {
      ScopedLock lock(m_lock);
      auto iter = m_loops.find(threadId);
      return iter != m_loops.end() ? iter->second : nullptr;
   }

   void AppModule::AddWindow(HWND window)
   {
      ScopedLock lock(m_lock);
      m_windows.push_back(window);
   }

   void AppModule::RemoveWindow(HWND window)
   {
      ScopedLock lock(m_lock);
      // Removes every entry of that handle; an unknown handle changes nothing.
      m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
   }

   std::size_t AppModule::GetWindowCount()
   {
      ScopedLock lock(m_lock);
      return m_windows.size();
   }

   AppModule& Module()
   {
      static AppModule s_module;
      return s_module;
   }
}
