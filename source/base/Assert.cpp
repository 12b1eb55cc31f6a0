#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/Trace.hpp"
#include "base/DebugOutput.hpp"

#include <cstdio>
#include <string>

void AssertCheck(bool condition, const char* expression, const char* message,
   const char* sourceFile, int line)
{
   if (!condition)
      AssertFailed(expression, message, sourceFile, line);
}

void AssertFailed(const char* expression, const char* message, const char* sourceFile, int line)
{
   std::fflush(stdout);
   std::fflush(stderr);

   std::string report = std::string(sourceFile) + "(" + std::to_string(line) +
      "): assertion failed (" + expression + ")";
   if (message != nullptr)
      report += std::string(": ") + message;

   // the text goes through %s so that a report with a percent sign prints as it is
   Trace("%s\n", report.c_str());
   // whole, where the message output cuts long texts
   Base::Detail::WriteDebugOutput((report + "\n").c_str());

   // the report reaches the output before any break: a tracer that is no
   // debugger (strace) lets the break end the program, and buffered output
   // would be lost with it
   std::fflush(stdout);

   if (Base::Detail::IsDebuggerAttached())
      Base::Detail::BreakIntoDebugger();

   throw Base::RuntimeException(report);
}
