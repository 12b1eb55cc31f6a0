// The console programs' messages reach the debugger output too.
#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/Trace.hpp"
#include "win32/DebugOutputCatcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

TEST(DebugOutput, TraceSendsTheSameText)
{
   // The format arguments are expanded before the text reaches the debugger, so exactly one caught
   // text equals the formatted line, newline included.
   std::vector<std::string> caught = DebugOutputOf([] { Trace("loading %s: %d files\n", "cnv.ark", 3); });
   EXPECT_EQ(std::vector<std::string>{ "loading cnv.ark: 3 files\n" }, caught);
}

TEST(DebugOutput, LongTextsAreCutToTheBuffer)
{
   const std::string text(700, 'x');
   std::vector<std::string> caught = DebugOutputOf([&text] { Trace("%s", text.c_str()); });
   // A 700-character text yields one caught message holding only its first 511 characters, so the
   // rest is dropped rather than sent as a second message.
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
