// The code graph: disassembly, labels, functions, the analysis order and the
// consistency checks that end the analysis of bad code.
#include "CodeGraphFixture.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include "base/StringFunctions.hpp"

using namespace CodeGraphTesting;

namespace
{
   /// NOPs that fill the code up to the position
   std::string PadTo(Uint16 position, size_t currentSize)
   {
      // Each NOP fills one word. A currentSize at or past the position gives no padding, and the
      // caller's code then sits later than the requested position.
      std::string text;
      for (size_t pos = currentSize; pos < position; ++pos)
         text += " NOP\n";
      return text;
   }

   // The size in words of the assembled source, which PadTo needs as its currentSize to reach an
   // exact position.
   size_t CodeSize(const std::string& source)
   {
      return GameKit::AssembleConvCode(source).size();
   }

   // Returns the first item of the given type at the position. It throws when there is none, so a
   // missing item fails the test instead of dereferencing end.
   const Conv::GraphItem& ItemAt(const Conv::CodeGraph& graph, Conv::GraphItemType type, Uint16 pos)
   {
      auto iter = std::find_if(graph.Items().begin(), graph.Items().end(),
         [&](const Conv::GraphItem& item) { return item.m_type == type && item.m_pos == pos; });
      if (iter == graph.Items().end())
         throw std::runtime_error("no such item");
      return *iter;
   }

   TEST(CodeGraphTest, DisassemblesOneItemPerInstruction)
   {
      // a code end that cuts an operand word reads it as 0
      std::vector<Uint16> code = { op_PUSHI, 5, op_OPADD, 0x2a, op_PUSHI };
      Conv::CodeGraph graph = MakeBareGraph(code);

      std::vector<std::string> lines;
      for (const Conv::GraphItem& item : graph.Items())
         lines.push_back(graph.FormatItem(item));
      EXPECT_EQ((std::vector<std::string>{ "   0000 PUSHI 0x0005", "   0002 OPADD",
         "   0003 ??? (0x002a)", "   0004 PUSHI 0x0000" }), lines);
      // FindPos takes a code position, here 2, the word after PUSHI and its operand.
      EXPECT_EQ(op_OPADD, graph.FindPos(2)->opcode_data.opcode);
   }

   TEST(CodeGraphTest, MainWithStartAtZero)
   {
      std::string output;
      auto graph = MakeGraph(MainFunction("EXIT_OP"), Into(output));
      graph->Decompile();

      // the head and "{" stand in front of the start item
      const Conv::GraphItem& first = ItemAt(*graph, Conv::typeFuncStart, 0);
      // The items at list index 0 and 1 are the head "void main()" and "{".
      EXPECT_EQ(&first, &*std::next(graph->Items().begin(), 2));
      EXPECT_EQ("main", first.m_labelName);
      EXPECT_EQ(1u, first.m_xrefCount);

      const Conv::FunctionInfo& main = graph->Functions().at("main");
      EXPECT_EQ(0, main.start_pos);
      // The prologue fills 0 to 5 and EXIT_OP sits at 6, so end_pos 7 is main_end's BPTOSP, the
      // first epilogue word.
      EXPECT_EQ(7, main.end_pos);
      // Twelve entries, from the prologue's PUSHI 12.
      EXPECT_EQ(12u, main.locals_types.size());
      // The closing statement is the first item at position 7, and the function end item comes
      // straight after it.
      EXPECT_EQ("} // end-function", graph->FindPos(7)->statement_data.statement);
      EXPECT_EQ(Conv::typeFuncEnd, std::next(graph->FindPos(7))->m_type);
      EXPECT_EQ("analyzing function \"main\" at 0000\n", output);
      EXPECT_EQ(std::set<Uint16>{ 0 }, graph->AnalysedFunctions());

      // the prolog and the epilog are folded away
      for (const Conv::GraphItem& item : graph->Items())
         EXPECT_TRUE(item.m_type != Conv::typeOpcode || item.m_processed) << graph->FormatItem(item);
   }

   // Function emits no START, so this main begins with PUSHBP at 0 and is still recognized.
   TEST(CodeGraphTest, MainWithPushbpAtZero)
   {
      auto graph = MakeGraph(Function("main", "EXIT_OP", 2));
      graph->Decompile();
      EXPECT_EQ(0, graph->Functions().at("main").start_pos);
      EXPECT_EQ(1u, ItemAt(*graph, Conv::typeFuncStart, 0).m_xrefCount);
   }

