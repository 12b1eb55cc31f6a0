// Expression folding: the texts that operators, calls and assignments become.
#include "CodeGraphFixture.hpp"
#include "conv/Opcodes.hpp"

#include <algorithm>

#include <gtest/gtest.h>

using namespace CodeGraphTesting;

namespace
{
   struct FoldCase
   {
      // Becomes the suffix of the generated test name through the lambda at the instantiation, so
      // each must be unique and made only of letters, digits and underscores, as gtest requires.
      const char* name;
      const char* body;     ///< the body of main
      // Compared with SourceTexts, so several texts appear joined by " | " in list order.
      const char* expected; ///< the unprocessed statements and expressions
   };

   // Bodies run inside MainFunction, whose prologue fills positions 0 to 5, so each body starts at
   // 6. The rows read PUSHI_EFF n with FETCHM as local_n and a negative PUSHI_EFF operand as a
   // parameter (-2 gives param1). PUSHI n read through FETCHM gives global_n, except index 3,
   // which is the imported game_mins. In CallOfFunction, main's six prologue words, ten body words
   // and three epilogue words put sub at 19. That position prints as func_0013, and sub's own
   // SAVE_REG of 1 adds "return 1;".
   const FoldCase c_foldCases[] =
   {
      { "EqualLevelOnTheRightParenthesized",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n PUSHI_EFF 3\n FETCHM\n OPSUB\n OPSUB",
         "local_1 - (local_2 - local_3)" },
      { "EqualLevelOnTheLeftWithoutParentheses",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n OPSUB\n PUSHI_EFF 3\n FETCHM\n OPSUB",
         "local_1 - local_2 - local_3" },
      { "LowerLevelOnTheRightParenthesized",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n PUSHI_EFF 3\n FETCHM\n OPADD\n OPMUL",
         "local_1 * (local_2 + local_3)" },
      { "ResultCarriesItsLowestLevel",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n OPOR\n PUSHI_EFF 3\n FETCHM\n OPADD\n"
         " PUSHI_EFF 4\n FETCHM\n OPAND",
         "((local_1 || local_2) + local_3) && local_4" },
      { "ModuloBelowMultiplication",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n OPMOD\n PUSHI 3\n OPMUL",
         "(local_1 % local_2) * 3" },
      { "ModuloAboveAddition",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n PUSHI_EFF 3\n FETCHM\n OPMOD\n OPADD",
         "local_1 + local_2 % local_3" },
      { "DivisionAtTheLevelOfMultiplication",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n OPMUL\n PUSHI_EFF 3\n FETCHM\n OPDIV",
         "local_1 * local_2 / local_3" },
      { "MultiplicationRightOfDivisionParenthesized",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n PUSHI_EFF 3\n FETCHM\n OPMUL\n OPDIV",
         "local_1 / (local_2 * local_3)" },
      { "TsteqPutsTheConstantRight",
         "PUSHI 5\n PUSHI_EFF 1\n FETCHM\n TSTEQ",
         "local_1 == 5" },
      { "TstgtKeepsItsOrder",
         "PUSHI 5\n PUSHI_EFF 1\n FETCHM\n TSTGT",
         "5 > local_1" },
      { "NotParenthesizesAnOperator",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n TSTEQ\n OPNOT",
         "!(local_1 == local_2)" },
      { "NotOfAnAtomWithoutParentheses",
         "PUSHI_EFF 1\n FETCHM\n OPNOT\n PUSHI_EFF 2\n FETCHM\n TSTEQ",
         "!local_1 == local_2" },
      { "NegationOfASum",
         "PUSHI_EFF 1\n FETCHM\n PUSHI 2\n OPADD\n OPNEG",
         "-(local_1 + 2)" },
      { "Negation",
         "PUSHI_EFF 1\n FETCHM\n OPNEG\n PUSHI 2\n OPADD",
         "-local_1 + 2" },
      { "LocalArrayElementValue",
         "PUSHI 2\n PUSHI_EFF 3\n OFFSET\n FETCHM",
         "local_3[2]" },
      { "ComputedArrayElement",
         "PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 4\n OFFSET\n FETCHM",
         "local_4[local_1]" },
      { "GlobalArrayElement",
         "PUSHI_EFF 1\n FETCHM\n PUSHI 5\n OFFSET\n FETCHM",
         "global_5[local_1]" },
      { "Assignment",
         "PUSHI_EFF 1\n PUSHI 7\n STO",
         "local_1 = 7;" },
      { "AssignmentWithSwap",
         "PUSHI 7\n PUSHI_EFF 1\n SWAP\n STO",
         "local_1 = 7;" },
      { "AssignmentToArrayElement",
         "PUSHI 2\n PUSHI_EFF 3\n OFFSET\n PUSHI_EFF 1\n FETCHM\n STO",
         "local_3[2] = local_1;" },
      { "AssignmentToGlobals",
         "PUSHI 2\n PUSHI 7\n STO\n PUSHI 3\n PUSHI 2\n FETCHM\n STO",
         "global_2 = 7; | game_mins = global_2;" },
      { "ParameterAddresses",
         "PUSHI_EFF -2\n PUSHI_EFF 1\n FETCHM\n STO",
         "param1 = local_1;" },
      { "SayWithLineFeed",
         "PUSHI 1\n SAY_OP",
         "say(\"Hello\\nworld\");" },
      { "SayOfStringZero",
         "PUSHI 0\n SAY_OP",
         "say(\"s0\");" },
      { "ExitStatement",
         "EXIT_OP",
         "exit;" },
      { "ReturnValue",
         "PUSHI_EFF 1\n FETCHM\n PUSHI 1\n OPADD\n SAVE_REG\n POP",
         "return local_1 + 1;" },
      { "IntrinsicWithResult",
         "PUSHI_EFF 4\n PUSHI 1\n CALLI 0\n POP\n POP\n PUSH_REG\n PUSHI 3\n TSTGT",
         "length(local_4) > 3" },
      { "IntrinsicConstantBecomesGlobal",
         "PUSHI 6\n PUSHI 1\n CALLI 4\n POP\n POP",
         "random(global_6);" },
      { "ConstantInlinedAsString",
         "PUSHI_EFF 3\n PUSHI 12\n STO\n PUSHI_EFF 2\n PUSHI_EFF 3\n PUSHI 2\n CALLI 1\n POP\n POP\n POP\n"
         " PUSH_REG",
         "compare(\"s12\" /* 12 */, local_2)" },
      { "ConstantInlinedAsInt",
         "PUSHI_EFF 3\n PUSHI 12\n STO\n PUSHI_EFF 3\n PUSHI 1\n CALLI 4\n POP\n POP",
         "random(12);" },
      { "StringZeroIsNoLiteral",
         "PUSHI_EFF 3\n PUSHI 0\n STO\n PUSHI_EFF 3\n PUSHI 1\n CALLI 0\n POP\n POP",
         "length(0);" },
      { "ComputedValueIsNotInlined",
         "PUSHI_EFF 3\n PUSHI_EFF 1\n FETCHM\n STO\n PUSHI_EFF 3\n PUSHI 1\n CALLI 0\n POP\n POP",
         "local_3 = local_1; | length(local_3);" },
      { "BablMenuStrings",
         "PUSHI 1\n PUSHI_EFF 5\n OFFSET\n PUSHI 12\n STO\n"
         " PUSHI 2\n PUSHI_EFF 5\n OFFSET\n PUSHI 0\n STO\n"
         " PUSHI_EFF 5\n PUSHI 1\n CALLI 2\n POP\n POP\n PUSH_REG",
         "local_5[1] = \"s12\"; // 12; | local_5[2] = 0; | babl_menu(local_5)" },
      { "BablFmenuTextListOnly",
         "PUSHI 1\n PUSHI_EFF 5\n OFFSET\n PUSHI 12\n STO\n"
         " PUSHI 1\n PUSHI_EFF 8\n OFFSET\n PUSHI 13\n STO\n"
         " PUSHI_EFF 8\n PUSHI_EFF 5\n PUSHI 2\n CALLI 3\n POP\n POP\n POP\n PUSH_REG",
         "local_5[1] = \"s12\"; // 12; | local_8[1] = 13; | babl_fmenu(local_5, local_8)" },
      { "NoMenuCallNoStrings",
         "PUSHI 1\n PUSHI_EFF 5\n OFFSET\n PUSHI 12\n STO",
         "local_5[1] = 12;" },
      { "StatementsBetweenOperands",
         "PUSHI_EFF 1\n EXIT_OP\n PUSHI 4\n STO",
         "exit; | local_1 = 4;" },
      { "UnconsumedValueStays",
         "PUSHI_EFF 1\n FETCHM\n PUSHI 0\n TSTNE",
         "local_1 != 0" },
      { "CallOfFunction",
         "PUSHI_EFF 1\n CALL sub\n POP\n PUSH_REG\n PUSHI_EFF 2\n SWAP\n STO",
         "local_2 = func_0013(local_1); | return 1;" },
   };

