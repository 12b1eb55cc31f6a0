// Names that last: a source written with names of its own is compiled, and
// the next listing of the slot, by talkforge and by talkcarve, gives its
// names back; what cannot be read as names, or no longer fits the code, is
// left out with one line that says why.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace TalkforgeTest;
using Talkforge::Commands::CompileConv;
using Talkforge::Commands::DecompileAllConv;
using Talkforge::Commands::DecompileConv;

namespace
{
   /// Mira's conversation, as a person writes it
   const char* const c_namedSource =
      "void main()\n"
      "{\n"
      "   greet_and_ask();\n"
      "   npc_talkedto = 1;\n"
      "   exit;\n"
      "}\n"
      "\n"
      "void greet_and_ask()\n"
      "{\n"
      "   int answer;\n"
      "   int menu[4];\n"
      "   if (npc_talkedto) {\n"
      "      say(\"Back again? The lamps burn bright today.\");\n"
      "   } else {\n"
      "      say(\"Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.\");\n"
      "   }\n"
      "   global_5 += 1;\n"
      "ask:\n"
      "   menu[1] = \"What lamps do you keep?\";\n"
      "   menu[2] = \"Where does the oil come from?\";\n"
      "   menu[3] = \"Farewell, Mira.\";\n"
      "   menu[4] = 0;\n"
      "   answer = babl_menu(menu);\n"
      "   switch (answer) {\n"
      "   case 1:\n"
      "      say(\"Every lamp from the gate to the deep well. Forty-two of them.\");\n"
      "      goto ask;\n"
      "   case 2:\n"
      "      lamp_oil(answer);\n"
      "      goto ask;\n"
      "   case 3:\n"
      "      say(\"Mind the dark, friend.\");\n"
      "      break;\n"
      "   }\n"
      "}\n"
      "\n"
      "void lamp_oil(int asked)\n"
      "{\n"
      "   if (global_4) {\n"
      "      say(\"I told you already: Tobb's caves.\");\n"
      "   } else {\n"
      "      say(\"From the fat-moss in Tobb's caves. He never lets me forget it.\");\n"
      "      global_4 = asked - 1;\n"
      "   }\n"
      "}\n";

   /// the lines of the listing that carry the writer's names
   const std::vector<std::string> c_namedLines =
   {
      "   greet_and_ask();",
      "void greet_and_ask() // referenced 1 times",
      "   int answer;\n   int menu[4];\n",
      "ask:;",
      "   answer = babl_menu(menu);",
      "   switch (answer) {",
      "      lamp_oil(answer);\n      goto ask;",
      "void lamp_oil(int asked) // referenced 1 times",
      "      global_4 = asked - 1;",
   };

   // Each entry of c_namedLines must occur as a substring of the listing. Entries that hold "\n"
   // require those lines to be adjacent and in that exact layout. On a failure the message names
   // where the listing came from and prints the whole listing.
   void ExpectNamed(const std::string& listing, const std::string& what)
   {
      for (const std::string& line : c_namedLines)
         EXPECT_NE(std::string::npos, listing.find(line)) << what << ": no \"" << line << "\" in\n" << listing;
   }

   // The parameter becomes the fourth argument of CompileConv, and the same names must come back
   // with either value.
   class WriterNamesTest : public testing::TestWithParam<bool>
   {
   };

   TEST_P(WriterNamesTest, ASourceGetsItsNamesBack)
   {
      bool fresh = GetParam();
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string source = folder.Path() + "mira.c";
      WriteText(source, c_namedSource);
      // The last report line must say that the names file was written, and the file must hold a
      // section for slot 1.
      std::vector<std::string> report = CompileConv(game, 1, source, fresh);
      EXPECT_NE(std::string::npos, report.back().find("data/cnv.names written")) << report.back();
      EXPECT_NE(std::string::npos, ReadText(game + "/data/cnv.names").find("slot 1\n"));

      std::string listed = folder.Path() + "listed.c";
      DecompileConv(game, 1, listed);
      ExpectNamed(ReadText(listed), "conv decompile");

      TestSupport::ProgramResult talkcarve = TestSupport::RunProgram(TALKCARVE_PROGRAM, { game, "1" });
      EXPECT_EQ(0, talkcarve.m_status);
      ExpectNamed(talkcarve.m_output, "talkcarve");

      // the listing as it was printed is the game as it is
      report = CompileConv(game, 1, listed);
      // Compiling the unchanged listing must be reported as already held by the game, so the
      // listing round-trips without any change.
      EXPECT_NE(std::string::npos, report.back().find("the game holds it already")) << report.back();

      // an edit compiles the function anew, and its names stay
      std::string edited = ReadText(listed);
      // The listing prints the source's "global_5 += 1" as "global_5 = global_5 + 1;", which is 27
      // characters long. If the listing no longer prints that form, find gives npos and replace
      // throws std::out_of_range, which ends the test.
      edited.replace(edited.find("   global_5 = global_5 + 1;"), 27, "   global_5 = global_5 + 2;");
      WriteText(listed, edited);
      CompileConv(game, 1, listed, fresh);
      // This writes over the listed.c that the edit was made in, and the listing read back must
      // still carry the names.
      DecompileConv(game, 1, listed, true);
      ExpectNamed(ReadText(listed), "after an edit");
   }

