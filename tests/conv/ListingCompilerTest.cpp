// The listing compiled back: decompiling the compiled code gives the listing
// again, up to the names that positions give; what cannot be compiled ends
// with the place and what was expected there.
#include "CodeGraphFixture.hpp"
#include "ListingDifferential.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "support/ConvProgramGenerator.hpp"
#include "support/ListingNames.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

using namespace CodeGraphTesting;
using namespace std::string_view_literals;

namespace
{
   std::string Listing(const Conv::CodeGraph& graph)
   {
      return ListingDifferential::Listing(graph);
   }

   Conv::ListingContext Context()
   {
      return TestListingContext();
   }

   /// the listing of the code
   std::string Decompiled(const std::vector<Uint16>& code, const std::vector<std::string>& strings)
   {
      return DecompiledListing(code, strings);
   }

   using TestSupport::WithoutPositions;

   /// compiles the listing of the code and decompiles the result
   std::string RoundTrip(const std::string& listing)
   {
      Conv::CompiledListing compiled = Conv::CompileListing(Conv::ParseListing(listing), Context());
      return Decompiled(compiled.code, compiled.strings);
   }

   TEST(ListingCompilerTest, SampleShapesCompileToTheirListing)
   {
      // every statement form, each in the shape the game's compiler gives it
      std::string source = MainFunction(
         // if/else and an inverted if
         " PUSHI_EFF 1\n FETCHM\n BEQ e1\n PUSHI 3\n SAY_OP\n BRA d1\n e1: PUSHI 4\n SAY_OP\n d1:\n"
         " PUSHI_EFF 2\n FETCHM\n PUSHI_EFF 1\n FETCHM\n OPAND\n BEQ s2\n JMP t2\n s2: PUSHI 5\n SAY_OP\n t2:\n"
         // while with continue, do-while
         "w: PUSHI_EFF 1\n FETCHM\n PUSHI 3\n TSTLT\n BEQ wo\n PUSHI_EFF 1\n PUSHI_EFF 1\n FETCHM\n PUSHI 1\n OPADD\n STO\n"
         " PUSHI_EFF 2\n FETCHM\n BEQ wn\n JMP w\n wn: BRA w\n wo:\n"
         "dw: PUSHI 6\n SAY_OP\n PUSHI_EFF 2\n FETCHM\n BEQ dwo\n JMP dw\n dwo:\n"
         // a menu and a switch over its answer
         " PUSHI 1\n PUSHI_EFF 8\n OFFSET\n PUSHI 7\n STO\n PUSHI 2\n PUSHI_EFF 8\n OFFSET\n PUSHI 0\n STO\n"
         " PUSHI_EFF 1\n PUSHI_EFF 8\n PUSHI 1\n CALLI 2\n POP\n POP\n PUSH_REG\n STO\n"
         " PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 8\n SAY_OP\n JMP se\n"
         "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ cd\n PUSHI 9\n SAY_OP\n JMP se\n cd: PUSHI 10\n SAY_OP\n se:\n"
         // globals, arithmetic, a call with an inlined constant and a result
         " PUSHI 5\n PUSHI 5\n FETCHM\n PUSHI_EFF 1\n FETCHM\n PUSHI 2\n OPMUL\n OPSUB\n STO\n"
         " PUSHI_EFF 3\n PUSHI 11\n STO\n PUSHI_EFF 4\n PUSHI_EFF 3\n PUSHI_EFF 1\n PUSHI 2\n CALLI 1\n POP\n POP\n POP\n"
         " PUSH_REG\n STO\n"
         // a call of an own function with a parameter and a result, gotos, exit
         " PUSHI_EFF 5\n PUSHI_EFF 1\n CALL helper\n POP\n PUSH_REG\n STO\n"
         " PUSHI_EFF 5\n FETCHM\n BNE w\n JMP main_end\n EXIT_OP") +
         Function("helper", "PUSHI_EFF -2\n FETCHM\n FETCHM\n PUSHI 1\n OPADD\n SAVE_REG\n POP", 2);
      auto graph = MakeGraph(source);
      graph->Decompile();
      std::string listing = Listing(*graph);

      // Labels and function names carry code positions, which the compiler may place differently,
      // so positions are stripped before comparing; on failure the listing is printed.
      EXPECT_EQ(WithoutPositions(listing), WithoutPositions(RoundTrip(listing))) << listing;
   }

