#pragma once
// The texts a piece of the program sends to the debugger output, caught
// where the system hands them to a debugger: the exception that
// OutputDebugStringA raises (OutputDebugStringW ends there too), seen first
// by a vectored handler.

#include <windows.h>

#include <string>
#include <vector>

inline std::vector<std::string>& CaughtDebugOutput()
{
   static std::vector<std::string> caught;
   return caught;
}

inline LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* info)
{
   const EXCEPTION_RECORD* record = info->ExceptionRecord;
   if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2)
      CaughtDebugOutput().emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
   return EXCEPTION_CONTINUE_SEARCH;
}

/// the debugger output texts sent while running a piece of the program
template <typename Action>
std::vector<std::string> DebugOutputOf(Action action)
{
   CaughtDebugOutput().clear();
   PVOID handler = ::AddVectoredExceptionHandler(1, CatchDebugOutput);
   action();
   ::RemoveVectoredExceptionHandler(handler);
   return CaughtDebugOutput();
}
