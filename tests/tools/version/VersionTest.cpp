// --version on every console tool: the lone flag prints the tool's name and
// the project's version and ends with 0; with other arguments beside it the
// tool reads its command line as without the flag, which it does not know.
#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace
{
   struct Tool
   {
      const char* name;
      const char* program;
      const char* ownRun; ///< what the tool's own run prints first (output, then errors)
      /// what it prints first for "--version" beside other arguments: an
      /// unknown argument of its command line
      const char* unknownFlag;
   };

   void PrintTo(const Tool& tool, std::ostream* os)
   {
      *os << tool.name;
   }

   class VersionTest : public testing::TestWithParam<Tool>
   {
   };

   TEST(ProjectVersion, IsThreeNumbers)
   {
      EXPECT_TRUE(std::regex_match(std::string(GROTTIX_PROJECT_VERSION), std::regex(R"(\d+\.\d+\.\d+)")))
         << GROTTIX_PROJECT_VERSION;
   }

   TEST_P(VersionTest, LoneFlagPrintsNameAndVersion)
   {
      const Tool& tool = GetParam();
      TestSupport::ProgramResult result = TestSupport::RunProgram(tool.program, { "--version" });
      EXPECT_EQ(std::string(tool.name) + " " + GROTTIX_PROJECT_VERSION + "\n", result.m_output);
      EXPECT_EQ("", result.m_errors);
      EXPECT_EQ(0, result.m_status);
   }

   TEST_P(VersionTest, FlagBesideOtherArgumentsLeavesTheToolsOwnRun)
   {
      const Tool& tool = GetParam();
      for (const std::vector<std::string>& arguments :
         { std::vector<std::string>{ "--version", "extra" }, std::vector<std::string>{ "extra", "--version" },
            std::vector<std::string>{ "-version" } })
      {
         TestSupport::ProgramResult result = TestSupport::RunProgram(tool.program, arguments);
         std::string printed = result.m_output + result.m_errors;
         const char* expected = arguments.size() == 2 ? tool.unknownFlag : tool.ownRun;
         EXPECT_EQ(0u, printed.rfind(expected, 0)) << arguments.front() << " " << arguments.back() << "\n" << printed;
         EXPECT_EQ(std::string::npos, printed.find(GROTTIX_PROJECT_VERSION))
            << arguments.front() << " " << arguments.back();
      }
   }

   INSTANTIATE_TEST_SUITE_P(Tools, VersionTest,
      testing::Values(Tool{ "talkcarve", TALKCARVE_PROGRAM, "talkcarve - ", "talkcarve: unknown argument \"--version\"" },
         Tool{ "talkprobe", TALKPROBE_PROGRAM, "talkprobe - ", "talkprobe: unknown argument \"--version\"" },
         Tool{ "talkforge", TALKFORGE_PROGRAM, "talkforge: unknown option", "talkforge: unknown option" }),
      [](const testing::TestParamInfo<Tool>& toolInfo) { return std::string(toolInfo.param.name); });

} // unnamed namespace