   // One listing that the compiler must reject, with the exact message and place it must report.
   struct ErrorCase
   {
      // Names the instantiated test; for UnclosedBlock it also tells the test to leave out the
      // function's closing line.
      const char* name;
      std::string_view body; ///< main's statements
      unsigned int line;    ///< the place of the error, main's head on line 3
      // Columns count from 1: in "   nobody = 1;" the name starts after three spaces, at column 4.
      unsigned int column;
      const char* expected;
   };

   // Lets googletest print a case by its name instead of its raw bytes.
   void PrintTo(const ErrorCase& errorCase, std::ostream* os)
   {
      *os << errorCase.name;
   }

   const ErrorCase c_errorCases[] =
   {
      { "UnknownVariable", "   nobody = 1;\n", 5, 4,
         "a variable: a local or a parameter of the function, global_N or an imported global, not \"nobody\"" },
      { "UndeclaredLocal", "   local_7 = 3;\n", 5, 4, "a local that the function declares, not local_7" },
      { "ElementPastTheArray", "   local_3[5] = 1;\n", 5, 12, "an element from 1 to 4 of local_3, not 5" },
      { "ElementZero", "   local_1 = local_3[0];\n", 5, 22, "an element from 1 to 4 of local_3, not 0" },
      { "CompoundOfAText", "   local_1 += \"s3\";\n", 5, 15, "a number, not a text" },
      { "StepOfNothing", "   local_1 + 1;\n", 5, 15, "\"=\" or a call" },
      { "UnknownEscape", "   say(\"a\\sb\");\n", 5, 10,
         "unknown escape \\s (expected \\\", \\\\, \\n, \\r, \\t or \\xHH)" },
      { "ControlByteInAText", "   say(\"a\x01" "b\");\n", 5, 10, "the byte 0x01 written as \\x01" },
      { "ControlByteOutsideAText", "   exit;\x02\n", 5, 9, "text, not the byte 0x02" },
      { "NulInAComment", "   exit; // a\0b\n"sv, 5, 14, "text, not the byte 0x00" },
      { "UnclosedComment", "   exit; /* open\n   exit;\n", 5, 10, "the end of the comment (*/) that begins here" },
      { "KeywordAsLabel", "while:;\n", 5, 1, "a label's name, not the word \"while\"" },
      { "KeywordAsRawLabel", "   if:\n", 5, 4, "a label's name, not the word \"if\"" },
      { "UnknownFunction", "   nothing();\n", 5, 4, "a function of the conversation or one it imports, not \"nothing\"" },
      { "WrongArgumentCount", "   local_1 = compare(local_2);\n", 5, 14, "2 arguments for compare, not 1" },
      { "BreakOutsideALoop", "   break;\n", 5, 4, "break inside a loop or a switch" },
      { "ContinueInASwitchOnly",
         "   switch (local_1) {\n   case 1:\n      continue;\n   } // end-switch\n", 7, 7, "continue inside a loop" },
      { "LabelNeverSet", "   goto label_0100;\n", 5, 4, "a label that is set somewhere: \"label_0100\" is used but never set" },
      { "LabelSetTwice", "label_0010:;\nlabel_0010:;\n", 6, 1, "a label that is set only once, not \"label_0010\" again" },
      { "TextWhereANumberIsRequired", "   local_1 = local_2[\"s3\"];\n", 5, 22, "a number, not a text" },
      { "TextToSayMissing", "   say(local_1);\n", 5, 8, "the text to say, in quotes" },
      { "GlobalBeyondTheReserved", "   global_16 = 1;\n", 5, 4, "a global below 16, not global_16" },
      { "NumberTooLarge", "   local_1 = 65536;\n", 5, 14, "a number from 0 to 65535" },
      { "UnclosedBlock", "   if (local_1) {\n", 6, 1, "\"}\" before the end of the listing" },
   };

   class ListingErrorTest : public testing::TestWithParam<ErrorCase>
   {
   };

