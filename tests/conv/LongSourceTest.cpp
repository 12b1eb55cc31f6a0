// Long sources, as the long fuzz run and the compiler's benchmark take them:
// each compiles within the archive's code words and plays as its text means,
// so that what those measure is a source that works.
#include "CodeGraphFixture.hpp"
#include "ListingDifferential.hpp"
#include "ListingInterpreter.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "support/LongSource.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace CodeGraphTesting;

namespace
{
   struct LongCase
   {
      const char* name;
      TestSupport::LongSourceShape shape;
   };

   class LongSourceTest : public testing::TestWithParam<LongCase>
   {
   };

   TEST_P(LongSourceTest, CompilesAndPlaysAsWritten)
   {
      // a quarter of the benchmark's megabyte: the same parts, fewer of them
      const size_t bytes = 256 * 1024;
      std::string source = TestSupport::LongSource(bytes, GetParam().shape);
      ASSERT_GE(source.size(), bytes);

      Conv::ListingContext context;
      context.importedFunctions = ImportedFunctions();
      context.globalsReserved = 16;
      context.strings = TestStrings();
      Conv::ListingProgram program = Conv::ParseListing(source);
      Conv::CompiledListing compiled = Conv::CompileListing(program, context);
      // a megabyte's code and texts, four times these, fit the archive's
      // 65,535 words and a string block's 64 KB too
      size_t textBytes = 0;
      for (const std::string& text : compiled.strings)
         textBytes += text.size() + 1;
      EXPECT_LT(compiled.code.size() * 4, 0xFFFFu);
      EXPECT_LT(textBytes * 4, 0x10000u);

      for (const ListingDifferential::Answers& answers : ListingDifferential::ThreeAnswerSets())
      {
         ListingDifferential::Run meant = ListingInterpreter::Run(program, answers, 1000000);
         ListingDifferential::Run played = ListingDifferential::RunCode(compiled.code, compiled.strings,
            ImportedFunctions(), answers, 10000000);
         ASSERT_TRUE(meant.ended && played.ended);
         EXPECT_GT(meant.events.size(), 100u);
         EXPECT_EQ(ListingDifferential::Compare(meant, played), "");
      }
   }

   INSTANTIATE_TEST_SUITE_P(Shapes, LongSourceTest,
      testing::Values(LongCase{ "many_functions", TestSupport::LongSourceShape::manyFunctions },
         LongCase{ "one_function", TestSupport::LongSourceShape::oneFunction }),
      [](const testing::TestParamInfo<LongCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // unnamed namespace
