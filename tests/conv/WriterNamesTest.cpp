// The writer's names put back into a listing: each positional name is
// replaced where the code still has what it names, in its own function
// only, and never inside a text.
#include "conv/WriterNames.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
   const char* const c_listing =
      "void main() // referenced 1 times\n"
      "{\n"
      "   int local_1;\n"
      "   local_1 = 2;\n"
      "   func_0020(local_1);\n"
      "} // end-function\n"
      "\n"
      "void func_0020(int param1) // referenced 1 times\n"
      "{\n"
      "   int local_1;\n"
      "   int local_2;\n"
      "   int local_2[3];\n"
      "label_0031:;\n"
      "   local_1 = param1 + local_2[1];\n"
      "   say(\"local_1 and label_0031 stay in a text\");\n"
      "   if (local_1) goto label_0031;\n"
      "   expression: local_10 (value-of); level=255\n"
      "} // end-function\n";

   // Maps function names to code positions. This is how names keyed by position, such as 0x0020,
   // find func_0020 in the text.
   const std::map<std::string, Uint16> c_starts = { { "main", 0x0000 }, { "func_0020", 0x0020 } };

   // Local 1 is named in both functions, with different names. The result shows that each name is
   // replaced only inside its own function.
   Conv::SlotNames Names()
   {
      Conv::SlotNames names;
      names.functions[0x0000].locals[1] = "visits";
      Conv::FunctionNames& helper = names.functions[0x0020];
      helper.name = "count";
      helper.params[1] = "times";
      helper.locals[1] = "total";
      helper.locals[2] = "menu";
      helper.arrays.push_back(2);
      names.labels[0x0031] = "again";
      return names;
   }

   // Traced: local_1 becomes visits in main but total in func_0020. func_0020 becomes count at
   // both the call and the head, and param1 becomes times. The plain "int local_2;" line goes, and
   // the array line becomes menu[3]. label_0031 becomes again. The text and local_10 stay as they
   // are, and local_1 is not matched inside local_10.
   TEST(WriterNamesTest, EachNameStandsForItsPlaceInItsFunction)
   {
      EXPECT_EQ(std::string(
         "void main() // referenced 1 times\n"
         "{\n"
         "   int visits;\n"
         "   visits = 2;\n"
         "   count(visits);\n"
         "} // end-function\n"
         "\n"
         "void count(int times) // referenced 1 times\n"
         "{\n"
         "   int total;\n"
         "   int menu[3];\n"
         "again:;\n"
         "   total = times + menu[1];\n"
         "   say(\"local_1 and label_0031 stay in a text\");\n"
         "   if (total) goto again;\n"
         "   expression: local_10 (value-of); level=255\n"
         "} // end-function\n"), Conv::WithWriterNames(c_listing, c_starts, Names()));
   }

   TEST(WriterNamesTest, TellsTheListingsLineOfEachLine)
   {
      // the plain declaration of the array's first slot (line 11) is left out
      std::vector<unsigned int> origins;
      // origins is filled with the 1-based listing line of each output line, so the output has 17
      // lines for the listing's 18.
      Conv::WithWriterNames(c_listing, c_starts, Names(), &origins);
      EXPECT_EQ((std::vector<unsigned int>{ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18 }), origins);
      // without names every line stays
      Conv::WithWriterNames(c_listing, c_starts, Conv::SlotNames(), &origins);
      // Having 18 entries right after 17 shows that each call replaces the vector's contents
      // rather than adding to them.
      EXPECT_EQ(18u, origins.size());
      EXPECT_EQ(18u, origins.back());
   }

   TEST(WriterNamesTest, WithoutNamesTheListingStaysAsItIs)
   {
      EXPECT_EQ(std::string(c_listing), Conv::WithWriterNames(c_listing, c_starts, Conv::SlotNames()));
      // a name of a label the code does not have names nothing
      Conv::SlotNames names;
      // The listing has no label_0040, so this name finds nothing to replace.
      names.labels[0x0040] = "nowhere";
      EXPECT_EQ(std::string(c_listing), Conv::WithWriterNames(c_listing, c_starts, names));
   }

   TEST(WriterNamesTest, NamesOfAFunctionTheCodeDoesNotHaveDoNotFit)
   {
      std::string note = "a note from before";
      const Conv::SlotNames fitting = Names();
      // When every function the names refer to starts in c_starts, the names come back unchanged,
      // and the earlier text in note is cleared.
      EXPECT_EQ(fitting, Conv::FittingNames(c_starts, fitting, note));
      EXPECT_EQ("", note);
      Conv::SlotNames names = Names();
      names.functions[0x0022].name = "moved";
      // Function 0x0022 is not a start, so no names are kept at all, not just the others, and note
      // says which position failed.
      EXPECT_TRUE(Conv::FittingNames(c_starts, names, note).empty());
      EXPECT_EQ("the writer's names do not fit the code (no function starts at 0022)", note);
   }

} // unnamed namespace
