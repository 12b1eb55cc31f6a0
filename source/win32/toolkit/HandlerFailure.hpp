#pragma once
// The error boundary of our window and dialog procedures: no C++ exception
// may cross into the window system, so the one window procedure catches
// whatever a handler throws and reports it here. The report goes to the
// debugger output and to a message box that names what was being handled;
// the program keeps running.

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
}
