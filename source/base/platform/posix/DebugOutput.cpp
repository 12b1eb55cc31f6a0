#include "base/DebugOutput.hpp"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace Base::Detail
{
   void WriteDebugOutput(const char*)
   {
      // Linux has no debugger output channel: standard output carries it all
   }

   bool IsDebuggerAttached()
   {
      // Linux reports the tracing process in /proc/self/status; 0 means none
      std::ifstream status("/proc/self/status");
      std::string line;
      while (std::getline(status, line))
      {
         const std::string key = "TracerPid:";
         if (line.compare(0, key.size(), key) == 0)
            return std::stoi(line.substr(key.size())) != 0;
      }
      return false;
   }

   void BreakIntoDebugger(const std::string& report)
   {
      // the tracer shows the program's standard error; what the program
      // printed before goes out first, buffered output would be lost with
      // a program that the break ends
      std::fflush(stdout);
      std::fputs(report.c_str(), stderr);
      std::fflush(stderr);

      // an attached debugger takes SIGTRAP as a breakpoint
      std::raise(SIGTRAP);
   }
}