   TEST_P(ListingErrorTest, NamesThePlaceAndWhatWasExpected)
   {
      const ErrorCase& errorCase = GetParam();
      // main declares local_1, local_2 and the array local_3 on the line of its brace
      std::string listing = std::string("; conversation for Test (1)\n\nvoid main()\n{ int local_1; int local_2; "
         "int local_3[4];\n") + std::string(errorCase.body) +
         (std::string(errorCase.name) == "UnclosedBlock" ? "" : "} // end-function\n");
      // A listing that compiles fails the test through FAIL; an exception other than ListingError
      // leaves the try and fails the test as well.
      try
      {
         Conv::CompileListing(Conv::ParseListing(listing), Context());
         FAIL() << "compiled:\n" << listing;
      }
      catch (const Conv::ListingError& error)
      {
         // Message, line and column are each compared, so a right message at a wrong place still
         // fails.
         EXPECT_EQ(errorCase.expected, std::string(error.what()));
         EXPECT_EQ(errorCase.line, error.Place().line);
         EXPECT_EQ(errorCase.column, error.Place().column);
      }
   }

   // Each case's name becomes its test name, so the names must stay unique and made only of
   // identifier characters.
   INSTANTIATE_TEST_SUITE_P(Errors, ListingErrorTest, testing::ValuesIn(c_errorCases),
      [](const testing::TestParamInfo<ErrorCase>& paramInfo) { return std::string(paramInfo.param.name); });

   TEST(ListingErrorTest, CodeBeyondTheMachinesWords)
   {
      // 22,000 texts of three words each
      std::string listing = "; conversation for Test (1)\n\nvoid main()\n{\n";
      for (int count = 0; count < 22000; ++count)
         listing += "   say(\"s3\");\n";
      listing += "} // end-function\n";
      try
      {
         Conv::CompileListing(Conv::ParseListing(listing), Context());
         FAIL() << "compiled";
      }
      catch (const Conv::ListingError& error)
      {
         EXPECT_EQ("code within the archive's limit of 65,535 words", std::string(error.what()));
         // main's frame takes six words, each text three
         EXPECT_EQ(5u + 21843u, error.Place().line);
      }
   }

   TEST(ListingErrorTest, NestingTooDeep)
   {
      std::string listing = "; conversation for Test (1)\n\nvoid main()\n{\n   local_1 = " + std::string(600, '(') +
         "1" + std::string(600, ')') + ";\n} // end-function\n";
      try
      {
         Conv::ParseListing(listing);
         FAIL() << "parsed";
      }
      catch (const Conv::ListingError& error)
      {
         EXPECT_EQ("parts nested fewer than 500 deep", std::string(error.what()));
         EXPECT_EQ(5u, error.Place().line);
      }
   }

   /// the previous code of a program and its listing
   struct Previous
   {
      std::vector<Uint16> code;
      std::string listing;
      Conv::PreviousCode previous;
   };

   Previous PreviousOfCode(const std::vector<Uint16>& code)
   {
      Previous result;
      result.code = code;
      Conv::LoadedConversation conversation;
      conversation.code = result.code;
      conversation.globalsReserved = 16;
      conversation.importedFunctions = ImportedFunctions();
      conversation.importedGlobals = { { c_importedGlobalIndex, { dataTypeInt, "game_mins" } } };
      Conv::CodeGraph graph(conversation, TestStrings());
      graph.Decompile();
      result.listing = Listing(graph);
      result.previous = Conv::PreviousCodeOf(graph, result.code, result.listing);
      return result;
   }

   Previous PreviousOf(const std::string& source)
   {
      return PreviousOfCode(GameKit::AssembleConvCode(source));
   }

   // Counting each operand as a word, main holds positions 0 to 14, unused starts at 15 (0x0f) and
   // helper at 26 (0x1a), the numbers in the names unused_000f and func_001a. The helper sets
   // local 1 to 1, and its loop says text 4 once before clearing it, so a run says s3, s4, s5.
   const char* const c_twoFunctions =
      "main: START\n PUSHBP\n SPTOBP\n PUSHI 2\n ADDSP\n PUSHI 3\n SAY_OP\n CALL helper\n EXIT_OP\n"
      "main_end: BPTOSP\n POPBP\n RET\n"
      // a function that nothing calls, between the two
      "unused: PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n PUSHI 9\n SAY_OP\n BPTOSP\n POPBP\n RET\n"
      "helper: PUSHBP\n SPTOBP\n PUSHI 2\n ADDSP\n PUSHI_EFF 1\n PUSHI 1\n STO\n"
      "top: PUSHI_EFF 1\n FETCHM\n BEQ out\n PUSHI 4\n SAY_OP\n PUSHI_EFF 1\n PUSHI 0\n STO\n JMP top\n"
      "out: PUSHI 5\n SAY_OP\n"
      " BPTOSP\n POPBP\n RET\n";

