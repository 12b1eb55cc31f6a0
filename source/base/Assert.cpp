/*
 * AssertCheck hands a failed condition to AssertFailed, which builds the report, writes it to the
 * debugger output, breaks into an attached debugger and then throws AssertionFailure.
 */
#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/DebugOutput.hpp"

#include <string>

void AssertCheck(bool condition, const char* expression, const char* message,
   const char* sourceFile, int line)
{
   if (!condition)
      AssertFailed(expression, message, sourceFile, line);
}

void AssertFailed(const char* expression, const char* message, const char* sourceFile, int line)
{
   std::string report = std::string(sourceFile) + "(" + std::to_string(line) +
      "): assertion failed (" + expression + ")";
   if (message != nullptr)
      report += std::string(": ") + message;

   // whole, where the message output cuts long texts
   Base::Detail::WriteDebugOutput((report + "\n").c_str());

   if (Base::Detail::IsDebuggerAttached())
      Base::Detail::BreakIntoDebugger(report + "\n");

   throw Base::AssertionFailure(report);
}
