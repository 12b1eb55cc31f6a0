#pragma once
// The editing component "Scintilla.dll", held while the debugger runs: its
// window class "Scintilla" exists as long as an object of this class lives.
// It is loaded by gxscope_start rather than by the library entry, where
// loading another library is not safe.

#include <windows.h>

class EditorComponent
{
public:
   EditorComponent();
   ~EditorComponent();
   EditorComponent(const EditorComponent&) = delete;
   EditorComponent& operator=(const EditorComponent&) = delete;

   // false when "Scintilla.dll" could not be loaded: Lua windows then stay empty
   bool IsLoaded() const { return m_library != nullptr; }

private:
   HMODULE m_library = nullptr;
};
