// Scintilla.dll: registers the editor's window class while it is loaded.

#include "EditorWindow.hpp"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
   (void)reserved;
   switch (reason)
   {
   case DLL_PROCESS_ATTACH:
      ::DisableThreadLibraryCalls(instance);
      return Editor::EditorWindow::RegisterClass(instance) ? TRUE : FALSE;
   case DLL_PROCESS_DETACH:
      Editor::EditorWindow::UnregisterClass(instance);
      return TRUE;
   default:
      return TRUE;
   }
}
