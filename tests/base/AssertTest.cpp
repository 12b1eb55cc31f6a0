#include "base/Assert.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
   std::string ReportOf(bool condition, const char* expression, const char* message)
   {
      try
      {
         AssertCheck(condition, expression, message, "source/x.cpp", 42);
      }
      catch (const Base::RuntimeException& ex)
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

TEST(AssertCheck, ReportNamesFileLineAndExpression)
{
   testing::internal::CaptureStdout();
   std::string report = ReportOf(false, "a == b", nullptr);
   std::string printed = testing::internal::GetCapturedStdout();

   EXPECT_EQ("source/x.cpp(42): assertion failed (a == b)", report);
   EXPECT_EQ(report + "\n", printed);
}

TEST(AssertCheck, ExtraMessageFollowsTheExpression)
{
   testing::internal::CaptureStdout();
   std::string report = ReportOf(false, "index < 5", "index out of range");
   testing::internal::GetCapturedStdout();

   EXPECT_EQ("source/x.cpp(42): assertion failed (index < 5): index out of range", report);
}

TEST(AssertCheck, MacroRecordsTheExpressionText)
{
   testing::internal::CaptureStdout();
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
   testing::internal::GetCapturedStdout();
}
