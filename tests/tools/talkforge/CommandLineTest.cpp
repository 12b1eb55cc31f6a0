/*
 * Checks ParseCommandLine on argument lists that start at the command word, with no program name.
 * Valid lists must yield the kind, game, slot and file. --force, --check and --charset are
 * accepted anywhere, but only with the commands they belong to. Wrong lists yield no command, and
 * the overload taking a string also gives a message naming the fault.
 */
#include "tools/talkforge/CommandLine.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace Talkforge;

namespace
{
   // Passes the vector's size and data as argc and argv; the vector lives until Parse returns, so
   // the pointers stay valid through the call.
   std::optional<CommandLine> Parse(std::vector<const char*> args)
   {
      return ParseCommandLine(static_cast<int>(args.size()), args.data());
   }
}

TEST(TalkforgeCommandLine, ReadsEveryCommand)
{
   // Commands without a slot expect m_slot 0. Slots are read as decimal or 0x hexadecimal:
   // "0x0010" is 16 and "0xffff" is 65535. Options such as --check and --fresh may come before or
   // after the positional arguments without changing them.
   struct Case { std::vector<const char*> args; CommandKind kind; Uint16 slot; const char* file; };
   const Case cases[] =
   {
      { { "strings", "export", "g", "-" }, commandStringsExport, 0, "-" },
      { { "strings", "import", "g", "s.txt" }, commandStringsImport, 0, "s.txt" },
      { { "strings", "export-po", "g", "s.pot" }, commandStringsExportPo, 0, "s.pot" },
      { { "strings", "import-po", "--check", "g", "s.po" }, commandStringsImportPo, 0, "s.po" },
      { { "conv", "export", "g", "16", "a.asm" }, commandConvExport, 16, "a.asm" },
      { { "conv", "import", "g", "0x0010", "a.asm" }, commandConvImport, 16, "a.asm" },
      { { "conv", "import", "g", "0xffff", "-" }, commandConvImport, 0xffff, "-" },
      { { "conv", "export-all", "g", "out" }, commandConvExportAll, 0, "out" },
      { { "conv", "decompile", "g", "1", "a.c" }, commandConvDecompile, 1, "a.c" },
      { { "conv", "compile", "g", "0x0002", "a.c", "--fresh" }, commandConvCompile, 2, "a.c" },
      { { "conv", "decompile-all", "--force", "g", "src" }, commandConvDecompileAll, 0, "src" },
      { { "conv", "compile-all", "g", "src", "--fresh", "--check" }, commandConvCompileAll, 0, "src" },
   };
   // c.args[1] is the command's second word, enough to tell which case failed.
   for (const Case& c : cases)
   {
      std::optional<CommandLine> command = Parse(c.args);
      ASSERT_TRUE(command.has_value()) << c.args[1];
      EXPECT_EQ(c.kind, command->m_kind);
      EXPECT_EQ("g", command->m_game);
      EXPECT_EQ(c.slot, command->m_slot);
      EXPECT_EQ(c.file, command->m_file);
   }
}

// --force is accepted before the command, after the command word or at the end, but only for
// exports; the import cases must be refused.
TEST(TalkforgeCommandLine, ForceStandsAnywhereWithAnExport)
{
   struct Case { std::vector<const char*> args; bool valid; };
   const Case cases[] =
   {
      { { "strings", "export", "g", "f", "--force" }, true },
      { { "--force", "conv", "export", "g", "1", "f" }, true },
      { { "conv", "export-all", "--force", "g", "out" }, true },
      { { "conv", "import", "g", "1", "f", "--force" }, false },
      { { "strings", "import", "--force", "g", "f" }, false },
   };
   for (const Case& c : cases)
   {
      std::optional<CommandLine> command = Parse(c.args);
      EXPECT_EQ(c.valid, command.has_value()) << c.args[1] << " " << c.args[2];
      // Every accepted case gives --force, so a parsed command must carry it; refused cases pass
      // through the !has_value() side.
      EXPECT_TRUE(!command.has_value() || command->m_force);
   }
   // Without the option, m_force stays false.
   EXPECT_FALSE(Parse({ "strings", "export", "g", "f" })->m_force);
}

// Mirrors the --force rules: --check goes with imports only, and export and export-all refuse it
// wherever it stands.
TEST(TalkforgeCommandLine, CheckStandsAnywhereWithAnImport)
{
   struct Case { std::vector<const char*> args; bool valid; };
   const Case cases[] =
   {
      { { "strings", "import", "g", "f", "--check" }, true },
      { { "--check", "conv", "import", "g", "1", "f" }, true },
      { { "conv", "export", "--check", "g", "1", "f" }, false },
      { { "conv", "export-all", "g", "out", "--check" }, false },
   };
   for (const Case& c : cases)
   {
      std::optional<CommandLine> command = Parse(c.args);
      EXPECT_EQ(c.valid, command.has_value()) << c.args[1] << " " << c.args[2];
      EXPECT_TRUE(!command.has_value() || command->m_check);
   }
   EXPECT_FALSE(Parse({ "conv", "import", "g", "1", "f" })->m_check);
}