   TEST(CodeGraphTest, BranchTargetsGetLabels)
   {
      // BEQ at 0x0010 with operand 5 targets 0x0016
      std::string source = MainFunction(PadTo(0x10, 6) + " BEQ 5\n" + PadTo(0x16, 0x12) +
         "target: NOP\n JMP target\n BRA target\n BNE target");
      auto graph = MakeGraph(source);
      graph->LabelJumpTargets();

      const Conv::GraphItem& target = *graph->FindPos(0x16);
      EXPECT_EQ("label_0016", target.m_labelName);
      // Four references: BEQ, JMP, BRA and BNE.
      EXPECT_EQ(4u, target.m_xrefCount);

      const Conv::GraphItem& beq = *graph->FindPos(0x10);
      EXPECT_EQ("label_0016", beq.opcode_data.jump_target);
      EXPECT_EQ(0x16, beq.opcode_data.jump_target_pos);
      EXPECT_EQ("   0010 BEQ label_0016", graph->FormatItem(beq));
   }

   TEST(CodeGraphTest, BranchOffsetWraps)
   {
      // BRA at 0x0008 with operand 0xfffc continues at 0x0005
      auto graph = MakeGraph(MainFunction("NOP\n NOP\n BRA 0xfffc"));
      // The NOPs sit at 6 and 7, and BRA at 8 with its operand at 9. 9 + 0xfffc wraps to 5 in 16
      // bits, which is the prologue's ADDSP.
      graph->LabelJumpTargets();
      EXPECT_EQ("label_0005", graph->FindPos(5)->m_labelName);
   }

   TEST(CodeGraphTest, FunctionNames)
   {
      // functions at known positions, one of them twice under one name
      std::string source = MainFunction("CALL 0x12\n CALL 0x81\n CALL 0x8b\n CALL 0x40");
      source += PadTo(0x12, CodeSize(source)) + Function("known", "");
      source += PadTo(0x40, CodeSize(source)) + Function("plain", "");
      source += PadTo(0x60, CodeSize(source)) + Function("nobody", "");
      source += PadTo(0x81, CodeSize(source)) + Function("first", "");
      source += PadTo(0x8b, CodeSize(source)) + Function("second", "");

      std::string output;
      auto graph = MakeGraph(source, Into(output));
      graph->Decompile();

      // Positions 0x12, 0x81 and 0x8b get fixed names. 0x40 gets func_ plus its hex position, and
      // 0x60, which nothing calls, gets unused_.
      EXPECT_EQ(0x12, graph->Functions().at("set_global_and_exit").start_pos);
      EXPECT_EQ(0x40, graph->Functions().at("func_0040").start_pos);
      EXPECT_EQ(0x60, graph->Functions().at("unused_0060").start_pos);
      EXPECT_EQ(0x81, graph->Functions().at("target_player_and_exit").start_pos);
      EXPECT_EQ("target_player_and_exit", ItemAt(*graph, Conv::typeFuncStart, 0x8b).m_labelName);
      // Six functions are in the code but there are five entries, because the two under one name
      // share a single entry.
      EXPECT_EQ(5u, graph->Functions().size());

      // the second function of the name is analysed through the first's entry
      EXPECT_EQ(std::string::npos, output.find("at 008b"));
      // The calls appear in main's order, and CALL 0x8b prints under the shared name.
      EXPECT_EQ("set_global_and_exit(); | target_player_and_exit(); | target_player_and_exit(); | func_0040();",
         SourceTexts(*graph));
      EXPECT_EQ(0u, ItemAt(*graph, Conv::typeFuncStart, 0x60).m_xrefCount);
   }

   TEST(CodeGraphTest, PatternSearchDoesNotRetryTheBreakingOpcode)
   {
      std::string source = MainFunction("EXIT_OP") +
         "odd: PUSHBP\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n BPTOSP\n POPBP\n RET\n";
      auto graph = MakeGraph(source);
      graph->Decompile();
      // "odd" begins with two PUSHBP. The prologue pattern breaks on the second one, and the frame
      // that starts there is not recorded, so main stays the only function.
      EXPECT_EQ(1u, graph->Functions().size());
   }

   TEST(CodeGraphTest, FunctionWithoutEndIsNotRecorded)
   {
      auto graph = MakeGraph("main: START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n EXIT_OP\n");
      graph->LabelJumpTargets();
      graph->FindFunctions();
      // Without a RET, FindFunctions records no function.
      EXPECT_TRUE(graph->Functions().empty());
      // The list still begins with a function start item.
      EXPECT_EQ(Conv::typeFuncStart, graph->Items().front().m_type);
   }

