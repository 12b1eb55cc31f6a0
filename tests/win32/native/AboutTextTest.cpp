// The about box's version line carries the project's version.
#include "gxscope/AboutText.hpp"

#include <gtest/gtest.h>

namespace
{
   TEST(AboutTextTest, VersionLineNamesTheProjectVersion)
   {
      EXPECT_EQ(std::wstring(L"Version ") + GROTTIX_PROJECT_VERSION, AboutVersionLine());
   }
}
