// The console programs' messages reach the debugger output too. The texts are
// caught where the system hands them to a debugger: the exception that
// OutputDebugStringA raises, seen first by a vectored handler.
#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/Trace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

namespace
{
   std::vector<std::string> s_caught;

   LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* info)
   {
      const EXCEPTION_RECORD* record = info->ExceptionRecord;
      if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2)
         s_caught.emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
      return EXCEPTION_CONTINUE_SEARCH;
   }

   /// the debugger output texts sent while running a piece of the program
   template <typename Action>
   std::vector<std::string> DebugOutputOf(Action action)
   {
      s_caught.clear();
      PVOID handler = AddVectoredExceptionHandler(1, CatchDebugOutput);
      action();
      RemoveVectoredExceptionHandler(handler);
      return s_caught;
   }
}

TEST(DebugOutput, TraceSendsTheSameText)
{
   std::vector<std::string> caught = DebugOutputOf([] { Trace("loading %s: %d files\n", "cnv.ark", 3); });
   EXPECT_EQ(std::vector<std::string>{ "loading cnv.ark: 3 files\n" }, caught);
}

TEST(DebugOutput, LongTextsAreCutToTheBuffer)
{
   const std::string text(700, 'x');
   std::vector<std::string> caught = DebugOutputOf([&text] { Trace("%s", text.c_str()); });
   ASSERT_EQ(1u, caught.size());
   EXPECT_EQ(std::string(511, 'x'), caught[0]);
}

TEST(DebugOutput, FailedAssertionsSendTheirReport)
{
   std::vector<std::string> caught = DebugOutputOf([]
   {
      EXPECT_THROW(GxAssert(1 + 1 == 3), Base::RuntimeException);
   });
   ASSERT_FALSE(caught.empty());
   EXPECT_NE(std::string::npos, caught.back().find("assertion failed (1 + 1 == 3)"));
}