   TEST(CodeGraphTest, FunctionEndsAtItsLastReturnBeforeTheNextFunction)
   {
      // "early" goes back to its caller from its middle and on past that
      // return when game_mins holds; "plain" ends at its only return; "open"
      // has no return before "after" begins and ends at the first one after
      // it, the end of the code, which takes "after" into it
      std::string source = MainFunction("CALL early\n CALL plain\n CALL open\n EXIT_OP") +
         Function("early", "PUSHI 3\n FETCHM\n BNE more\n BPTOSP\n POPBP\n RET\n"
            "more: PUSHI 4\n SAY_OP") +
         Function("plain", "PUSHI 5\n SAY_OP") +
         "open: PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n" + Function("after", "PUSHI 6\n SAY_OP");
      auto labels = GameKit::Assembler();
      labels.Assemble(source);
      auto pos = [&](const char* name) { return labels.GetLabels().at(name); };
      auto name = [&](const char* label) { return Conv::CodeGraph::GetFunctionName(static_cast<Uint16>(pos(label))); };

      auto graph = MakeGraph(source);
      ASSERT_EQ("", DecompileFailure(*graph));
      // Each end_pos is the BPTOSP three words before the next label, since BPTOSP, POPBP and RET
      // take one word each.
      EXPECT_EQ(pos("plain") - 3, graph->Functions().at(name("early")).end_pos);
      EXPECT_EQ(pos("open") - 3, graph->Functions().at(name("plain")).end_pos);
      EXPECT_EQ(GameKit::AssembleConvCode(source).size() - 3, graph->Functions().at(name("open")).end_pos);
      // main, early, plain and open; "after" lies inside open.
      EXPECT_EQ(4u, graph->Functions().size());

      // the return in the middle is a statement of the function
      std::string listing = graph->ListingText(false);
      // Labels print as label_ followed by the position in four hex digits, which Hex4 builds
      // here.
      std::string early = "void " + name("early") + "() // referenced 1 times\n{\n"
         "   if (game_mins) goto label_" + Base::String::Hex4(pos("more")) + ";\n"
         "   return;\n"
         "label_" + Base::String::Hex4(pos("more")) + ":;\n"
         "   say(\"s4\");\n"
         "} // end-function\n";
      EXPECT_NE(std::string::npos, listing.find(early)) << listing;
   }

   TEST(CodeGraphTest, AnalysisIsBreadthFirstWithCallers)
   {
      // fe and lonely have no caller. fg is called only from lonely.
      std::string source = MainFunction("CALL fb\n CALL fc\n CALL fb") +
         Function("fb", "CALL fd") +
         Function("fc", "CALL fb") +
         Function("fd", "") +
         Function("fe", "CALL fd") +
         Function("lonely", "CALL fg") +
         Function("fg", "");
      auto labels = GameKit::Assembler();
      labels.Assemble(source);
      auto pos = [&](const char* name) { return labels.GetLabels().at(name); };

      std::string output;
      auto graph = MakeGraph(source, Into(output));
      graph->Decompile();

      // The order is main, then fb and fc in main's call order, then fd found through fb. main's
      // second CALL fb adds no new entry.
      std::string expected = "analyzing function \"main\" at 0000\n";
      for (const char* name : { "fb", "fc", "fd" })
         expected += Base::String::Format("analyzing function \"func_%04x\" at %04x\n", pos(name), pos(name));

      // fg is called, but only from a function that nothing calls
      expected += Base::String::Format("removing function func_%04x, it is never called\n", pos("fg"));
      EXPECT_EQ(expected, output);

      std::string fb = Base::String::Format("func_%04x", pos("fb"));
      std::string fc = Base::String::Format("func_%04x", pos("fc"));
      // callers is a set, so main's two calls to fb leave one entry.
      EXPECT_EQ((std::set<std::string>{ "main", fc }), graph->Functions().at(fb).callers);
      // fe also calls fd, but fe is never analysed, so fb is fd's only caller.
      EXPECT_EQ(std::set<std::string>{ fb }, graph->Functions().at(Base::String::Format("func_%04x", pos("fd"))).callers);
      EXPECT_EQ(0u, graph->FindPos(pos("fg"))->m_xrefCount);
      EXPECT_EQ(0u, graph->Functions().at(Base::String::Format("func_%04x", pos("fg"))).callers.size());
   }