   // Each instance is named by its parameter, Kept for false and Fresh for true, so a failure
   // shows which compile it came from.
   INSTANTIATE_TEST_SUITE_P(KeptAndFresh, WriterNamesTest, testing::Values(false, true),
      [](const testing::TestParamInfo<bool>& paramInfo) { return std::string(paramInfo.param ? "Fresh" : "Kept"); });

   /// the sample game with the named source compiled into Mira's slot
   struct NamedGame
   {
      // Members are initialised in declaration order. The game needs folder, and source and
      // namesPath need folder and game, so reordering these members would use them before they are
      // built.
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string source = folder.Path() + "mira.c";
      std::string namesPath = game + "/data/cnv.names";

      NamedGame()
      {
         WriteText(source, c_namedSource);
         // The compile uses CompileConv's default fourth argument, so each test starts with a
         // names file that holds slot 1.
         CompileConv(game, 1, source);
      }
   };

   TEST(WriterNamesTest, NamesThatCannotBeReadAreLeftOutWithALine)
   {
      NamedGame named;
      const std::string& game = named.game;
      const std::string& source = named.source;
      const std::string& namesPath = named.namesPath;

      std::string damaged = ReadText(namesPath) + "label 02ed\n";
      WriteText(namesPath, damaged);
      unsigned int lastLine = static_cast<unsigned int>(std::count(damaged.begin(), damaged.end(), '\n'));
      std::string note = namesPath + ":" + std::to_string(lastLine) + ": expected label XXXX NAME";

      std::vector<std::string> report = DecompileConv(game, 1, source, true);
      // The report has exactly two lines. The first is the note plus the remark about the backup,
      // and the listing falls back to the generated name func_029c.
      ASSERT_EQ(2u, report.size());
      EXPECT_EQ(note + " (the names file is left out; a compile writes it anew and keeps this one as its backup)",
         report[0]);
      EXPECT_NE(std::string::npos, ReadText(source).find("void func_029c()"));

      TestSupport::ProgramResult talkcarve = TestSupport::RunProgram(TALKCARVE_PROGRAM, { game, "1" });
      // talkcarve prints the same note with the shorter remark, and it also falls back to the
      // generated name.
      EXPECT_NE(std::string::npos, talkcarve.m_output.find(note + " (the names file is left out)\n"));
      EXPECT_NE(std::string::npos, talkcarve.m_output.find("void func_029c()"));

      // a compile writes the names anew; the damaged file is the backup
      WriteText(source, c_namedSource);
      CompileConv(game, 1, source, true);
      EXPECT_EQ(damaged, ReadText(namesPath + ".bak"));
      DecompileConv(game, 1, source, true);
      ExpectNamed(ReadText(source), "after the damaged file");
   }

   TEST(WriterNamesTest, NamesOfOtherCodeAreLeftOutWithALine)
   {
      NamedGame named;
      const std::string& namesPath = named.namesPath;

      // names of a function that no longer starts where they say
      std::string names = ReadText(namesPath);
      // "function 029c" is 13 characters long. It is moved to a position where, by the expected
      // message, no function starts.
      names.replace(names.find("function 029c"), 13, "function 0290");
      WriteText(namesPath, names);
      std::vector<std::string> report = DecompileAllConv(named.game, named.folder.Path() + "all");
      ASSERT_FALSE(report.empty());
      // The line names the file, the slot in decimal and in hex, and the position that has no
      // function.
      EXPECT_EQ(namesPath + ": slot 1 (0x0001): the writer's names do not fit the code (no function starts at 0290)",
         report[0]);
      EXPECT_NE(std::string::npos, ReadText(named.folder.Path() + "all/0001.c").find("void func_029c()"));
   }

} // unnamed namespace
