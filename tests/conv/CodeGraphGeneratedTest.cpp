// Random programs with the structures the game's compiler emits, nested and
// crossed by random jumps: every one decompiles without a failed check, and
// the structures of its listing nest.
#include "CodeGraphFixture.hpp"
#include "support/ConvProgramGenerator.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace CodeGraphTesting;

namespace
{
   /// a report of the first structure line that does not nest, for each
   /// function; empty when all do
   std::string CheckNesting(const Conv::CodeGraph& graph)
   {
      std::string report;
      int depth = 0;
      for (const Conv::GraphItem& item : graph.Items())
      {
         if (item.m_type == Conv::typeFuncStart)
            depth = 0;
         if (item.m_type != Conv::typeStatement || item.m_processed)
            continue;

         switch (item.statement_data.role)
         {
         case Conv::roleOpen:
            ++depth;
            break;
         case Conv::roleClose:
            if (--depth < 0)
               report += "closed without opening: " + item.statement_data.statement + "\n";
            break;
         case Conv::roleNone:
            break;
         default:
            if (depth == 0)
               report += "part outside a structure: " + item.statement_data.statement + "\n";
            break;
         }
      }
      return report;
   }

   TEST(CodeGraphGeneratedTest, RandomProgramsDecompileAndTheirStructuresNest)
   {
      for (unsigned int seed = 1; seed <= 400; ++seed)
      {
         std::string source = TestSupport::ConvProgramGenerator(SeededChoices(seed, 1)).Generate();
         auto graph = MakeGraph(source);
         ASSERT_EQ("", DecompileFailure(*graph)) << "seed " << seed << "\n" << source;
         ASSERT_EQ("", CheckNesting(*graph)) << "seed " << seed << "\n" << source;

         std::unique_ptr<FILE, int (*)(FILE*)> sink(std::tmpfile(), &std::fclose);
         ASSERT_TRUE(sink != nullptr);
         graph->WriteListing(sink.get(), false);
      }
   }

} // unnamed namespace