TEST(TalkforgeCommandLine, CharsetTakesTheNextArgumentAsItsFile)
{
   // --charset takes the following argument as its file whatever it looks like, so "--force"
   // becomes the charset name and does not set m_force.
   std::optional<CommandLine> command = Parse({ "strings", "import-po", "--charset", "--force", "g", "s.po" });
   ASSERT_TRUE(command.has_value());
   EXPECT_EQ("--force", command->m_charset); // a file may have any name
   EXPECT_FALSE(command->m_force);
   // Here --charset follows the positional arguments; the next word is its file, and the --force
   // after that still counts.
   command = Parse({ "strings", "export-po", "g", "s.pot", "--charset", "polish.txt", "--force" });
   ASSERT_TRUE(command.has_value());
   EXPECT_EQ("polish.txt", command->m_charset);
   EXPECT_TRUE(command->m_force);
   // With no --charset the field stays empty.
   EXPECT_EQ("", Parse({ "strings", "export-po", "g", "s.pot" })->m_charset);
}

// Counts such as "2 of 3 given" tally positional arguments, so "conv compile-all g 1 src" reports
// 3 of 2. Slot 70000 is beyond 16 bits and is refused with the accepted range.
TEST(TalkforgeCommandLine, WrongArgumentsSayWhatIsWrong)
{
   struct Case { std::vector<const char*> args; const char* wrong; };
   const Case cases[] =
   {
      { {}, "no command given" },
      { { "text", "export", "g", "f" }, "unknown command \"text export\"" },
      { { "conv", "remove", "g", "1", "f" }, "unknown command \"conv remove\"" },
      { { "conv", "import", "g", "f" }, "conv import takes GAME SLOT FILE; 2 of 3 given" },
      { { "conv", "export-all", "g" }, "conv export-all takes GAME FOLDER; 1 of 2 given" },
      { { "conv", "import", "g", "70000", "f" }, "SLOT \"70000\" is no number from 0 to 65535 (decimal or 0x hexadecimal)" },
      { { "conv", "import", "-x", "g", "1", "f" }, "unknown option \"-x\"" },
      { { "conv", "import", "--force", "g", "1", "f" },
         "--force belongs to the exports (strings export, strings export-po, conv export, conv export-all, "
         "conv decompile, conv decompile-all)" },
      { { "conv", "compile-all", "--force", "g", "src" },
         "--force belongs to the exports (strings export, strings export-po, conv export, conv export-all, "
         "conv decompile, conv decompile-all)" },
      { { "strings", "export", "--check", "g", "f" },
         "--check belongs to the imports (strings import, strings import-po, conv import, conv compile, "
         "conv compile-all)" },
      { { "conv", "decompile-all", "--check", "g", "src" },
         "--check belongs to the imports (strings import, strings import-po, conv import, conv compile, "
         "conv compile-all)" },
      { { "conv", "export", "--fresh", "g", "1", "f" }, "--fresh belongs to conv compile and conv compile-all" },
      { { "conv", "decompile-all", "--fresh", "g", "src" }, "--fresh belongs to conv compile and conv compile-all" },
      { { "conv", "compile-all", "g", "1", "src" }, "conv compile-all takes GAME FOLDER; 3 of 2 given" },
      { { "strings", "export-po", "g", "f.pot", "--charset" }, "--charset without its FILE" },
      { { "strings", "export", "--charset", "t.txt", "g", "f" },
         "--charset belongs to strings export-po and strings import-po" },
      { { "strings", "import-po", "g" }, "strings import-po takes GAME FILE.po; 1 of 2 given" },
   };
   for (const Case& c : cases)
   {
      std::string wrong;
      // The overload with a string out-parameter writes the message there when it returns no
      // command.
      EXPECT_FALSE(ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), wrong).has_value()) << c.wrong;
      EXPECT_EQ(c.wrong, wrong);
   }
}

// Adds shapes the message test leaves out: "0x" with no digits, uppercase "0X10", a trailing extra
// argument, a lone command word and export-all under strings.
TEST(TalkforgeCommandLine, WrongArgumentsAskForNoCommand)
{
   const std::vector<std::vector<const char*>> cases =
   {
      {},
      { "strings" },
      { "strings", "export", "g" },
      { "strings", "export", "g", "f", "extra" },
      { "strings", "export-all", "g", "f" },
      { "conv", "export", "g", "f" },
      { "conv", "export", "g", "x1", "f" },      // no number
      { "conv", "export", "g", "70000", "f" },   // beyond 16 bits
      { "conv", "import", "g", "0x", "f" },
      { "conv", "import", "g", "0X10", "f" },    // as for talkcarve: only 0x is hex
      { "conv", "export-all", "g" },
      { "conv", "remove", "g", "1", "f" },
      { "text", "export", "g", "f" },
   };
   for (const auto& args : cases)
      EXPECT_FALSE(Parse(args).has_value()) << args.size();
}