   // Empty fixture; gtest runs FoldsToText once for every row of c_foldCases.
   class CodeGraphFoldTest : public testing::TestWithParam<FoldCase>
   {
   };

   // A row fails if its texts differ, and also if the trace holds a warning, even when the texts
   // match.
   TEST_P(CodeGraphFoldTest, FoldsToText)
   {
      const FoldCase& foldCase = GetParam();
      // The body is spliced between main's prologue and its main_end epilogue.
      std::string source = MainFunction(foldCase.body);

      // a called function, so that CALL has a target
      if (std::string(foldCase.body).find("CALL sub") != std::string::npos)
         source += Function("sub", "PUSHI 1\n SAVE_REG\n POP");

      // Collects every trace text of the analysis, so the warning check below can search it.
      std::string output;
      auto graph = MakeGraph(source, Into(output));
      graph->Decompile();

      // SourceTexts skips function heads, braces, declarations and processed items, so only the
      // body's folded results remain.
      EXPECT_EQ(foldCase.expected, SourceTexts(*graph));
      EXPECT_EQ(std::string::npos, output.find("warning"));
   }

   // The lambda names each instance after its row, so a failure reports, for example,
   // Cases/CodeGraphFoldTest.FoldsToText/Negation.
   INSTANTIATE_TEST_SUITE_P(Cases, CodeGraphFoldTest, testing::ValuesIn(c_foldCases),
      [](const testing::TestParamInfo<FoldCase>& caseInfo) { return std::string(caseInfo.param.name); });

