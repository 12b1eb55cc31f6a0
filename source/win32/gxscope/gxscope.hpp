#pragma once
// The one export of gxscope.dll: the game host calls it with its debug
// interface on a thread of its own and gets control back when the debugger
// window has closed.

class IDebugHost;

#ifdef GXSCOPE_BUILDING_DLL
#define GXSCOPE_EXPORT __declspec(dllexport)
#else
#define GXSCOPE_EXPORT
#endif

// 1 when the host's interface version is refused, 0 when the main window
// cannot be created or the run failed otherwise (reported in a message box),
// else the exit code of the message loop (1 after a normal close); no C++
// exception leaves it
extern "C" GXSCOPE_EXPORT int gxscope_start(IDebugHost* host);

// the type of the export, for hosts that look it up by name
typedef int (*GxScopeStartFunc)(IDebugHost* host);
