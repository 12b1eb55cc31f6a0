#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BenchSupport
{
   /// Sends standard output to /dev/null while it lives: the analysis reports
   /// every function it analyses, which would drown the benchmark's figures.
   class QuietStdout
   {
   public:
      QuietStdout()
      {
         std::fflush(stdout);
         m_saved = dup(1);
         int devNull = open("/dev/null", O_WRONLY);
         dup2(devNull, 1);
         close(devNull);
      }

      ~QuietStdout()
      {
         std::fflush(stdout);
         dup2(m_saved, 1);
         close(m_saved);
      }

      QuietStdout(const QuietStdout&) = delete;
      QuietStdout& operator=(const QuietStdout&) = delete;

   private:
      int m_saved;
   };
}
