// C as people write it: each habit that the listing's language takes is
// compiled, played in the machine and decompiled again, and the listing of
// the compiled code has the structure that the source had.
#include "CodeGraphFixture.hpp"
#include "ListingDifferential.hpp"
#include "ListingStructure.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace CodeGraphTesting;

namespace
{
   /// what a compiled source plays with the menu answered 1, function
   /// results 0 and every global 0
   std::vector<std::string> Played(const Conv::CompiledListing& compiled)
   {
      // Only the globals are set: sixteen words of 0, which a source such as CompoundAssignments,
      // writing global_5, relies on.
      ListingDifferential::Answers answers;
      answers.globals.assign(16, 0);
      ListingDifferential::Run run = ListingDifferential::RunCode(compiled.code, compiled.strings,
         ImportedFunctions(), answers, 10000);
      // A run that does not end fails the habit here, but its events are still returned so that
      // the test's comparison shows what it did play.
      EXPECT_TRUE(run.ended);
      return run.events;
   }

   // One case of the parameterised test: a source in the listing's language and the events its
   // compiled code must play, in order.
   struct Habit
   {
      // Becomes the test's name through the naming lambda of the instantiation, so each must be
      // unique and made only of letters and digits, as gtest requires.
      const char* name;
      const char* source;
      // Events are written as "say <text>" or "menu <texts>", in the order they are played.
      std::vector<std::string> played;
   };

   // Lets gtest print a failing parameter by its name instead of the raw bytes of the struct.
   void PrintTo(const Habit& habit, std::ostream* os)
   {
      *os << habit.name;
   }

