// gxhost.exe: the simulated game with the debugger on top, for a person
// without the game. Options: --studio (studio mode), --refuse (refuse the
// interface version), --paused (start with the game paused), --close-after
// SECONDS (the game asks the debugger to close, as a game does when it ends;
// lets a script start the debugger and see it end on its own).
#include "SimHost.hpp"

#include "gxscope/gxscope.hpp"

#include <windows.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace
{
   std::string ExeFolder()
   {
      char path[MAX_PATH] = {};
      DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
      std::string folder(path, length);
      std::size_t slash = folder.find_last_of('\\');
      return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
   }

   /// queues the game's close request after a delay, unless the run ends first
   class DelayedClose
   {
   public:
      DelayedClose(SimHost& host, int seconds)
         : m_thread([this, &host, seconds] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_runOver; }))
               host.QueueMessage(0, 0, "close");
         })
      {
      }

      ~DelayedClose()
      {
         {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_runOver = true;
         }
         m_ended.notify_one();
         m_thread.join();
      }

   private:
      std::mutex m_mutex;
      std::condition_variable m_ended;
      bool m_runOver = false;
      std::thread m_thread;
   };
}

int main(int argc, char** argv)
{
   SimHostConfig config;
   int closeAfterSeconds = 0;
   for (int arg = 1; arg < argc; ++arg)
   {
      if (std::strcmp(argv[arg], "--studio") == 0)
         config.studioMode = true;
      else if (std::strcmp(argv[arg], "--refuse") == 0)
         config.acceptVersion = false;
      else if (std::strcmp(argv[arg], "--paused") == 0)
         config.startPaused = true;
      else if (std::strcmp(argv[arg], "--close-after") == 0 && arg + 1 < argc && std::atoi(argv[arg + 1]) > 0)
         closeAfterSeconds = std::atoi(argv[++arg]);
      else
      {
         std::printf("usage: gxhost [--studio] [--refuse] [--paused] [--close-after SECONDS]\n");
         return 2;
      }
   }
   config.gameFolder = ExeFolder() + "simgame";

   HMODULE library = ::LoadLibraryW(L"gxscope.dll");
   if (library == nullptr)
   {
      std::printf("gxhost: gxscope.dll not found\n");
      return 2;
   }
   auto start = reinterpret_cast<GxScopeStartFunc>(reinterpret_cast<void*>(::GetProcAddress(library, "gxscope_start")));
   if (start == nullptr)
   {
      std::printf("gxhost: gxscope.dll has no gxscope_start\n");
      return 2;
   }

   SimHost host(config);
   host.StartGameThread();
   // the game announces its code debuggers as soon as they exist
   host.QueueMessage(1, SimHost::c_luaDebuggerId, "Lua code debugger");
   host.QueueMessage(1, SimHost::c_conversationDebuggerId, "conversation code debugger");

   std::optional<DelayedClose> delayedClose;
   if (closeAfterSeconds > 0)
      delayedClose.emplace(host, closeAfterSeconds);
   int result = start(&host);
   delayedClose.reset();
   host.StopGameThread();

   std::vector<std::string> violations = host.GetViolations();
   std::printf("gxhost: gxscope_start returned %d after %u game ticks, %u host calls, %u lock violations\n", result,
      host.GetTickCount(), static_cast<unsigned int>(host.GetCalls().size()),
      static_cast<unsigned int>(violations.size()));
   for (const std::string& violation : violations)
      std::printf("gxhost: %s\n", violation.c_str());

   ::FreeLibrary(library);
   return violations.empty() ? 0 : 1;
}
