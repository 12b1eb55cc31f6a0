// gxscope_start: one debugging run, from the version check to the closed frame.
#include "gxscope.hpp"
#include "EditorComponent.hpp"
#include "MainFrame.hpp"
#include "WindowLayoutFile.hpp"

#include "toolkit/AppModule.hpp"
#include "toolkit/HandlerFailure.hpp"

#include <commctrl.h>
#include <memory>

namespace
{
   // the message loop of the debugger's thread, in the module's loop table
   // while it lives, also when the run ends by an exception
   class ThreadLoop
   {
   public:
      ThreadLoop() : m_threadId(::GetCurrentThreadId()) { Toolkit::Module().AddMessageLoop(m_threadId, &m_loop); }
      ~ThreadLoop() { Toolkit::Module().RemoveMessageLoop(m_threadId); }
      ThreadLoop(const ThreadLoop&) = delete;
      ThreadLoop& operator=(const ThreadLoop&) = delete;

      int Run() { return m_loop.Run(); }

   private:
      DWORD m_threadId;
      Toolkit::MessageLoop m_loop;
   };

   int RunDebugger(IDebugHost* host)
   {
      INITCOMMONCONTROLSEX commonControls = {};
      commonControls.dwSize = sizeof(commonControls);
      commonControls.dwICC = ICC_COOL_CLASSES | ICC_BAR_CLASSES;
      ::InitCommonControlsEx(&commonControls);

      // the Lua windows' editor; released after the frame and its windows are gone
      EditorComponent editorComponent;

      auto frame = std::make_unique<MainFrame>();
      if (!frame->InitDebugClient(host))
         return 1;
      frame->SetLayoutFile(DefaultLayoutFilePath());

      // leaves the module's table before the frame goes
      ThreadLoop loop;
      if (frame->CreateFrame() == nullptr)
         return 0;

      frame->ShowFrame();
      return loop.Run();
   }
}

extern "C" int gxscope_start(IDebugHost* host)
{
   // the host's thread gets control back whatever happens: the windows and
   // the loop report what their handlers throw, and what fails outside them
   // ends the run here, reported the same way
   try
   {
      return RunDebugger(host);
   }
   catch (...)
   {
      Toolkit::ReportFailure(nullptr, L"Running the debugger");
      return 0;
   }
}