   // Each expected list follows from tracing its source. In CompoundAssignments, x goes 10, 15,
   // 12, 24, 6, 2, then 3, 2, 1, 2, so "two" is said. In ACaseThatContinues, round 2 leaves the
   // switch by continue and skips its "end of a round". In ABreakOutOfADoWhileThatBeginsAnother,
   // the inner loop breaks when i reaches 2 and at once again at 3, so "inner" is said once and
   // "outer" twice. NamedLocalsAndAMenuFromOne expects the menu to be answered 1.
   const Habit c_habits[] =
   {
      { "CommentOverLines",
         "/* Greets,\n   then leaves. */\n"
         "void main()\n{\n   /* one\n      two */ say(\"Hello /* not a comment */\");\n   exit;\n}\n",
         { "say Hello /* not a comment */" } },
      { "ElseIfChain",
         "void main()\n{\n   int n;\n   n = 2;\n"
         "   if (n == 1) {\n      say(\"one\");\n   } else if (n == 2) {\n      say(\"two\");\n"
         "   } else if (n == 3) {\n      say(\"three\");\n   } else {\n      say(\"many\");\n   }\n}\n",
         { "say two" } },
      { "NamedLocalsAndAMenuFromOne",
         "void main()\n{\n   int answer;\n   int menu[3];\n"
         "   menu[1] = \"Yes\";\n   menu[2] = \"No\";\n   menu[3] = 0;\n"
         "   answer = babl_menu(menu);\n   if (answer == 1) {\n      say(\"You said yes\");\n   }\n}\n",
         { "menu Yes No", "say You said yes" } },
      { "NamedFunctionAndParameter",
         "void hello(int times)\n{\n   int count;\n   count = 0;\n"
         "   while (count < times) {\n      say(\"hello\");\n      count++;\n   }\n}\n\n"
         "void main()\n{\n   hello(3);\n}\n",
         { "say hello", "say hello", "say hello" } },
      { "CompoundAssignments",
         "void main()\n{\n   int x;\n   x = 10;\n   x += 5;\n   x -= 3;\n   x *= 2;\n   x /= 4;\n   x %= 4;\n"
         "   ++x;\n   x--;\n   --x;\n   x++;\n   global_5 += x;\n"
         "   if (x == 2) {\n      say(\"two\");\n   } else {\n      say(\"not two\");\n   }\n}\n",
         { "say two" } },
      { "CasesThatLeaveWithoutBreak",
         "void main()\n{\n   int turns;\n   turns = 0;\nask:\n   turns++;\n"
         "   switch (turns) {\n   case 1:\n      say(\"first\");\n      goto ask;\n"
         "   case 2:\n      say(\"second\");\n      break;\n"
         "   case 3:\n      say(\"third\");\n      exit;\n   }\n"
         "   if (turns < 3) goto ask;\n   say(\"never\");\n}\n",
         { "say first", "say second", "say third" } },
      { "ACaseThatReturns",
         "void pick(int which)\n{\n   switch (which) {\n   case 1:\n      say(\"one\");\n      return;\n"
         "   case 2:\n      say(\"two\");\n      break;\n   }\n   say(\"after\");\n}\n\n"
         "void main()\n{\n   pick(1);\n   pick(2);\n}\n",
         { "say one", "say two", "say after" } },
      { "ACaseThatContinues",
         "void main()\n{\n   int i;\n   i = 0;\n   while (i < 3) {\n      i++;\n"
         "      switch (i) {\n      case 2:\n         continue;\n      case 3:\n         say(\"three\");\n"
         "         break;\n      default:\n         say(\"one\");\n"
         "      }\n      say(\"end of a round\");\n   }\n}\n",
         { "say one", "say end of a round", "say three", "say end of a round" } },
      { "DoWhileWithBreakAndContinue",
         "void main()\n{\n   int i;\n   i = 0;\n   do {\n      i += 1;\n      if (i == 2) {\n         continue;\n"
         "      }\n      if (i >= 4) {\n         break;\n      }\n      say(\"round\");\n   } while (i < 9);\n}\n",
         { "say round", "say round" } },
      { "ABreakOutOfADoWhileThatBeginsAnother",
         "void main()\n{\n   int i;\n   int j;\n   i = 0;\n   j = 0;\n"
         "   do {\n      do {\n         i++;\n         if (i >= 2) {\n            break;\n         }\n"
         "         say(\"inner\");\n      } while (i < 5);\n      say(\"outer\");\n      j++;\n"
         "   } while (j < 2);\n}\n",
         { "say inner", "say outer", "say outer" } },
      { "EscapedTexts",
         "void main()\n{\n   say(\"Mind the \\\"dark\\\", friend.\");\n   say(\"a\\\\n is no line feed\");\n"
         "   say(\"tab\\there\\x7f\");\n}\n",
         { "say Mind the \"dark\", friend.", "say a\\n is no line feed", "say tab\there\x7f" } },
   };

   // The fixture carries only the Habit parameter and adds no setup of its own.
   class ListingHabitTest : public testing::TestWithParam<Habit>
   {
   };

   TEST_P(ListingHabitTest, CompilesPlaysAndReadsBackWithItsStructure)
   {
      const Habit& habit = GetParam();
      // An exception from parsing or compiling fails only this habit, because gtest reports it for
      // the test that threw it.
      Conv::CompiledListing compiled = Conv::CompileListing(Conv::ParseListing(habit.source), TestListingContext());
      EXPECT_EQ(habit.played, Played(compiled));

      std::string listing = DecompiledListing(compiled.code, compiled.strings);
      // Source and listing are compared only through ListingStructure's words, each joined into
      // one string; on a mismatch the listing is printed to show the difference.
      EXPECT_EQ(ListingStructure::Joined(ListingStructure::Words(habit.source)),
         ListingStructure::Joined(ListingStructure::Words(listing))) << listing;

      // the listing compiles again, to code that plays the same
      EXPECT_EQ(habit.played, Played(Conv::CompileListing(Conv::ParseListing(listing), TestListingContext()))) << listing;
   }

   // Instantiates the test once for every entry of c_habits, each named after the habit's name
   // field.
   INSTANTIATE_TEST_SUITE_P(Habits, ListingHabitTest, testing::ValuesIn(c_habits),
      [](const testing::TestParamInfo<Habit>& paramInfo) { return std::string(paramInfo.param.name); });

} // unnamed namespace
