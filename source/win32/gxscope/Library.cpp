// The library entry: the toolkit module lives from process attach to detach.
#include "toolkit/AppModule.hpp"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
   (void)reserved;
   switch (reason)
   {
   case DLL_PROCESS_ATTACH:
      // the debugger creates no threads: per-thread notifications are of no use
      ::DisableThreadLibraryCalls(instance);
      Toolkit::Module().Init(instance);
      break;

   case DLL_PROCESS_DETACH:
      Toolkit::Module().Term();
      break;

   default:
      break;
   }
   return TRUE;
}
