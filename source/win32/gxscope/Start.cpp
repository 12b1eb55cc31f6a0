// gxscope_start: one debugging run, from the version check to the closed frame.
#include "gxscope.hpp"
#include "EditorComponent.hpp"
#include "MainFrame.hpp"
#include "WindowLayoutFile.hpp"

#include "toolkit/AppModule.hpp"

#include <commctrl.h>
#include <memory>

extern "C" int gxscope_start(IDebugHost* host)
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

   Toolkit::MessageLoop loop;
   DWORD threadId = ::GetCurrentThreadId();
   Toolkit::Module().AddMessageLoop(threadId, &loop);

   if (frame->CreateFrame() == nullptr)
   {
      Toolkit::Module().RemoveMessageLoop(threadId);
      return 0;
   }

   frame->ShowFrame();
   int result = loop.Run();

   Toolkit::Module().RemoveMessageLoop(threadId);
   frame.reset();
   return result;
}
