// A source as a person keeps it: the decompiler's comments and a switch
// case's dead break dropped. Compiled fresh, every slot of the sample game
// reads back as the decompiler wrote it, up to the names that positions give:
// nothing that a person drops carries any meaning for the compiler.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "support/ListingNames.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace TalkforgeTest;
using Talkforge::Commands::CompileConv;
using Talkforge::Commands::DecompileConv;
using TestSupport::WithoutPositions;

namespace
{
   /// what a person drops from a decompiled source
   enum TidyKind
   {
      closingComment,   // "} // end-if", end-while, end-switch, end-function
      referenceCount,   // "void start() // referenced 1 times"
      stringArgument,   // "\"ember\" /* 2 */"
      stringAssignment, // "local_2[1] = \"Farewell.\"; // 4;"
      deadBreak,        // a case's "break;" right after "goto label_02b8;"
      tidyKinds
   };

   struct TidiedSource
   {
      std::string text;
      std::array<size_t, tidyKinds> drops{}; // how many of each kind were dropped
   };

   /// a line that the pattern matches keeps only the pattern's first group
   void Drop(std::string& line, const std::regex& pattern, size_t& drops)
   {
      std::smatch kept;
      if (!std::regex_match(line, kept, pattern))
         return;
      ++drops;
      line = kept.str(1);
   }

   /// drops the number after each text of the line: the texts are found from
   /// the line's start, so that a number's look-alike inside a text stays
   void DropStringNumbers(std::string& line, TidiedSource& tidied)
   {
      static const std::regex c_text("\"(?:[^\"\\\\]|\\\\.)*\"");
      static const std::regex c_argumentNumber("^ /\\* [0-9]+ \\*/");
      static const std::regex c_assignmentNumber("^; // [0-9]+;$");
      std::string result;
      std::string::const_iterator last = line.cbegin();
      for (std::sregex_iterator text(line.cbegin(), line.cend(), c_text), end; text != end; ++text)
      {
         std::string::const_iterator after = line.cbegin() + text->position() + text->length();
         result.append(last, after);
         last = after;
         std::smatch number;
         if (std::regex_search(after, line.cend(), number, c_argumentNumber))
         {
            ++tidied.drops[stringArgument];
            last += number.length();
         }
         else if (std::regex_search(after, line.cend(), number, c_assignmentNumber) && text->position() >= 3 &&
            line.compare(static_cast<size_t>(text->position()) - 3, 3, " = ") == 0)
         {
            ++tidied.drops[stringAssignment];
            result += ";";
            last = line.cend();
         }
      }
      result.append(last, line.cend());
      line = result;
   }

   /// The source as a person tidies it. Every drop is safe, because:
   /// - a closing comment only names the block that its "}" closes; the
   ///   braces alone say where a block ends;
   /// - a reference count is what the decompiler counted of the calls; the
   ///   compiler counts nothing from it;
   /// - a string's number, "/* 12 */" after an argument or "// 12;" after an
   ///   assignment, is the string's place in the slot's string block; the
   ///   compiler finds a text's number from the text itself;
   /// - a "break;" right after a goto, a return or an exit in a switch case
   ///   is never reached; the compiler closes a case that ends in a jump by
   ///   itself.
   TidiedSource Tidy(const std::string& source)
   {
      static const std::regex c_closingComment("(\\s*\\}) // end-(if|while|switch|function)");
      static const std::regex c_referenceCount("(\\S.*\\)) // referenced [0-9]+ times");
      static const std::regex c_jump("\\s*(goto \\w+|return( .*)?|exit);");
      static const std::regex c_break("\\s*break;");
      static const std::regex c_switchHead("\\s*switch \\(.*\\) \\{");

      TidiedSource tidied;
      std::vector<std::string> lines;
      // whether each open block is a switch: a break is dead only in a case
      std::vector<bool> inSwitch;
      std::istringstream input(source);
      for (std::string line; std::getline(input, line);)
      {
         Drop(line, c_closingComment, tidied.drops[closingComment]);
         Drop(line, c_referenceCount, tidied.drops[referenceCount]);
         DropStringNumbers(line, tidied);

         if (std::regex_match(line, c_break) && !inSwitch.empty() && inSwitch.back() && !lines.empty() &&
            std::regex_match(lines.back(), c_jump))
         {
            ++tidied.drops[deadBreak];
            continue;
         }
         size_t first = line.find_first_not_of(' ');
         if (first != std::string::npos && line[first] == '}' && !inSwitch.empty())
            inSwitch.pop_back();
         if (!line.empty() && line.back() == '{')
            inSwitch.push_back(std::regex_match(line, c_switchHead));
         lines.push_back(line);
      }
      for (const std::string& line : lines)
         tidied.text += line + "\n";
      return tidied;
   }

   /// the source without its texts and without its header line, the one
   /// line that starts with ';': what is left of a tidied source holds no comment
   std::string WithoutTexts(const std::string& source)
   {
      static const std::regex c_text("\"(?:[^\"\\\\]|\\\\.)*\"");
      std::string rest;
      std::istringstream input(source);
      for (std::string line; std::getline(input, line);)
      {
         if (line.empty() || line[0] != ';')
            rest += std::regex_replace(line, c_text, "\"\"") + "\n";
      }
      return rest;
   }

   class TidiedSourceTest : public testing::TestWithParam<GameKit::GameVariant>
   {
   };

