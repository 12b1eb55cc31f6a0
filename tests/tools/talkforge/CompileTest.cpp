// A conversation's source compiled back: every slot of the sample game, in
// the plain and the compressed archive form. An unchanged source leaves the
// archive as it was; a fresh compile gives the same source again, up to the
// names that positions give; an edit plays as written.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "gamekit/ArkReader.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvReader.hpp"
#include "tools/talkprobe/ConversationExplorer.hpp"
#include "tools/talkprobe/ProbeGame.hpp"
#include "support/ListingNames.hpp"
#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <regex>

using namespace TalkforgeTest;
using Talkforge::Commands::CompileAllConv;
using Talkforge::Commands::CompileConv;
using Talkforge::Commands::DecompileAllConv;
using Talkforge::Commands::DecompileConv;

namespace
{
   using TestSupport::WithoutPositions;

   class CompileTest : public testing::TestWithParam<GameKit::GameVariant>
   {
   };

   TEST_P(CompileTest, EverySlotCompilesBackUnchangedAndFresh)
   {
      TestSupport::TempFolder folder;
      // Each test writes its own sample game into a new temporary folder, so a compile here cannot
      // leak into another test.
      std::string game = WriteSampleGame(folder, GetParam());
      // The archive's bytes before any compile, compared after the unchanged compiles to prove
      // nothing was written.
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");

      // the slots that hold a conversation
      std::vector<Uint16> slots;
      std::string source = folder.Path() + "slot.c";
      for (Uint16 slot = 0; slot < 32; ++slot)
      {
         if (ErrorOf([&] { DecompileConv(game, slot, source, true); }) == "no error")
            slots.push_back(slot);
      }
      // Every variant's sample game holds eight conversations; the folder test below expects the
      // same count in its reports.
      ASSERT_EQ(8u, slots.size());

      for (Uint16 slot : slots)
      {
         DecompileConv(game, slot, source, true);
         std::vector<std::string> report = CompileConv(game, slot, source);
         EXPECT_NE(std::string::npos, report.back().find("the game holds it already, nothing written")) << report.back();
      }
      // All eight unchanged compiles together must leave the archive byte for byte as it was.
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));

      // With the fourth argument true (the "fresh" compile, as the function-removal test calls
      // it), code may be laid out anew. Names such as func_ and label_ come from positions, so
      // both listings are compared only after WithoutPositions.
      for (Uint16 slot : slots)
      {
         DecompileConv(game, slot, source, true);
         std::string before = ReadText(source);
         CompileConv(game, slot, source, true);
         DecompileConv(game, slot, source, true);
         EXPECT_EQ(WithoutPositions(before), WithoutPositions(ReadText(source))) << "slot " << slot;
      }
   }

   /// the answers of every path of every conversation of the game, as
   /// talkprobe's exploration finds them: "SLOT ANSWERS"
   std::vector<std::pair<Uint16, std::string>> EveryPath(const std::string& game)
   {
      Talkprobe::ProbeGame probe;
      // The globals file is given relative to the game folder, the same path Played passes on
      // talkprobe's command line.
      probe.Load(game, "data/babglobs.dat", false);
      std::vector<std::pair<Uint16, std::string>> paths;
      for (Uint16 slot : probe.GetConversationSlots())
      {
         std::optional<Conv::LoadedConversation> conversation = probe.ReadConversation(slot);
         // Slots the probe cannot read as a conversation add no paths.
         if (!conversation.has_value())
            continue;
         Talkprobe::ConversationExplorer explorer(*conversation, probe.GetGlobals(),
            probe.GetBlockTexts(conversation->stringBlock), {});
         Talkprobe::Exploration exploration = explorer.Explore();
         // Each ending of the exploration becomes one path, so a conversation that branches adds
         // several entries for the same slot.
         for (const Talkprobe::Ending& ending : exploration.endings)
         {
            std::string answers;
            for (const std::string& answer : exploration.AnswersOf(ending))
               answers += (answers.empty() ? "" : ",") + answer;
            paths.emplace_back(slot, answers);
         }
      }
      return paths;
   }

   /// talkprobe playing the path, without the code positions it names
   std::string Played(const std::string& game, Uint16 slot, const std::string& answers)
   {
      std::vector<std::string> arguments = { game, "data/babglobs.dat", "--play", std::to_string(slot) };
      // An empty answer list leaves out --answers, for an ending reached without choosing
      // anything.
      if (!answers.empty())
         arguments.insert(arguments.end(), { "--answers", answers });
      TestSupport::ProgramResult result = TestSupport::RunProgram(TALKPROBE_PROGRAM, arguments);
      // Four hex digits after "at ", "ip = " or "position " become XXXX, so "ip = 02b8" reads "ip
      // = XXXX" and a compile that moves code still compares equal.
      static const std::regex c_position(R"((at |ip = |position )[0-9a-f]{4})");
      // The exit status comes first on its own line, so a successful run starts with "0\n". The
      // standard error text is appended, so a changed warning also breaks equality.
      return std::to_string(result.m_status) + "\n" + std::regex_replace(result.m_output, c_position, "$1XXXX") +
         result.m_errors;
   }

   TEST_P(CompileTest, EveryConversationPlaysAsBeforeAfterAFreshCompileOfTheFolder)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GetParam());
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");
      std::string sources = folder.Path() + "src";
      // With no source folder yet, all eight files are new.
      EXPECT_EQ(std::vector<std::string>{ "8 conversations decompiled to " + sources + " (8 files written, 0 unchanged)" },
         DecompileAllConv(game, sources));
      EXPECT_EQ(std::vector<std::string>{ "8 conversations compiled from " + sources +
         " (0 changed, 8 unchanged); the game holds them already, nothing written" }, CompileAllConv(game, sources));
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));

      // The paths and their played output are taken before the fresh compile, from the archive as
      // the sample game wrote it.
      std::vector<std::pair<Uint16, std::string>> paths = EveryPath(game);
      // More paths than conversations means at least one conversation has more than one ending, so
      // answers are really exercised.
      ASSERT_GT(paths.size(), 8u);
      std::vector<std::string> before;
      for (const auto& [slot, answers] : paths)
         before.push_back(Played(game, slot, answers));

      // A fresh compile of the folder writes the archive, keeping the old one as cnv.ark.bak.
      std::vector<std::string> report = CompileAllConv(game, sources, true);
      EXPECT_NE(std::string::npos, report.back().find("8 conversations compiled from " + sources)) << report.back();
      EXPECT_TRUE(std::filesystem::exists(game + "/data/cnv.ark.bak"));

      // Every path must give the same status, output and errors after the fresh compile, with code
      // positions masked.
      for (size_t index = 0; index < paths.size(); ++index)
         EXPECT_EQ(before[index], Played(game, paths[index].first, paths[index].second))
            << "slot " << paths[index].first << " --answers " << paths[index].second;
   }

   // The lambda names the instances Uw1, Demo and Uw2. Any variant that is neither Uw1 nor the
   // demo would also be named Uw2.
   INSTANTIATE_TEST_SUITE_P(Games, CompileTest,
      testing::Values(GameKit::variantUw1, GameKit::variantUwDemo, GameKit::variantUw2),
      [](const testing::TestParamInfo<GameKit::GameVariant>& paramInfo)
      {
         return std::string(paramInfo.param == GameKit::variantUw1 ? "Uw1" :
            paramInfo.param == GameKit::variantUwDemo ? "Demo" : "Uw2");
      });

   TEST(CompileTest, AnEditedSourceSaysItsNewText)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      std::string text = ReadText(source);
      const std::string old = "say(\"Mind the dark, friend.\");";
      size_t at = text.find(old);
      ASSERT_NE(std::string::npos, at) << text;
      text.replace(at, old.size(), old + "\n      say(\"Come back soon.\");");
      WriteText(source, text);

      std::vector<std::string> report = CompileConv(game, 1, source);
      // The one new say text must be reported as one added string.
      EXPECT_NE(std::string::npos, report.back().find("1 strings added")) << report.back();

      DecompileConv(game, 1, source, true);
      EXPECT_NE(std::string::npos, ReadText(source).find(old + "\n      say(\"Come back soon.\");"));
   }

   TEST(CompileTest, AnErrorNamesFileLineAndColumnAndWritesNothing)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      std::string text = ReadText(source);
      // Only the first "exit;" is replaced.
      text.replace(text.find("exit;"), 5, "quit;");
      WriteText(source, text);

      // The compile must throw; ErrorOf turns the exception into its message.
      std::string error = ErrorOf([&] { CompileConv(game, 1, source); });
      // "quit" reads as a value, after which an assignment or a call was due
      EXPECT_EQ(source + ":7:8: expected \"=\" or a call", error);
      // A refused compile leaves the archive untouched.
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));
   }

   /// Mira's source made into a mistake: the whole text it gives, and the
   /// message that names where it went wrong (after "FILE:")
   struct Mistake
   {
      // The gtest instance name, so it may hold only letters, digits and underscores.
      const char* name;
      std::function<std::string(const std::string& source)> make;
      // The expected message without the leading "FILE:", which the test adds from the source
      // path.
      const char* message;
   };

   // Makes gtest print a failing parameter by its name rather than by the bytes of its function
   // object.
   void PrintTo(const Mistake& mistake, std::ostream* os)
   {
      *os << mistake.name;
   }

   /// the source with its first "what" replaced, which must be there
   std::string Replaced(std::string source, const std::string& what, const std::string& with)
   {
      size_t at = source.find(what);
      // Throwing here makes a mistake whose anchor text is missing fail loudly, instead of
      // compiling the unchanged source and reporting a misleading result.
      if (at == std::string::npos)
         throw std::runtime_error("no \"" + what + "\" in the source");
      return source.replace(at, what.size(), with);
   }

   /// 64 KB of bytes as a generator of the same seed gives them on every machine
   std::string RandomBytes()
   {
      std::string bytes;
      // A fixed seed gives the same 65536 bytes on every run, so the expected message can name one
      // byte.
      unsigned int state = 12345;
      for (int count = 0; count < 65536; ++count)
      {
         // Unsigned arithmetic wraps, so with a 32-bit unsigned int the sequence does not depend
         // on the platform.
         state = state * 1103515245u + 12345u;
         // Bits 16 to 23 of the state give each byte.
         bytes += static_cast<char>((state >> 16) & 0xFF);
      }
      return bytes;
   }

   const Mistake c_mistakes[] =
   {
      { "EmptyFile", [](const std::string&) { return std::string(); },
         "1:1: expected a function main, where the conversation starts" },
      { "RandomBytes", [](const std::string&) { return RandomBytes(); }, "1:1: expected a statement, not the byte 0xdc" },
      { "NoMain", [](const std::string& source) { return Replaced(source, "void main()", "void hello()"); },
         "47:1: expected a function main, where the conversation starts" },
      { "LostItsFirstFunction", [](const std::string& source) { return source.substr(source.find("void start()")); },
         "38:1: expected a function main, where the conversation starts" },
      { "FunctionNamedAsAnImport",
         [](const std::string& source) { return source + "void babl_menu()\n{\n   exit;\n}\n"; },
         "47:1: expected a function name that the conversation does not import, not \"babl_menu\"" },
      { "LocalNamedAsAGlobal",
         [](const std::string& source) { return Replaced(source, "   int local_1;", "   int npc_talkedto;"); },
         "12:8: expected a name that no global has, not \"npc_talkedto\"" },
      { "LocalNamedAsAFunction",
         [](const std::string& source) { return Replaced(source, "   int local_1;", "   int start;"); },
         "12:8: expected a name that no function has, not \"start\"" },
      { "UndeclaredLocal",
         [](const std::string& source) { return Replaced(source, "   exit;", "   local_7 = 3;\n   exit;"); },
         "7:4: expected a local that the function declares, not local_7" },
      { "ElementPastTheArray",
         [](const std::string& source) { return Replaced(source, "local_2[4] = 0;", "local_2[5] = 0;"); },
         "25:12: expected an element from 1 to 4 of local_2, not 5" },
      { "UnknownEscape",
         [](const std::string& source) { return Replaced(source, "\"Mind the dark, friend.\"", "\"Mind\\s\""); },
         "42:16: expected unknown escape \\s (expected \\\", \\\\, \\n, \\r, \\t or \\xHH)" },
      { "ASumOf200000Terms",
         [](const std::string& source)
         {
            // "1" plus 199999 appended " + 1" gives 200000 terms.
            std::string sum = "1";
            for (int term = 1; term < 200000; ++term)
               sum += " + 1";
            // The prefix "   npc_talkedto = " has 18 characters, so the k-th plus sign sits at
            // column 17 + 4k. Column 2021 is therefore the 501st plus sign.
            return Replaced(source, "   exit;", "   npc_talkedto = " + sum + ";\n   exit;");
         },
         "7:2021: expected an expression of operators nested fewer than 500 deep" },
      { "100000NestedParentheses",
         [](const std::string& source)
         {
            // The prefix again ends at column 18, so the expected column 268 is the 250th opening
            // parenthesis.
            return Replaced(source, "   exit;", "   npc_talkedto = " + std::string(100000, '(') + "1" +
               std::string(100000, ')') + ";\n   exit;");
         },
         "7:268: expected parts nested fewer than 500 deep" },
      { "20000NestedBlocks",
         [](const std::string& source)
         {
            std::string blocks;
            for (int depth = 0; depth < 20000; ++depth)
               blocks += "if (npc_talkedto) {\n";
            for (int depth = 0; depth < 20000; ++depth)
               blocks += "}\n";
            return Replaced(source, "   exit;", blocks + "   exit;");
         },
         "256:5: expected parts nested fewer than 500 deep" },
   };

   // An empty fixture taking each Mistake from c_mistakes.
   class MistakeTest : public testing::TestWithParam<Mistake>
   {
   };

   TEST_P(MistakeTest, IsRefusedWithItsPlaceAndLeavesTheGameAsItWas)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");
      // strings.pak is checked too, since a compile that gets further could add texts there.
      std::vector<Uint8> strings = ReadBytes(game + "/data/strings.pak");
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      WriteText(source, GetParam().make(ReadText(source)));

      // Both kinds of compile must refuse with the same file, line and column.
      EXPECT_EQ(source + ":" + GetParam().message, ErrorOf([&] { CompileConv(game, 1, source); }));
      EXPECT_EQ(source + ":" + GetParam().message, ErrorOf([&] { CompileConv(game, 1, source, true); }));
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));
      // Neither game file may change after a refused compile.
      EXPECT_EQ(strings, ReadBytes(game + "/data/strings.pak"));
   }

   // Instance names come from Mistake::name.
   INSTANTIATE_TEST_SUITE_P(Mistakes, MistakeTest, testing::ValuesIn(c_mistakes),
      [](const testing::TestParamInfo<Mistake>& paramInfo) { return std::string(paramInfo.param.name); });

   TEST(CompileTest, ACompileNamesTheFunctionsItRemoves)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      std::string original = ReadText(source);
      // The call goes before the first exit; and the new function is appended at the end, so the
      // compiled code now holds a called helper.
      WriteText(source, Replaced(original, "   exit;", "   farewell();\n   exit;") +
         "\nvoid farewell()\n{\n   say(\"Safe travels.\");\n}\n");
      CompileConv(game, 1, source);
      DecompileConv(game, 1, source, true);
      std::string withHelper = ReadText(source);
      // After the round trip the helper is listed under a position-derived func_ name.
      ASSERT_NE(std::string::npos, withHelper.find("void func_")) << withHelper;
      // Takes "func_" plus four hex digits. For "void func_02d0" the helper is "func_02d0" and
      // helper.substr(5) is "02d0", so the expected line reads "function func_02d0 at 02d0 is
      // removed".
      std::string helper = withHelper.substr(withHelper.find("void func_") + 5, 9);

      // the helper's call and the helper go, in both kinds of compile
      std::string withHelperArchive = folder.Path() + "with-helper.ark";
      // A copy of the archive that holds the helper, so each kind of compile starts from the same
      // state.
      std::filesystem::copy_file(game + "/data/cnv.ark", withHelperArchive);
      for (bool fresh : { false, true })
      {
         // Restores the archive with the helper before each kind of compile.
         std::filesystem::copy_file(withHelperArchive, game + "/data/cnv.ark",
            std::filesystem::copy_options::overwrite_existing);
         // The original source has neither the call nor the helper, so compiling it must drop
         // both.
         WriteText(source, original);
         std::vector<std::string> report = CompileConv(game, 1, source, fresh);
         ASSERT_FALSE(report.empty());
         // The removal is the first line of the report in both the plain and the fresh compile.
         EXPECT_EQ("function " + helper + " at " + helper.substr(5) + " is removed", report.front()) << "fresh " << fresh;
      }
   }

   /// an edit of Mira's source: the text it replaces, found once, and what replaces it
   struct SourceEdit
   {
      // Must occur exactly once in the text at the moment it is applied.
      const char* old;
      const char* replacement;
   };

   /// a change a modder makes, and what talkprobe shows when it plays the
   /// changed conversation: these texts, in this order
   struct EditCase
   {
      const char* name;
      std::vector<SourceEdit> edits;
      // Comma-joined answers passed to talkprobe's --answers.
      const char* answers;
      // Texts that must appear in the played output in this order; other output may lie between
      // them.
      std::vector<const char*> said;
      /// a line of the new listing: the decompiler prints the edit
      const char* listed;
   };

   void PrintTo(const EditCase& edit, std::ostream* os)
   {
      *os << edit.name;
   }

   // NewAnswerWithItsReply grows local_2 from four to five elements, so the new answer fits before
   // the closing 0, and adds a case 4 that replies and jumps back. Answers "4,3" take the new
   // answer, then the existing answer 3.
   const EditCase c_edits[] =
   {
      { "NewAnswerWithItsReply", {
         { "int local_2[4];", "int local_2[5];" },
         { "   local_2[4] = 0;", "   local_2[4] = \"Any news?\";\n   local_2[5] = 0;" },
         { "   case 3:", "   case 4:\n      say(\"Nothing new under the mountain.\");\n      goto label_02b8;\n"
            "      break;\n   case 3:" } },
         "4,3", { "Any news?", "Nothing new under the mountain.", "Any news?", "Mind the dark, friend." },
         "   local_2[4] = \"Any news?\"; // " },
      { "ChangedCondition", { { "if (npc_talkedto) {", "if (!npc_talkedto) {" } },
         "3", { "Back again? The lamps burn bright today.", "Mind the dark, friend." }, "   if (!npc_talkedto) {\n" },
      { "NewWhileLoop", { { "      say(\"Every lamp", "      local_1 = 0;\n      while (local_1 < 3) {\n"
         "         say(\"Tick.\");\n         local_1 = local_1 + 1;\n      } // end-while\n      say(\"Every lamp" } },
         "1,3", { "Tick.", "Tick.", "Tick.", "Every lamp from the gate", "Mind the dark, friend." },
         "      while (local_1 < 3) {\n" },
      { "NewHelperCalledTwice", {
         { "void start()", "void remind(int param1)\n{\n   if (param1 > 1) {\n      say(\"Two lamps are out.\");\n"
            "   } else {\n      say(\"One lamp is out.\");\n   } // end-if\n} // end-function\n\nvoid start()" },
         { "      say(\"Mind the dark", "      remind(1);\n      remind(2);\n      say(\"Mind the dark" } },
         "3", { "One lamp is out.", "Two lamps are out.", "Mind the dark, friend." }, "(int param1) // referenced 2 times\n" },
      { "ChangedText", { { "\"Farewell, Mira.\"", "\"Good night, Mira.\"" } },
         "3", { "Good night, Mira.", "Mind the dark, friend." }, "   local_2[3] = \"Good night, Mira.\"; // " },
   };

   class EditedSourceTest : public testing::TestWithParam<EditCase>
   {
   };

   TEST_P(EditedSourceTest, PlaysAsWritten)
   {
      const EditCase& edit = GetParam();
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string source = folder.Path() + "mira.c";
      DecompileConv(game, 1, source);
      std::string text = ReadText(source);
      for (const SourceEdit& change : edit.edits)
      {
         size_t at = text.find(change.old);
         ASSERT_NE(std::string::npos, at) << change.old << " in\n" << text;
         // A second match would make the edit's place ambiguous, so it fails the case.
         ASSERT_EQ(std::string::npos, text.find(change.old, at + 1)) << change.old << " twice";
         // Edits apply in order to the text already edited, so a later edit may search text an
         // earlier one produced.
         text.replace(at, std::string(change.old).size(), change.replacement);
      }
      WriteText(source, text);
      CompileConv(game, 1, source);

      std::string played = Played(game, 1, edit.answers);
      // The played output must begin with status 0.
      EXPECT_EQ(0u, played.find("0\n")) << played;
      size_t from = 0;
      for (const char* said : edit.said)
      {
         // Each search starts one past the previous match, so the texts must come in order, while
         // the same text may follow itself.
         size_t at = played.find(said, from);
         EXPECT_NE(std::string::npos, at) << "\"" << said << "\" after " << from << " in\n" << played;
         // On a miss the start stays put, so the remaining texts are still checked and one failure
         // does not cascade.
         from = at == std::string::npos ? from : at + 1;
      }

      // the source the game holds now is the edited one, as the decompiler prints it
      DecompileConv(game, 1, source, true);
      EXPECT_NE(std::string::npos, ReadText(source).find(edit.listed)) << edit.listed << " in\n" << ReadText(source);
   }

   INSTANTIATE_TEST_SUITE_P(Mira, EditedSourceTest, testing::ValuesIn(c_edits),
      [](const testing::TestParamInfo<EditCase>& paramInfo) { return std::string(paramInfo.param.name); });

   TEST(CompileTest, AnUnchangedSourceKeepsTheWordsTheLoaderMends)
   {
      // The loader mends word 0x076e of slot 6 to 0x0016, a fault of the
      // game's own data. Slot 6 gets code that stores 2 in global_1 again and
      // again (global 1 is the imported npc_attitude), with the address of
      // one store there.
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string archivePath = game + "/data/cnv.ark";
      // Slot 1's member serves as the template for the imports and fields of the new slot 6.
      GameKit::ArkWriter archive = GameKit::ReadArk(ReadBytes(archivePath), false);
      GameKit::ConvWriter conv = GameKit::ReadConvMember(GameKit::MemberBytes(archive.Member(1)));
      // The prologue takes words 0 to 5: START, PUSHBP, SPTOBP, PUSHI with its operand, then
      // ADDSP. Each store is PUSHI 1, PUSHI 2, STO, five words in all, with the address 1 as the
      // second word.
      std::string source = "main: START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n";
      for (int store = 0; store < 400; ++store)
         source += " PUSHI 1\n PUSHI 2\n STO\n";
      source += " EXIT_OP\n BPTOSP\n POPBP\n RET\n";
      conv.m_code = GameKit::AssembleConvCode(source);
      // Reserving 0x20 globals keeps global 0x16 inside the reserved range.
      conv.m_globalsReserved = 0x20; // the mended store goes to global 0x16
      const size_t c_mendedWord = 0x076e;
      // the stores begin at word 6, each of five words, the address second
      ASSERT_EQ(1u, (c_mendedWord - 6) % 5);
      GameKit::ArkMember& member = archive.Member(6);
      member.m_present = true;
      member.m_data = conv.Build();
      std::vector<Uint8> bytes = archive.Write();
      // The built archive replaces cnv.ark directly, so the following compile compares against
      // these exact bytes.
      WriteText(archivePath, std::string(bytes.begin(), bytes.end()));

      // the listing shows the store mended; compiled back unchanged, the member keeps its own word
      std::string text = folder.Path() + "0006.c";
      DecompileConv(game, 6, text);
      std::string listing = ReadText(text);
      size_t stores = 0;
      // Every one of the 400 stores must be listed, the mended one included.
      for (size_t at = listing.find(" = 2;"); at != std::string::npos; at = listing.find(" = 2;", at + 1))
         ++stores;
      EXPECT_EQ(400u, stores) << listing;
      // The mended store writes to global 0x16, which is 22 in decimal.
      EXPECT_NE(std::string::npos, listing.find("   global_22 = 2;")) << listing;
      std::vector<std::string> report = CompileConv(game, 6, text);
      EXPECT_NE(std::string::npos, report.back().find("the game holds it already, nothing written")) << report.back();
      // Compiling the listing back must keep the member's own address word, not the mended one.
      EXPECT_EQ(bytes, ReadBytes(archivePath));
   }

   TEST(CompileTest, AFolderWithOneBadSourceWritesNothing)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::vector<Uint8> archive = ReadBytes(game + "/data/cnv.ark");
      std::vector<Uint8> strings = ReadBytes(game + "/data/strings.pak");
      std::string sources = folder.Path() + "src";
      DecompileAllConv(game, sources);

      // a good edit that adds a text, then a slot after it that does not compile
      std::string mira = sources + "/0001.c";
      std::string text = ReadText(mira);
      const std::string old = "say(\"Mind the dark, friend.\");";
      // Changes slot 1's farewell to a text the strings do not yet hold, so a successful compile
      // would have to write strings.pak.
      text.replace(text.find(old), old.size(), "say(\"Mind the stairs.\");");
      WriteText(mira, text);
      std::string tobb = sources + "/0002.c";
      text = ReadText(tobb);
      // The first "exit;" of slot 2 becomes "exit(1);", which does not compile.
      text.replace(text.find("exit;"), 5, "exit(1);");
      WriteText(tobb, text);

      std::string error = ErrorOf([&] { CompileAllConv(game, sources); });
      // The error must begin with the bad file's path.
      EXPECT_EQ(0u, error.find(tobb + ":")) << error;
      EXPECT_EQ(archive, ReadBytes(game + "/data/cnv.ark"));
      EXPECT_EQ(strings, ReadBytes(game + "/data/strings.pak"));
      // With nothing written, no backup is made either.
      EXPECT_FALSE(std::filesystem::exists(game + "/data/cnv.ark.bak"));

      // mended, both go in together, with the new text
      DecompileConv(game, 2, tobb, true);
      std::vector<std::string> report = CompileAllConv(game, sources);
      // Only slot 1 differs from what the game holds.
      EXPECT_NE(std::string::npos, report.back().find("(1 changed, 7 unchanged)")) << report.back();
      // The report names strings.pak among the written files, because of the new text.
      EXPECT_NE(std::string::npos, report.back().find("strings.pak and")) << report.back();
      DecompileConv(game, 1, mira, true);
      EXPECT_NE(std::string::npos, ReadText(mira).find("say(\"Mind the stairs.\");"));
   }

   TEST(CompileTest, AFolderNamesItsSlotsByTheirFileNames)
   {
      TestSupport::TempFolder folder;
      std::string game = WriteSampleGame(folder, GameKit::variantUw1);
      std::string sources = folder.Path() + "src";
      // An existing folder with no XXXX.c file in it.
      std::filesystem::create_directories(sources);
      EXPECT_EQ(sources + ": holds no conversation source (XXXX.c, named after its slot in four hexadecimal digits); "
         "nothing written", ErrorOf([&] { CompileAllConv(game, sources); }));
      EXPECT_EQ(folder.Path() + "none: no such folder (expected the folder of conv decompile-all)",
         ErrorOf([&] { CompileAllConv(game, folder.Path() + "none"); }));

      // other names are no sources; a slot without a conversation is refused
      DecompileConv(game, 1, sources + "/mira.c");
      DecompileConv(game, 1, sources + "/0006.c");
      // The sample game's slot 6 holds no conversation, so 0006.c is refused with its slot shown
      // in decimal and in hex.
      EXPECT_EQ(sources + "/0006.c: slot 6 (0x0006) of data/cnv.ark holds no conversation (the file's name gives "
         "its slot); nothing written",
         ErrorOf([&] { CompileAllConv(game, sources); }));
   }
} // unnamed namespace