   // Both graphs push two addresses and then the count 2 before CALLI 1 (compare). The last
   // address pushed becomes the first argument, which is why local_3 prints before local_1 in the
   // second graph.
   TEST(CodeGraphFoldingTest, InlinedConstantHidesTheLocalAndTheAssignment)
   {
      auto graph = MakeGraph(MainFunction(
         "PUSHI_EFF 3\n PUSHI 12\n STO\n PUSHI_EFF 3\n PUSHI_EFF 3\n PUSHI 2\n CALLI 1\n POP\n POP\n POP\n"
         " PUSH_REG"));
      graph->Decompile();

      // a local given twice to one call is changed through either
      // argument: its store stays, and both arguments name it
      const Conv::GraphItem* assignment = FindItem(*graph, Conv::typeStatement, "local_3 = 12;");
      ASSERT_NE(nullptr, assignment);
      const Conv::FunctionInfo& main = graph->Functions().at("main");
      // The kept store leaves local_3 typed int, so main still declares it.
      EXPECT_EQ(Conv::dataTypeInt, main.locals_types[3]);
      EXPECT_EQ("local_3 = 12; | compare(local_3, local_3)", SourceTexts(*graph));

      // a local that only carries the constant is no longer declared
      auto alone = MakeGraph(MainFunction(
         "PUSHI_EFF 3\n PUSHI 12\n STO\n PUSHI_EFF 1\n PUSHI_EFF 3\n PUSHI 2\n CALLI 1\n POP\n POP\n POP\n"
         " PUSH_REG"));
      alone->Decompile();
      // An unknown type means main declares no local_3 at all. Its value is inlined instead as the
      // string "s12", with the number in a comment.
      EXPECT_EQ(Conv::dataTypeUnknown, alone->Functions().at("main").locals_types[3]);
      EXPECT_EQ("compare(\"s12\" /* 12 */, local_1)", SourceTexts(*alone));
   }