   // Seed 1 uses the hand-written program and seeds 2 to 50 use generated ones. With its own
   // previous code, an unchanged listing must give the same words, no moved function and the test
   // strings unchanged.
   TEST(ListingCompilerTest, AnUnchangedListingKeepsTheCodeWordForWord)
   {
      for (unsigned int seed = 1; seed <= 50; ++seed)
      {
         std::string source = seed == 1 ? std::string(c_twoFunctions) :
            TestSupport::ConvProgramGenerator(SeededChoices(seed, 7)).Generate();
         Previous previous = PreviousOf(source);
         Conv::CompiledListing compiled = Conv::CompileListing(Conv::ParseListing(previous.listing), Context(),
            previous.previous);
         EXPECT_EQ(previous.code, compiled.code) << "seed " << seed;
         EXPECT_TRUE(compiled.moved.empty()) << "seed " << seed;
         EXPECT_EQ(TestStrings(), compiled.strings);
      }
   }

   TEST(ListingCompilerTest, AnEditChangesItsFunctionAndMovesWhatFollows)
   {
      Previous previous = PreviousOf(c_twoFunctions);
      std::string edited = previous.listing;
      size_t at = edited.find("say(\"s3\");");
      ASSERT_NE(std::string::npos, at) << edited;
      // The ten characters of say("s3"); are replaced by themselves plus a new say, so only main's
      // text changes.
      edited.replace(at, 10, "say(\"s3\");\n   say(\"A new text\");");

      Conv::CompiledListing compiled = Conv::CompileListing(Conv::ParseListing(edited), Context(), previous.previous);

      // main grew by a PUSHI and a SAY_OP: what follows moved by three
      // words, the function nothing calls as it was
      ASSERT_EQ(previous.code.size() + 3, compiled.code.size());
      // Functions are recorded in code order (main, unused, helper), so index 1 is the function
      // nothing calls.
      ASSERT_EQ(3u, previous.previous.functions.size());
      const Conv::PreviousCode::Function& unused = previous.previous.functions[1];
      // The three inserted words shift unused from 0x0f to 0x12, but its words are carried over
      // unchanged.
      EXPECT_TRUE(std::equal(previous.code.begin() + unused.start, previous.code.begin() + unused.end,
         compiled.code.begin() + unused.start + 3));
      ASSERT_EQ(2u, compiled.moved.size());
      EXPECT_EQ("function unused_000f moved from 000f to 0012", compiled.moved[0]);
      EXPECT_EQ("function func_001a moved from 001a to 001d", compiled.moved[1]);
      // The new text is appended at the end of the string table.
      EXPECT_EQ("A new text", compiled.strings.back());

      // the call follows the helper, whose loop jumps within its new place
      ListingDifferential::Answers answers;
      // RunCode reserves as many globals as it is given: here sixteen, all zero.
      answers.globals.assign(16, 0);
      ListingDifferential::Run run = ListingDifferential::RunCode(compiled.code, compiled.strings,
         ImportedFunctions(), answers, 1000);
      // A run cut off by the 1000-step limit would not count as ended.
      EXPECT_TRUE(run.ended);
      std::vector<std::string> expected = { "say s3", "say A new text", "say s4", "say s5" };
      EXPECT_EQ(expected, run.events);
   }

