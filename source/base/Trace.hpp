#pragma once

/// Message output of the console programs: prints to standard output with
/// printf conventions and returns what printf returned. The same text, cut to
/// 511 characters, goes to the debugger output where the platform has one.
int Trace(const char* format, ...)
#if defined(__GNUC__)
   __attribute__((format(printf, 1, 2)))
#endif
   ;