   // Stores into local_5 at indices 2, 7 and 3 and into local_9 at index 1. It also stores into
   // local_20, beyond the twelve locals the prologue reserves, stores through parameters, and
   // saves a return value.
   TEST(CodeGraphFoldingTest, ArraysTypesAndReturnAreRecorded)
   {
      auto graph = MakeGraph(MainFunction(
         "PUSHI 2\n PUSHI_EFF 5\n OFFSET\n PUSHI 1\n STO\n"
         " PUSHI 7\n PUSHI_EFF 5\n OFFSET\n PUSHI 1\n STO\n"
         " PUSHI 3\n PUSHI_EFF 5\n OFFSET\n PUSHI 1\n STO\n"
         " PUSHI 1\n PUSHI_EFF 9\n OFFSET\n PUSHI 1\n STO\n"
         " PUSHI_EFF 20\n PUSHI 1\n STO\n"
         " PUSHI_EFF -1\n FETCHM\n PUSHI 4\n STO\n PUSHI_EFF -3\n PUSHI 1\n STO\n"
         " PUSHI 1\n SAVE_REG\n POP"));
      graph->Decompile();

      const Conv::FunctionInfo& main = graph->Functions().at("main");
      // Two arrays, ordered by their base locals. total_size is the highest index stored, not the
      // count of stores: local_5 gets three stores but size 7, and local_9 gets size 1.
      ASSERT_EQ(2u, main.array_info.size());
      EXPECT_EQ(5u, main.array_info[0].local_start);
      EXPECT_EQ(7u, main.array_info[0].total_size);
      EXPECT_EQ(9u, main.array_info[1].local_start);
      EXPECT_EQ(1u, main.array_info[1].total_size);

      // the array's base local gets no type; local 20 grows the list
      ASSERT_EQ(21u, main.locals_types.size());
      // The prologue's PUSHI 12 gives twelve entries; the store to local_20 needs index 20, which
      // makes the 21 checked above.
      EXPECT_EQ(Conv::dataTypeUnknown, main.locals_types[5]);
      EXPECT_EQ(Conv::dataTypeInt, main.locals_types[20]);

      // param0 is named but not declared; param2 declares param1 too
      EXPECT_EQ((std::vector<Conv::DataType>{ Conv::dataTypeInt, Conv::dataTypeInt }), main.param_types);
      EXPECT_NE(nullptr, FindItem(*graph, Conv::typeStatement, "param0 = 4;"));
      EXPECT_NE(nullptr, FindItem(*graph, Conv::typeStatement, "param2 = 1;"));
      // SAVE_REG of the constant 1 gives main an int return type.
      EXPECT_EQ(Conv::dataTypeInt, main.return_type);
   }

   TEST(CodeGraphFoldingTest, IntrinsicTypesAndCountWarning)
   {
      // length with one argument takes the string type without a warning
      std::string lengthTrace;
      auto lengthGraph = MakeGraph(MainFunction("PUSHI_EFF 4\n PUSHI 1\n CALLI 0\n POP\n POP"),
         Into(lengthTrace));
      lengthGraph->Decompile();
      EXPECT_EQ(std::string::npos, lengthTrace.find("warning"));

      // Starts at the first operator item. The loop below relies on a CALLI following it in list
      // order, which this body's single call provides.
      auto typed = std::find_if(lengthGraph->Items().begin(), lengthGraph->Items().end(),
         [](const Conv::GraphItem& item) { return item.m_type == Conv::typeOperator; });
      ASSERT_NE(lengthGraph->Items().end(), typed);
      while (typed->operator_data.op != op_CALLI)
         ++typed;
      // The address of local_4 is typed as a string because it is length's argument.
      EXPECT_EQ(std::vector<Conv::DataType>{ Conv::dataTypeString }, typed->operator_data.expressionTypes);
      // The level recorded for the call operator; in FormatItemTexts, atoms print level=255 and
      // STO prints level=32.
      EXPECT_EQ(144u, typed->operator_data.level);

      // babl_fmenu takes two; with one the call is written with int arguments
      std::string output;
      // The PUSHI 1 before CALLI 3 announces one argument, where babl_fmenu takes two.
      auto fmenuGraph = MakeGraph(MainFunction(
         "PUSHI_EFF 3\n PUSHI 12\n STO\n PUSHI_EFF 3\n PUSHI 1\n CALLI 3\n POP\n POP"), Into(output));
      fmenuGraph->Decompile();
      EXPECT_NE(std::string::npos, output.find(
         "warning: number of call expressions doesn't match external function parameter count\n"));
      // With the count mismatched, 12 is inlined as a number rather than a string, and the store
      // into local_3 disappears as in ConstantInlinedAsInt.
      EXPECT_EQ("babl_fmenu(12);", SourceTexts(*fmenuGraph));
   }

