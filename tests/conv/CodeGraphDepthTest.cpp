// Values pushed as deep as a member's words allow: the expression that
// folding them would make nests no deeper than c_maxExpressionDepth, the
// operators past it stay instructions, and the listing still compiles to
// code that does the same.
#include "CodeGraphFixture.hpp"
#include "ListingDifferential.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace CodeGraphTesting;

namespace
{
   struct DepthCase
   {
      const char* name;
      /// the values pushed first and the sums made after them, nesting to
      /// the right; else each sum right after the value it adds, nesting to
      /// the left
      bool allPushedFirst;
      unsigned int values;
   };

   void PrintTo(const DepthCase& depthCase, std::ostream* os)
   {
      *os << depthCase.name;
   }

   /// positions name at most 65535 words: 21800 values and their sums, in
   /// main, are the most one member holds. 2000 values fit the machine's
   /// stack, so that both codes run to their end.
   const DepthCase c_depthCases[] =
   {
      { "RightNestedThatRuns", true, 2000 },
      { "LeftNestedThatRuns", false, 2000 },
      { "RightNestedAsDeepAsAMemberHolds", true, 21800 },
      { "LeftNestedAsDeepAsAMemberHolds", false, 21800 },
   };

   /// main: global_6 = the sum of the values (0 to 6, over and over); exit
   Conv::LoadedConversation SumMember(const DepthCase& depthCase)
   {
      Conv::LoadedConversation conversation = TestConversation("");
      std::vector<Uint16>& code = conversation.code;
      code = { op_START, op_PUSHBP, op_SPTOBP, op_PUSHI, 12, op_ADDSP, op_PUSHI, 6 };
      for (unsigned int index = 0; index < depthCase.values; ++index)
      {
         code.push_back(op_PUSHI);
         code.push_back(static_cast<Uint16>(index % 7));
         if (!depthCase.allPushedFirst && index > 0)
            code.push_back(op_OPADD);
      }
      if (depthCase.allPushedFirst)
         code.insert(code.end(), depthCase.values - 1, op_OPADD);
      code.insert(code.end(), { op_STO, op_EXIT_OP, op_BPTOSP, op_POPBP, op_RET });
      return conversation;
   }

   /// the deepest nesting of parentheses in the text
   unsigned int ParenthesesDepth(const std::string& text)
   {
      unsigned int depth = 0, deepest = 0;
      for (char ch : text)
      {
         if (ch == '(')
            deepest = std::max(deepest, ++depth);
         else if (ch == ')' && depth > 0)
            --depth;
      }
      return deepest;
   }

   class CodeGraphDepthTest : public testing::TestWithParam<DepthCase>
   {
   };

   TEST_P(CodeGraphDepthTest, FoldsNoDeeperThanTheLimitAndCompilesBack)
   {
      const DepthCase& depthCase = GetParam();
      Conv::LoadedConversation conversation = SumMember(depthCase);
      ASSERT_LE(conversation.code.size(), 0xFFFFu);

      Conv::CodeGraph graph(conversation, TestStrings());
      ASSERT_EQ("", DecompileFailure(graph));

      // the expressions nest up to the limit, and stop there: the sum that
      // would nest deeper is left as an instruction
      Uint32 deepest = 0;
      size_t instructions = 0;
      for (const Conv::GraphItem& item : graph.Items())
      {
         if (item.m_processed)
            continue;
         if (item.m_type == Conv::typeExpression)
            deepest = std::max(deepest, item.expression_data.depth);
         if (item.m_type == Conv::typeOpcode && item.opcode_data.opcode == op_OPADD)
            ++instructions;
      }
      EXPECT_EQ(Conv::c_maxExpressionDepth, deepest);
      EXPECT_EQ(depthCase.values - 1 - Conv::c_maxExpressionDepth, instructions);

      std::string listing = ListingDifferential::Listing(graph);
      EXPECT_LE(ParenthesesDepth(listing), Conv::c_maxExpressionDepth);
      EXPECT_EQ("", ListingDifferential::CompiledBackDiffers(conversation, TestStrings(), listing, 200000));
   }

   INSTANTIATE_TEST_SUITE_P(Cases, CodeGraphDepthTest, testing::ValuesIn(c_depthCases),
      [](const testing::TestParamInfo<DepthCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // unnamed namespace
