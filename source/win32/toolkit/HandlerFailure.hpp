#pragma once
// The error boundary of our window and dialog procedures, of the editor's
// class procedure, of the message loop's filters and idle handlers and of
// the debugger's start: no C++ exception may cross into the window system or
// the host, so each of these catches whatever it calls throws and reports it
// here. The report goes to the debugger output and to a message box that
// names what was being done; the program keeps running.

#include <windows.h>
#include <string>

namespace Toolkit
{
   // the title of the message box
   extern const wchar_t* const c_handlerFailureTitle;

   // "WM_COMMAND 40001" and the like: the action a message stands for
   std::wstring DescribeMessage(UINT message, WPARAM wParam);

   // call inside a catch block: reports the exception being handled while
   // window handled message; returns the result the message then gets
   LRESULT ReportHandlerFailure(HWND window, UINT message, WPARAM wParam);

   // call inside a catch block: reports the exception being handled while
   // doing action ("Handling WM_COMMAND 40001"); the box is owned by
   // window's top-level window, or by none when window is null
   void ReportFailure(HWND window, const std::wstring& action);
}
