#pragma once
// The module of a GUI library: its instance handle, the message loop of each
// GUI thread and the windows still alive, so that unloading the library can
// destroy them.

#include "MessageLoop.hpp"

#include <windows.h>
#include <map>
#include <vector>

namespace Toolkit
{
   class AppModule
   {
   public:
      AppModule();
      ~AppModule();
      AppModule(const AppModule&) = delete;
      AppModule& operator=(const AppModule&) = delete;

      // process attach
      void Init(HINSTANCE instance);
      // process detach: destroys registered windows, frees the loop table
      void Term();

      HINSTANCE GetInstance() const { return m_instance; }

      // the loop table is keyed by thread id and guarded by the module's lock
      bool AddMessageLoop(DWORD threadId, MessageLoop* loop);
      bool RemoveMessageLoop(DWORD threadId);
      MessageLoop* GetMessageLoop(DWORD threadId);

      void AddWindow(HWND window);
      void RemoveWindow(HWND window);
      std::size_t GetWindowCount();

   private:
      HINSTANCE m_instance = nullptr;
      CRITICAL_SECTION m_lock;
      std::map<DWORD, MessageLoop*> m_loops;
      std::vector<HWND> m_windows;
   };

   // the module of the library this code is linked into
   AppModule& Module();
}