   TEST_P(TidiedSourceTest, CompilesFreshToTheListingOfTheUntidiedSource)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GetParam());
      std::string source = folder.Path() + "slot.c";

      // the listing of every slot that holds a conversation, all taken
      // before the first compile changes the game
      std::map<Uint16, std::string> originals;
      for (Uint16 slot = 0; slot < 32; ++slot)
      {
         if (ErrorOf([&] { DecompileConv(game, slot, source, true); }) == "no error")
            originals[slot] = ReadText(source);
      }
      ASSERT_EQ(8u, originals.size());

      std::array<size_t, tidyKinds> drops{};
      for (const auto& [slot, original] : originals)
      {
         SCOPED_TRACE("slot " + std::to_string(slot));
         TidiedSource tidied = Tidy(original);
         for (size_t kind = 0; kind < tidyKinds; ++kind)
            drops[kind] += tidied.drops[kind];

         EXPECT_NE(original, tidied.text);
         EXPECT_EQ(std::string::npos, WithoutTexts(tidied.text).find("//")) << tidied.text;
         EXPECT_EQ(std::string::npos, WithoutTexts(tidied.text).find("/*")) << tidied.text;
         EXPECT_EQ(tidied.text, Tidy(tidied.text).text);

         WriteText(source, tidied.text);
         EXPECT_EQ("no error", ErrorOf([&] { CompileConv(game, slot, source, true); })) << tidied.text;
         DecompileConv(game, slot, source, true);
         EXPECT_EQ(WithoutPositions(original), WithoutPositions(ReadText(source)))
            << "the tidied source:\n" << tidied.text;
      }

      // the sample's sources hold every kind that a person drops, so that
      // each is compiled without it
      EXPECT_NE(0u, drops[closingComment]);
      EXPECT_NE(0u, drops[referenceCount]);
      EXPECT_NE(0u, drops[stringArgument]);
      EXPECT_NE(0u, drops[stringAssignment]);
      EXPECT_NE(0u, drops[deadBreak]);
   }

   // the tidying itself, one kind of drop at a time, on lines in the
   // decompiler's form; a look-alike inside a text stays
   struct TidyCase
   {
      const char* name;
      const char* source;
      const char* tidied;
      TidyKind kind;
   };

   const TidyCase c_tidyCases[] = {
      { "ClosingComments",
         "   } // end-if\n   } // end-while\n   } // end-switch\n} // end-function\n",
         "   }\n   }\n   }\n}\n", closingComment },
      { "ReferenceCount",
         "int func_0359(int param1) // referenced 12 times\n{\n}\n",
         "int func_0359(int param1)\n{\n}\n", referenceCount },
      { "StringArguments",
         "   if (compare(local_1, \"ember /* 1 */\" /* 2 */) && contains(local_1, \"a \\\"b\\\"\" /* 3 */)) {\n   }\n",
         "   if (compare(local_1, \"ember /* 1 */\") && contains(local_1, \"a \\\"b\\\"\")) {\n   }\n",
         stringArgument },
      { "StringAssignment",
         "   local_2[1] = \"Farewell; // 3;\"; // 4;\n",
         "   local_2[1] = \"Farewell; // 3;\";\n", stringAssignment },
      { "DeadBreaksInCases",
         "   switch (local_1) {\n   case 1:\n      goto label_02b8;\n      break;\n   case 2:\n"
         "      return local_1;\n      break;\n   case 3:\n      exit;\n      break;\n   }\n",
         "   switch (local_1) {\n   case 1:\n      goto label_02b8;\n   case 2:\n"
         "      return local_1;\n   case 3:\n      exit;\n   }\n", deadBreak },
   };

   class TidyingTest : public testing::TestWithParam<TidyCase>
   {
   };

   TEST_P(TidyingTest, DropsOnlyWhatAPersonDrops)
   {
      const TidyCase& tidyCase = GetParam();
      TidiedSource tidied = Tidy(tidyCase.source);
      EXPECT_EQ(tidyCase.tidied, tidied.text);
      for (size_t kind = 0; kind < tidyKinds; ++kind)
         EXPECT_EQ(kind == static_cast<size_t>(tidyCase.kind), tidied.drops[kind] != 0) << kind;
   }

   INSTANTIATE_TEST_SUITE_P(TidiedLines, TidyingTest, testing::ValuesIn(c_tidyCases),
      [](const testing::TestParamInfo<TidyCase>& param) { return std::string(param.param.name); });

   // the breaks that a person keeps: one after a call, which the compiler
   // cannot know to leave; one after an if, which the case may pass through;
   // one in a loop, which is no case
   TEST(TidiedBreaks, KeepTheBreaksThatAreNoDeadEndOfACase)
   {
      const std::string source =
         "   switch (local_1) {\n   case 1:\n      set_global_and_exit(global_5, 1);\n      break;\n"
         "   case 2:\n      if (global_4) {\n         goto label_02b8;\n      }\n      break;\n   }\n"
         "   while (1) {\n      exit;\n      break;\n   }\n";
      TidiedSource tidied = Tidy(source);
      EXPECT_EQ(source, tidied.text);
      EXPECT_EQ(0u, tidied.drops[deadBreak]);
   }

   INSTANTIATE_TEST_SUITE_P(TidiedSamples, TidiedSourceTest,
      testing::Values(GameKit::variantUw1, GameKit::variantUwDemo, GameKit::variantUw2),
      [](const testing::TestParamInfo<GameKit::GameVariant>& paramInfo)
      {
         return std::string(paramInfo.param == GameKit::variantUw1 ? "Uw1" :
            paramInfo.param == GameKit::variantUwDemo ? "Demo" : "Uw2");
      });
}
