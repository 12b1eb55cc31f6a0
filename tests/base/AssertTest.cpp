#include "base/Assert.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
   std::string ReportOf(bool condition, const char* expression, const char* message)
   {
      try
      {
         AssertCheck(condition, expression, message, "source/x.cpp", 42);
      }
      catch (const Base::AssertionFailure& ex)
      {
         return ex.what();
      }
      return "<no exception>";
   }
}

TEST(AssertCheck, PassingConditionDoesNothing)
{
   EXPECT_EQ("<no exception>", ReportOf(true, "a == b", nullptr));
}

// The report goes with the exception only: the program that catches it
// tells it, so that it is told once.
TEST(AssertCheck, ReportNamesFileLineAndExpressionAndIsNotPrinted)
{
   testing::internal::CaptureStdout();
   testing::internal::CaptureStderr();
   std::string report = ReportOf(false, "a == b", nullptr);
   std::string printed = testing::internal::GetCapturedStdout();
   std::string errors = testing::internal::GetCapturedStderr();

   EXPECT_EQ("source/x.cpp(42): assertion failed (a == b)", report);
   EXPECT_EQ("", printed);
   EXPECT_EQ("", errors);
}

TEST(AssertCheck, ExtraMessageFollowsTheExpression)
{
   std::string report = ReportOf(false, "index < 5", "index out of range");

   EXPECT_EQ("source/x.cpp(42): assertion failed (index < 5): index out of range", report);
}

TEST(AssertCheck, MacroRecordsTheExpressionText)
{
   int value = 3;
   try
   {
      GxAssert(value == 4);
      FAIL() << "no exception";
   }
   catch (const Base::Exception& ex)
   {
      std::string report = ex.what();
      EXPECT_NE(std::string::npos, report.find("): assertion failed (value == 4)"));
      EXPECT_NE(std::string::npos, report.find("AssertTest.cpp("));
   }
}

// A tracer that is no debugger (strace) hands every signal on to the program,
// so the break ends it, and the exception that carries the report with it.
// The report must be on standard error by then, and what the program printed
// before on standard output, also when that output is a pipe and so fully
// buffered.
TEST(AssertCheck, ReportIsOutBeforeTheBreakUnderATracer)
{
   int pipeEnds[2];
   ASSERT_EQ(0, pipe(pipeEnds));
   std::fflush(stdout);
   std::fflush(stderr);

   pid_t child = fork();
   ASSERT_NE(-1, child);
   if (child == 0)
   {
      dup2(pipeEnds[1], STDOUT_FILENO);
      dup2(pipeEnds[1], STDERR_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
      rlimit noCore{ 0, 0 };
      setrlimit(RLIMIT_CORE, &noCore);
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
         _exit(3);
      raise(SIGSTOP); // the tracer takes over here
      std::printf("printed before; ");
      try
      {
         AssertCheck(false, "traced == false", nullptr, "source/x.cpp", 7);
      }
      catch (...)
      {
      }
      _exit(0);
   }
   close(pipeEnds[1]);

   int status = 0;
   while (waitpid(child, &status, 0) == child && WIFSTOPPED(status))
   {
      // the tracer's own stop is taken; every other signal is handed on
      int signal = WSTOPSIG(status);
      ptrace(PTRACE_CONT, child, nullptr, signal == SIGSTOP ? 0 : signal);
   }

   std::string printed;
   char buffer[256];
   ssize_t got;
   while ((got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
      printed.append(buffer, static_cast<size_t>(got));
   close(pipeEnds[0]);

   if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
      GTEST_SKIP() << "this system allows no tracing";

   EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTRAP) << "the check broke into the tracer";
   EXPECT_EQ("printed before; source/x.cpp(7): assertion failed (traced == false)\n", printed);
}