   TEST(ListingCompilerTest, AnOlderSourceAfterAnEditGivesTheOlderCodeBack)
   {
      // the edit moves the functions after main, and the listing names them by their new places
      Previous original = PreviousOf(c_twoFunctions);
      std::string edited = original.listing;
      size_t at = edited.find("say(\"s3\");");
      ASSERT_NE(std::string::npos, at) << edited;
      edited.replace(at, 10, "say(\"s3\");\n   say(\"s4\");");
      Previous afterEdit = PreviousOfCode(
         Conv::CompileListing(Conv::ParseListing(edited), Context(), original.previous).code);
      // The inserted say("s4") adds three words, so the helper now lies at 0x1d.
      ASSERT_NE(std::string::npos, afterEdit.listing.find("func_001d")) << afterEdit.listing;

      // the older source names the helper func_001a: the func_001d that it no
      // longer has goes, and func_001a goes back to its place. Again and
      // again, the code keeps its size and runs as before.
      ListingDifferential::Answers answers;
      answers.globals.assign(16, 0);
      // The original code's events are what every round must reproduce.
      std::vector<std::string> said = ListingDifferential::RunCode(original.code, TestStrings(), ImportedFunctions(),
         answers, 1000).events;
      size_t size = 0;
      for (int round = 0; round < 3; ++round)
      {
         // The older listing is compiled against the record made after the edit, whose function
         // names differ from the listing's.
         Conv::CompiledListing back = Conv::CompileListing(Conv::ParseListing(original.listing), Context(),
            afterEdit.previous);
         // Only round 0 sets the size; later rounds must match it, so the code does not grow from
         // round to round.
         size = round == 0 ? back.code.size() : size;
         EXPECT_EQ(size, back.code.size()) << "round " << round;
         EXPECT_EQ(said, ListingDifferential::RunCode(back.code, TestStrings(), ImportedFunctions(), answers,
            1000).events);
         Previous backListed = PreviousOfCode(back.code);
         EXPECT_NE(std::string::npos, backListed.listing.find("void func_001a(")) << backListed.listing;
         // Compiling the edited listing against the restored code's record gives the next round
         // its after-edit state.
         afterEdit = PreviousOfCode(Conv::CompileListing(Conv::ParseListing(edited), Context(),
            backListed.previous).code);
      }
   }

   TEST(ListingCompilerTest, ACallOfADeletedFunctionNamesIt)
   {
      Previous previous = PreviousOf(c_twoFunctions);
      std::string edited = previous.listing;
      size_t helper = edited.find("void func_001a(");
      ASSERT_NE(std::string::npos, helper) << edited;
      // Erasing from the helper's head removes it and all text after it from the listing.
      edited.erase(helper);

      // main is unchanged, but the function it calls went: it is compiled from its text
      try
      {
         Conv::CompileListing(Conv::ParseListing(edited), Context(), previous.previous);
         ADD_FAILURE() << "compiled a call of a deleted function";
      }
      catch (const Conv::ListingError& error)
      {
         EXPECT_EQ("a function of the conversation or one it imports, not \"func_001a\"", std::string(error.what()));
      }
   }

   TEST(ListingCompilerTest, RandomProgramsCompiledFromTheirListingRunAsBefore)
   {
      for (unsigned int seed = 1; seed <= 300; ++seed)
      {
         std::string source = TestSupport::ConvProgramGenerator(SeededChoices(seed, 7)).Generate();
         auto graph = MakeGraph(source);
         graph->Decompile();
         std::string listing = ListingDifferential::Listing(*graph);

         // Declared outside the try so that the code is usable after it.
         Conv::CompiledListing compiled;
         try
         {
            compiled = Conv::CompileListing(Conv::ParseListing(listing), Context());
         }
         catch (const Conv::ListingError& error)
         {
            // FAIL inside the catch ends the test at the first seed that does not compile,
            // printing the place and the whole listing.
            FAIL() << "seed " << seed << ": " << error.Place().line << ":" << error.Place().column << ": "
               << error.what() << "\n" << listing;
         }

         std::vector<Uint16> code = GameKit::AssembleConvCode(source);
         for (const ListingDifferential::Answers& answers : ListingDifferential::ThreeAnswerSets())
         {
            ListingDifferential::Run original = ListingDifferential::RunCode(code, TestStrings(),
               ImportedFunctions(), answers, 3000);
            ListingDifferential::Run again = ListingDifferential::RunCode(compiled.code, compiled.strings,
               ImportedFunctions(), answers, 3000);
            // ASSERT_EQ stops at the first disagreeing run; Compare returns an empty text when the
            // runs agree.
            ASSERT_EQ("", ListingDifferential::Compare(original, again)) << "seed " << seed << "\n" << listing;
         }
      }
   }
} // unnamed namespace