   TEST(CodeGraphTest, RecursionAndInvalidCall)
   {
      std::string source = MainFunction("CALL self\n CALL 0xffff") + Function("self", "CALL self");
      std::string output;
      auto graph = MakeGraph(source, Into(output));
      graph->Decompile();

      // The prologue fills 0 to 5 and CALL self takes 6 and 7, so CALL 0xffff sits at 8. "self"
      // starts at 13 (0x0d): six prologue words, four body words, three epilogue words.
      const Conv::GraphItem& invalid = ItemAt(*graph, Conv::typeOpcode, 8);
      EXPECT_EQ("invalid_FFFF", invalid.opcode_data.jump_target);
      EXPECT_EQ(0xffff, invalid.opcode_data.arg);
      EXPECT_EQ("   // 0008 CALL invalid_FFFF", graph->FormatItem(invalid));

      // the scan position is the call's operator (no arguments, no result)
      EXPECT_NE(std::string::npos, output.find(
         "discovered recursive function call to func_000d() at 0012\n")) << output;
      // The self-call adds nothing; only main is recorded as a caller.
      EXPECT_EQ(std::set<std::string>{ "main" }, graph->Functions().at("func_000d").callers);
      // the call text derives the name from the position again
      EXPECT_EQ("func_000d(); | func_ffff(); | func_000d();", SourceTexts(*graph));
   }

   TEST(CodeGraphTest, PositionIndexFindsTheFirstItem)
   {
      auto graph = MakeGraph(MainFunction("PUSHI_EFF 1\n PUSHI 7\n STO"));
      graph->Decompile();

      // every position's first item in list order
      for (Uint16 pos = 0; pos < 13; ++pos)
      {
         auto first = std::find_if(graph->Items().begin(), graph->Items().end(),
            [pos](const Conv::GraphItem& item) { return item.m_pos == pos; });
         if (first == graph->Items().end())
            EXPECT_THROW(graph->FindPos(pos), Base::RuntimeException);
         else
            EXPECT_EQ(&*first, &*graph->FindPos(pos)) << pos;
      }
      // At position 6 the assignment statement comes before the opcode items it folded, so FindPos
      // returns it.
      EXPECT_EQ("local_1 = 7;", graph->FindPos(6)->statement_data.statement);
   }

   TEST(CodeGraphTest, GlobalNames)
   {
      auto graph = MakeGraph(MainFunction("NOP"));
      EXPECT_EQ("global_12", graph->GetGlobalName(12));
      EXPECT_EQ("game_mins", graph->GetGlobalName(c_importedGlobalIndex));
      // With 16 reserved globals the indices run from 0 to 15, so 16 is out of range.
      EXPECT_THROW(graph->GetGlobalName(16), Base::RuntimeException);
   }

   struct CheckCase
   {
      const char* name;
      const char* source;
      const char* check; ///< expression text of the failed check
   };

   // In BranchIntoAnOperand, position 4 is the operand word of PUSHI 0 at 3. NoMain has neither
   // START nor a main label, and its failed check reads literally false. GlobalBeyondTheReserved
   // reads index 16 with 16 reserved.
   const CheckCase c_checkCases[] =
   {
      { "BranchIntoAnOperand", "main: START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n JMP 4\n BPTOSP\n POPBP\n RET\n",
         "target_pos != m_graph.end()" },
      { "BranchBeyondTheCode", "main: START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n BRA 0x100\n BPTOSP\n POPBP\n RET\n",
         "target_pos != m_graph.end()" },
      { "UnknownImport", "main: START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n PUSHI 0\n CALLI 9\n BPTOSP\n POPBP\n RET\n",
         "m_mapImportedFunctions.find(ifunc) != m_mapImportedFunctions.end()" },
      { "NoMain", " NOP\n NOP\n NOP\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n BPTOSP\n POPBP\n RET\n",
         "false" },
      { "GlobalBeyondTheReserved", "main: START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n PUSHI 16\n FETCHM\n BPTOSP\n POPBP\n RET\n",
         "memoryIndex < m_numGlobals" },
   };

   class CodeGraphCheckTest : public testing::TestWithParam<CheckCase>
   {
   };

   TEST_P(CodeGraphCheckTest, EndsWithTheReport)
   {
      auto graph = MakeGraph(GetParam().source);
      std::string report = DecompileFailure(*graph);
      // The report carries the text "): assertion failed (", then the expression, then ")".
      EXPECT_NE(std::string::npos, report.find(std::string("): assertion failed (") + GetParam().check + ")"))
         << report;
   }

   INSTANTIATE_TEST_SUITE_P(Cases, CodeGraphCheckTest, testing::ValuesIn(c_checkCases),
      [](const testing::TestParamInfo<CheckCase>& caseInfo) { return std::string(caseInfo.param.name); });

   TEST(CodeGraphCheckTest, EmptyCode)
   {
      // A graph with no code words at all, so the check on an empty item list fails.
      Conv::CodeGraph graph = MakeBareGraph({});
      std::string report = DecompileFailure(graph);
      EXPECT_NE(std::string::npos, report.find("): assertion failed (!m_graph.empty())")) << report;
   }
} // unnamed namespace
