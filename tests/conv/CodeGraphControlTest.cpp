// Control structures: switch, while, do-while, if/else and the jumps left
// over, and the function text around every analysed function.
#include "CodeGraphFixture.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace CodeGraphTesting;

namespace
{
   /// the body statements of main with the indentation level the listing
   /// gives them, one "level:text" per line
   std::string IndentedSource(const Conv::CodeGraph& graph)
   {
      std::string result;
      int level = 0;
      for (const Conv::GraphItem& item : graph.Items())
      {
         if (item.m_processed || item.m_type != Conv::typeStatement)
            continue;
         level += item.statement_data.indent_change_before;
         if (!IsFunctionFrame(graph, item))
            result += std::to_string(level) + ":" + item.statement_data.statement + "\n";
         level += item.statement_data.indent_change_after;
      }
      return result;
   }

   struct ControlCase
   {
      const char* name;
      const char* body;      ///< main's body
      const char* expected;  ///< IndentedSource
   };

   /// the case's name in test listings
   void PrintTo(const ControlCase& paramCase, std::ostream* os)
   {
      *os << paramCase.name;
   }

   const ControlCase c_controlCases[] =
   {
      { "SwitchOfTwoCases",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 4\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "1:switch (local_1) {\n1:case 1:\n2:say(\"s3\");\n2:break;\n1:case 2:\n2:say(\"s4\");\n2:break;\n"
         "1:} // end-switch\n1:exit;\n" },
      // the earlier of two closing jumps takes the "break;"
      { "SwitchWithDoubleClosingJumps",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 4\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "1:switch (local_1) {\n1:case 1:\n2:say(\"s3\");\n2:break;\n1:case 2:\n2:say(\"s4\");\n2:break;\n"
         "1:} // end-switch\n1:exit;\n" },
      { "SingleComparisonIsNoSwitch",
         " PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ next\n PUSHI 3\n SAY_OP\n JMP end\n"
         "next: PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "1:if (local_1 == 1) {\n2:say(\"s3\");\n2:goto label_0016;\n1:} // end-if\n1:say(\"s4\");\n"
         "0:label_0016:;\n1:exit;\n" },
      // two closing jumps, but no comparison at the branch target: the jumps
      // stay for the goto pass
      { "FailedCaseConsumesNothing",
         " PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ next\n PUSHI 3\n SAY_OP\n JMP end\n JMP end\n"
         "next: PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "1:if (local_1 == 1) {\n2:say(\"s3\");\n2:goto label_0018;\n2:goto label_0018;\n1:} // end-if\n"
         "1:say(\"s4\");\n0:label_0018:;\n1:exit;\n" },
      // the last comparison has no closing jump before its branch target:
      // the code that no case takes, with that comparison's if, is the
      // default
      { "LastCaseWithoutJumpIsTheDefault",
         "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 3\n SAY_OP\n JMP end\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ end\n PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "1:switch (local_1) {\n1:case 1:\n2:say(\"s3\");\n2:break;\n1:default:\n2:if (local_1 == 2) {\n"
         "3:say(\"s4\");\n2:} // end-if\n1:} // end-switch\n1:exit;\n" },
      { "WhileWithContinueAndReturn",
         "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n PUSHI 3\n SAY_OP\n JMP top\n PUSHI 4\n SAY_OP\n"
         " JMP main_end\n BRA top\n"
         "out: EXIT_OP",
         "1:while (local_1) {\n2:say(\"s3\");\n2:continue;\n2:say(\"s4\");\n2:return;\n1:} // end-while\n"
         "1:exit;\n" },
      // a second JMP after the loop's backward jump belongs to the loop
      { "DoWhileTakesATrailingJump",
         "top: PUSHI 3\n SAY_OP\n PUSHI_EFF 1\n FETCHM\n BEQ out\n JMP top\n JMP top\n"
         "out: EXIT_OP",
         "1:do {\n2:say(\"s3\");\n1:} while (local_1);\n1:exit;\n" },
      // jumps to the end directly before the BRA and at the end of the else
      // part are consumed by the if
      { "IfElseConsumesJumpsToItsEnd",
         " PUSHI_EFF 1\n FETCHM\n BEQ else\n PUSHI 3\n SAY_OP\n JMP end\n BRA end\n"
         "else: PUSHI 4\n SAY_OP\n JMP end\n"
         "end: EXIT_OP",
         "1:if (local_1) {\n2:say(\"s3\");\n1:} else {\n2:say(\"s4\");\n1:} // end-if\n1:exit;\n" },
      // inverted form with a jump to the next instruction at the BEQ target
      { "InvertedIfSkipsJumpToNext",
         " PUSHI_EFF 1\n FETCHM\n PUSHI_EFF 2\n FETCHM\n OPAND\n BEQ skip\n JMP then\n"
         "skip: JMP next\n next: PUSHI 3\n SAY_OP\n JMP end\n"
         "then: PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "1:if (!(local_1 && local_2)) {\n2:say(\"s3\");\n1:} else {\n2:say(\"s4\");\n1:} // end-if\n"
         "1:exit;\n" },
      // a "!" that applies to the first operand only stays, and the whole
      // condition is negated
      { "InvertedIfKeepsANotOfItsFirstOperand",
         " PUSHI_EFF 1\n FETCHM\n OPNOT\n PUSHI_EFF 2\n FETCHM\n OPAND\n BEQ skip\n JMP then\n"
         "skip: PUSHI 3\n SAY_OP\n JMP end\n"
         "then: PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "1:if (!(!local_1 && local_2)) {\n2:say(\"s3\");\n1:} else {\n2:say(\"s4\");\n1:} // end-if\n"
         "1:exit;\n" },
      // a "!" over the whole condition goes
      { "InvertedIfDropsANotOfTheWhole",
         " PUSHI_EFF 1\n FETCHM\n OPNOT\n BEQ skip\n JMP then\n"
         "skip: PUSHI 3\n SAY_OP\n JMP end\n"
         "then: PUSHI 4\n SAY_OP\n"
         "end: EXIT_OP",
         "1:if (local_1) {\n2:say(\"s3\");\n1:} else {\n2:say(\"s4\");\n1:} // end-if\n"
         "1:exit;\n" },
      // a value that nobody takes looks for the next branch past every
      // instruction that was folded: here it becomes the condition
      { "UnconsumedValueTakesTheNextBranch",
         " PUSHI 7\n PUSHI 8\n PUSHI_EFF 1\n FETCHM\n BEQ skip\n PUSHI 3\n SAY_OP\n"
         "skip: EXIT_OP",
         "1:if (7) {\n2:say(\"s3\");\n1:} // end-if\n1:exit;\n" },
      // an if whose else part runs up to the function end
      { "IfAtTheFunctionEnd",
         " PUSHI_EFF 1\n FETCHM\n BEQ main_end\n PUSHI 3\n SAY_OP",
         "1:if (local_1) {\n2:say(\"s3\");\n1:} // end-if\n" },
   };

   class CodeGraphControlTest : public testing::TestWithParam<ControlCase>
   {
   };

   TEST_P(CodeGraphControlTest, Structures)
   {
      const ControlCase& control = GetParam();
      auto graph = MakeGraph(MainFunction(control.body));
      graph->Decompile();
      EXPECT_EQ(control.expected, IndentedSource(*graph));

      // every instruction of main was consumed
      for (const Conv::GraphItem& item : graph->Items())
         EXPECT_TRUE(item.m_type != Conv::typeOpcode || item.m_processed) << graph->FormatItem(item);
   }

   INSTANTIATE_TEST_SUITE_P(Cases, CodeGraphControlTest, testing::ValuesIn(c_controlCases),
      [](const testing::TestParamInfo<ControlCase>& paramInfo) { return std::string(paramInfo.param.name); });

   TEST(CodeGraphLoopTest, LoopsAreRecorded)
   {
      auto graph = MakeGraph(MainFunction(
         "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n BRA top\n"
         "out: PUSHI 3\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BEQ done\n JMP out\n"
         "done: EXIT_OP"));
      graph->Decompile();

      // {jump position, start position}, ordered by the start
      ASSERT_EQ(2u, graph->Loops().size());
      auto loop = graph->Loops().begin();
      EXPECT_EQ(0x0b, loop->jump_pos);
      EXPECT_EQ(0x06, loop->start_pos);
      ++loop;
      EXPECT_EQ(0x15, loop->jump_pos);
      EXPECT_EQ(0x0d, loop->start_pos);
   }

   TEST(CodeGraphLoopTest, ForLoopIsReportedAndLeftToAnIfWithAGoto)
   {
      // the BRA goes back to the statement before the condition
      std::string output;
      auto graph = MakeGraph(MainFunction(
         "loop: PUSHI 3\n SAY_OP\n PUSHI_EFF 1\n FETCHM\n BEQ out\n BRA loop\n"
         "out: EXIT_OP"), Into(output));

      EXPECT_EQ("", DecompileFailure(*graph));
      EXPECT_NE(std::string::npos, output.find("possible for() statement found on pos 0006\n")) << output;
      EXPECT_EQ("label_0006:; | say(\"s3\"); | if (local_1) { | goto label_0006; | } // end-if | exit;",
         SourceTexts(*graph));
      EXPECT_TRUE(graph->Loops().empty());
   }

   /// the statements directly in front of a function's start item, in order
   std::string FunctionHead(const Conv::CodeGraph& graph, const std::string& name)
   {
      std::string result;
      for (const Conv::GraphItem& item : graph.Items())
      {
         if (item.m_type == Conv::typeFuncStart && item.m_labelName == name)
            return result;
         if (item.m_type == Conv::typeStatement)
            result += item.statement_data.statement + "\n";
         else
            result.clear();
      }
      return "no function " + name;
   }

   TEST(CodeGraphFunctionTextTest, HeadParametersAndDeclarations)
   {
      // main: locals 1 and 2 used, 3 inlined into a call, an array at 4 with
      // a typed base and one at 6 without
      std::string source = MainFunction(
         " PUSHI_EFF 2\n PUSHI 5\n STO\n PUSHI_EFF 1\n PUSHI_EFF 2\n FETCHM\n STO\n"
         " PUSHI_EFF 3\n PUSHI 7\n STO\n"
         " PUSHI_EFF 4\n PUSHI 1\n STO\n PUSHI 3\n PUSHI_EFF 4\n OFFSET\n PUSHI 1\n STO\n"
         " PUSHI 2\n PUSHI_EFF 6\n OFFSET\n PUSHI 1\n STO\n"
         " PUSHI_EFF 3\n PUSHI_EFF 1\n CALL second\n POP\n POP\n PUSH_REG\n PUSHI_EFF 1\n SWAP\n STO\n"
         " PUSHI_EFF 1\n CALL noLocals\n POP") +
         // reads only its second parameter and returns a value
         Function("second", "PUSHI_EFF -3\n FETCHM\n FETCHM\n SAVE_REG\n POP", 2) +
         Function("noLocals", "PUSHI 5\n PUSHI_EFF -2\n FETCHM\n FETCHM\n STO", 0);
      auto graph = MakeGraph(source);
      graph->Decompile();

      EXPECT_EQ("void main() // referenced 1 times\n{\nint local_1;\nint local_2;\nint local_4;\n"
         "int local_4[3];\n", FunctionHead(*graph, "main"));

      std::string second = Conv::CodeGraph::GetFunctionName(graph->Functions().begin()->second.start_pos);
      EXPECT_EQ("int " + second + "(int param1, int param2) // referenced 1 times\n{\n",
         FunctionHead(*graph, second));

      // a function without locals: "{" and then the body
      const Conv::FunctionInfo* noLocals = nullptr;
      for (const auto& entry : graph->Functions())
      {
         if (entry.first != "main" && entry.first != second)
            noLocals = &entry.second;
      }
      ASSERT_NE(nullptr, noLocals);
      EXPECT_EQ("void " + noLocals->name + "(int param1) // referenced 1 times\n{\n",
         FunctionHead(*graph, noLocals->name));

      // the indentation of the frame
      const Conv::GraphItem* open = FindItem(*graph, Conv::typeStatement, "{");
      ASSERT_NE(nullptr, open);
      EXPECT_EQ(0, open->statement_data.indent_change_before);
      EXPECT_EQ(1, open->statement_data.indent_change_after);
      const Conv::GraphItem* close = FindItem(*graph, Conv::typeStatement, "} // end-function");
      ASSERT_NE(nullptr, close);
      EXPECT_EQ(-1, close->statement_data.indent_change_before);
      EXPECT_EQ(0, close->statement_data.indent_change_after);
      EXPECT_TRUE(close->m_processed == false);

      // "} // end-function", the end item, the empty line, then BPTOSP
      auto end = std::find_if(graph->Items().begin(), graph->Items().end(),
         [](const Conv::GraphItem& item) { return item.m_type == Conv::typeFuncEnd; });
      ASSERT_NE(graph->Items().end(), end);
      EXPECT_EQ("} // end-function", std::prev(end)->statement_data.statement);
      EXPECT_TRUE(end->m_processed);
      EXPECT_EQ(Conv::typeStatement, std::next(end)->m_type);
      EXPECT_EQ("", std::next(end)->statement_data.statement);
      EXPECT_EQ(Conv::typeOpcode, std::next(end, 2)->m_type);
      EXPECT_EQ(op_BPTOSP, std::next(end, 2)->opcode_data.opcode);
   }

   TEST(CodeGraphFunctionTextTest, ArrayBeyondTheLocalsIsNotDeclared)
   {
      // two locals (0 and 1); the array starts at local 2 and has no type entry
      auto graph = MakeGraph(Function("main", "PUSHI 1\n PUSHI_EFF 2\n OFFSET\n PUSHI 5\n STO", 2));
      graph->Decompile();
      const Conv::FunctionInfo& main = graph->Functions().at("main");
      ASSERT_EQ(1u, main.array_info.size());
      EXPECT_EQ(2u, main.locals_types.size());
      EXPECT_EQ("void main() // referenced 1 times\n{\n", FunctionHead(*graph, "main"));
      EXPECT_EQ("local_2[1] = 5;", SourceTexts(*graph));
   }

   TEST(CodeGraphFunctionTextTest, TypeNames)
   {
      EXPECT_EQ("void", Conv::CodeGraph::GetTypeName(dataTypeVoid));
      EXPECT_EQ("int", Conv::CodeGraph::GetTypeName(dataTypeInt));
      EXPECT_EQ("string", Conv::CodeGraph::GetTypeName(dataTypeString));
      EXPECT_THROW(Conv::CodeGraph::GetTypeName(dataTypeUnknown), Base::RuntimeException);
   }
} // unnamed namespace