   TEST(CodeGraphFoldingTest, LabelOfTheFirstOperandMovesToTheResult)
   {
      // the loop start label sits on the first instruction of the assignment
      auto graph = MakeGraph(MainFunction(
         "top: PUSHI_EFF 1\n PUSHI 7\n STO\n PUSHI_EFF 2\n FETCHM\n JMP top"));
      graph->Decompile();

      // The label "top" is on position 6, the body's first instruction right after main's six-word
      // prologue.
      const Conv::GraphItem* expression = FindItem(*graph, Conv::typeExpression, "local_1");
      ASSERT_NE(nullptr, expression);
      EXPECT_TRUE(expression->m_processed);
      EXPECT_EQ("", expression->m_labelName);

      // the result is a statement, which takes no label: nothing keeps it but
      // the PUSHI_EFF's reference count
      auto pushiEff = std::find_if(graph->Items().begin(), graph->Items().end(),
         [](const Conv::GraphItem& item) { return item.m_type == Conv::typeOpcode && item.m_pos == 6; });
      ASSERT_NE(graph->Items().end(), pushiEff);
      EXPECT_EQ(1u, pushiEff->m_xrefCount);
      EXPECT_EQ("", pushiEff->m_labelName);

      // an expression result takes the label, which the jump's label line
      // prints from then on, once, in front of the expression's line
      auto valueGraph = MakeGraph(MainFunction(
         "top: PUSHI_EFF 1\n FETCHM\n PUSHI 7\n OPADD\n JMP top"));
      valueGraph->Decompile();
      const Conv::GraphItem* sum = FindItem(*valueGraph, Conv::typeExpression, "local_1 + 7");
      ASSERT_NE(nullptr, sum);
      EXPECT_FALSE(sum->m_processed);
      EXPECT_EQ("", sum->m_labelName);
      // The label must print once, with a trailing ";", on the line before the expression. The
      // bare "label_0006:" form must not appear at all.
      std::string listing = valueGraph->ListingText(false);
      EXPECT_NE(std::string::npos, listing.find("label_0006:;\n   expression: local_1 + 7 (value-of)")) << listing;
      EXPECT_EQ(std::string::npos, listing.find("label_0006:\n")) << listing;
   }

   TEST(CodeGraphFoldingTest, FormatItemTexts)
   {
      // The same assignment as the AssignmentWithSwap row, followed by a value that nothing
      // consumes.
      auto graph = MakeGraph(MainFunction("PUSHI 7\n PUSHI_EFF 1\n SWAP\n STO\n PUSHI_EFF 2\n FETCHM"));
      graph->Decompile();

      std::vector<std::string> lines;
      for (const Conv::GraphItem& item : graph->Items())
         lines.push_back(graph->FormatItem(item));

      // The head, brace and declarations come first. Then each item prints with its position in
      // hex, so PUSHI 12 shows as 0x000c. Folded items print as indented comments under the
      // statement or expression that consumed them.
      std::vector<std::string> expected =
      {
         "void main() // referenced 1 times",
         "{",
         "int local_1;",
         "int local_2;",
         "function start",
         "   // 0000 START",
         "   // 0001 PUSHBP",
         "   // 0002 SPTOBP",
         "   // 0003 PUSHI 0x000c",
         "   // 0005 ADDSP",
         "local_1 = 7;",
         "   // expression: 7 (value-of); level=255",
         "   // 0006 PUSHI 0x0007",
         "   // expression: local_1 (address-of); level=255",
         "   // 0008 PUSHI_EFF 0x0001",
         "   // 000a SWAP",
         "   // operator STO, needs 2 expressions, yields no expression; swaps args; level=32",
         "   // 000b STO",
         "expression: local_2 (value-of); level=255",
         "   // 000c PUSHI_EFF 0x0002",
         "   // 000e FETCHM",
         "} // end-function",
         "function end",
         "",
         "   // 000f BPTOSP",
         "   // 0010 POPBP",
         "   // 0011 RET",
      };
      EXPECT_EQ(expected, lines);

      // A type value that FormatItem does not handle makes it throw rather than print.
      Conv::GraphItem bad;
      bad.m_type = static_cast<Conv::GraphItemType>(9);
      EXPECT_THROW(graph->FormatItem(bad), Base::RuntimeException);

      Conv::GraphItem returnOp;
      returnOp.m_type = Conv::typeOperator;
      returnOp.operator_data.op = op_SAVE_REG;
      returnOp.operator_data.numNeededExpressions = 1;
      // -1 converted to Uint32 is that type's maximum; FormatItem prints it back as -1. The
      // expected text, unlike the STO line above, has no "swaps args" part.
      returnOp.operator_data.level = static_cast<Uint32>(-1);
      EXPECT_EQ("operator SAVE_REG, needs 1 expressions, yields no expression; level=-1",
         graph->FormatItem(returnOp));
   }
} // unnamed namespace
