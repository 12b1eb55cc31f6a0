// Changing a conversation, and every way an import can fail with the game's
// files left as they were.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "tools/talkforge/FileReplacer.hpp"
#include "gamekit/ArkReader.hpp"
#include "gamekit/StringsWriter.hpp"
#include "base/FileSystem.hpp"
#include "gamekit/ZipWriter.hpp"
#include "tools/makegame/SampleGame.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace TalkforgeTest;
using Talkforge::Commands::ExportConv;
using Talkforge::Commands::ImportConv;

namespace
{
   /// the one line of the text that holds what, replaced by the replacement
   std::string ReplaceLine(const std::string& text, const std::string& what, const std::string& replacement)
   {
      // Only the first occurrence of what is used, and so only its line is replaced.
      size_t found = text.find(what);
      EXPECT_NE(std::string::npos, found) << what;
      if (found == std::string::npos)
         return text;
      // When the match is on the first line, rfind returns npos, and npos + 1 wraps to 0, the
      // start of the text.
      size_t start = text.rfind('\n', found) + 1;
      size_t end = text.find('\n', found);
      // text.substr(end) starts at the line's newline, so that newline is kept. A replacement that
      // holds newlines inserts several lines.
      return text.substr(0, start) + replacement + text.substr(end);
   }

   /// line number (from 1) of the first line that holds what
   std::string LineOf(const std::string& text, const std::string& what)
   {
      size_t found = text.find(what);
      // Counts the newlines before the match and adds one. A match on the third line has two
      // newlines before it, so the result is "3". It is returned as a string because the callers
      // splice it into "file:line:column" messages.
      return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(found), '\n') + 1);
   }

   /// the sample game with Mira's conversation (slot 1) exported
   class ImportFixture : public testing::Test
   {
   protected:
      void SetUp() override
      {
         // Each test gets a fresh first-variant sample game in its own temp folder, so imports
         // never carry over between tests.
         m_game = WriteSampleGame(m_folder, GameKit::variantUw1);
         m_text = m_folder.Path() + "mira.asm";
         // The export of slot 1 is kept both on disk and as m_exported, so each test can edit a
         // copy of it and write that back to m_text.
         ExportConv(m_game, 1, m_text);
         m_exported = ReadText(m_text);
      }

      // The path of a file in the game's data folder, such as strings.pak or cnv.ark.
      std::string DataFile(const std::string& name) const { return m_game + "/data/" + name; }

      TestSupport::TempFolder m_folder;
      std::string m_game;
      std::string m_text;
      std::string m_exported;
   };

   // These are whole lines as the exporter writes them, padding included, so ReplaceLine can find
   // them in m_exported.
   const char* const c_greeting = "PUSHI 0              ; \"Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.\"";
   const char* const c_oilAnswer = "PUSHI 3              ; \"Where does the oil come from?\"";
}

TEST_F(ImportFixture, AChangedTextAndMenuAnswerShowInTheListingAndInPlay)
{
   // The greeting now pushes a named string instead of string 0, and answer 3 pushes another new
   // one. Both are declared right after the .block line that names the conversation's string
   // block.
   std::string text = ReplaceLine(m_exported, c_greeting, "   PUSHI s_welcome");
   text = ReplaceLine(text, c_oilAnswer, "   PUSHI s_moths   ; a new answer");
   text = ReplaceLine(text, ".block 0x0e01", ".block 0x0e01\n"
      ".string s_welcome Welcome, stranger; the lamps are lit for you.\n"
      ".string s_moths Why are there so many moths?");
   WriteText(m_text, text);

   // Taken before the import, so they can be compared with the .bak files the first change must
   // leave behind.
   std::vector<Uint8> stringsBefore = ReadBytes(DataFile("strings.pak"));
   std::vector<Uint8> archiveBefore = ReadBytes(DataFile("cnv.ark"));
   std::vector<std::string> report = ImportConv(m_game, 1, m_text);
   ASSERT_EQ(1u, report.size());
   // The import reports in one line, and that line counts the two new strings.
   EXPECT_NE(std::string::npos, report[0].find("2 strings added")) << report[0];
   // both files changed, both kept as they were
   EXPECT_EQ(stringsBefore, ReadBytes(DataFile("strings.pak.bak")));
   EXPECT_EQ(archiveBefore, ReadBytes(DataFile("cnv.ark.bak")));

   std::string listing = RunCommand(std::string(TALKCARVE_PROGRAM) + " '" + m_game + "' 1");
   EXPECT_NE(std::string::npos, listing.find("say(\"Welcome, stranger; the lamps are lit for you.\");")) << listing;
   EXPECT_NE(std::string::npos, listing.find("= \"Why are there so many moths?\";")) << listing;
   EXPECT_EQ(std::string::npos, listing.find("Oh! A new face"));

   // the second answer now asks about the moths; Mira still answers about the oil
   std::string input = m_folder.Path() + "play.in";
   // These lines go to talkprobe on standard input to drive the conversation through its menu.
   WriteText(input, "conv 1\ncont\n2\n3\nquit\n");
   std::string play = RunCommand(std::string(TALKPROBE_PROGRAM) + " '" + m_game + "' data/babglobs.dat < '" + input + "'");
   EXPECT_NE(std::string::npos, play.find("Welcome, stranger; the lamps are lit for you.\n")) << play;
   EXPECT_NE(std::string::npos, play.find("2. Why are there so many moths?\n")) << play;
   // Only the menu's pushed text changed, not the code that answers, so the answer about the oil
   // is unchanged.
   EXPECT_NE(std::string::npos, play.find("From the fat-moss in Tobb's caves.")) << play;
   EXPECT_NE(std::string::npos, play.find("conversation ended")) << play;
}

TEST_F(ImportFixture, ImportingTheSameTextAgainChangesNothing)
{
   // one new text, one the block holds already, both said
   std::string text = ReplaceLine(m_exported, c_greeting, "   PUSHI s_moths\n   SAY_OP\n   PUSHI s_bye");
   WriteText(m_text, ReplaceLine(text, ".block 0x0e01", ".block 0x0e01\n"
      ".string s_moths Why are there so many moths?\n"
      ".string s_bye Farewell, Mira."));
   // changes tells whether this import must write both files.
   struct Case { const char* name; std::string file; bool changes; };
   const Case cases[] =
   {
      // the sample's source holds the texts the sample game was made with
      { "the sample's source", std::string(MAKEGAME_SAMPLE_DIR) + "/mira.asm", false },
      { "an edited export", m_text, true },
      { "the same again", m_text, false },
   };
   // The cases run in order on the same game, and each sees what the one before it left. The third
   // imports the text the second already imported, so both of its strings must be found in place.
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::vector<std::string> names = FileNames(m_game + "/data");
      std::vector<Uint8> strings = ReadBytes(DataFile("strings.pak"));
      std::vector<Uint8> archive = ReadBytes(DataFile("cnv.ark"));
      std::vector<std::string> report = ImportConv(m_game, 1, c.file);
      ASSERT_EQ(1u, report.size());
      // A report with "nothing written" marks an import that found no change.
      EXPECT_EQ(c.changes, report[0].find("nothing written") == std::string::npos) << report[0];
      EXPECT_EQ(c.changes, strings != ReadBytes(DataFile("strings.pak")));
      EXPECT_EQ(c.changes, archive != ReadBytes(DataFile("cnv.ark")));
      // Names are compared only when nothing changed, since a first change adds .bak files.
      if (!c.changes)
      {
         EXPECT_EQ(names, FileNames(m_game + "/data"));
      }
   }
   // the one new text was added once
   std::string listing = RunCommand(std::string(TALKCARVE_PROGRAM) + " '" + m_game + "' 1");
   EXPECT_NE(std::string::npos, listing.find("Farewell, Mira.")) << listing;
   std::string stringsText = m_folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(m_game, stringsText);
   std::string exported = ReadText(stringsText);
   // Equal first and last positions mean the text occurs no more than once in the exported
   // strings, so a repeated import added nothing twice.
   EXPECT_EQ(exported.find("Why are there so many moths?"), exported.rfind("Why are there so many moths?"));
   EXPECT_EQ(exported.find("Farewell, Mira."), exported.rfind("Farewell, Mira."));
}

TEST_F(ImportFixture, TextsTakeEscapesAndUtf8IsWarnedOf)
{
   // the game's own byte for an accented letter, and the two bytes an editor writes for it
   std::string text = ReplaceLine(m_exported, c_greeting, "   PUSHI s_cafe\n   SAY_OP\n   PUSHI s_utf8");
   // In the file, "\xe9" and "\x7e" are escapes and "\t" is a tab escape. The s_utf8 line instead
   // holds the raw two bytes C3 A9.
   text = ReplaceLine(text, ".block 0x0e01", ".block 0x0e01\n"
      ".string s_cafe Caf\\xe9 \\x7e\\tand more\n"
      ".string s_utf8 Caf\xc3\xa9");
   WriteText(m_text, text);
   std::vector<std::string> report = ImportConv(m_game, 1, m_text);
   ASSERT_EQ(2u, report.size());
   // ".string s_utf8 Caf" is 18 characters long, so the UTF-8 bytes start at column 19. The
   // warning points at that line and column.
   EXPECT_EQ(m_text + ":" + LineOf(text, "s_utf8 Caf") + ":19: warning: \"\xc3\xa9\" is written in UTF-8 (\\xc3\\xa9), "
      "which the game shows as 2 characters of its own; give the game's character as one \\xHH", report[0]);
   EXPECT_NE(std::string::npos, report[1].find("2 strings added")) << report[1];

   std::string stringsText = m_folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(m_game, stringsText);
   // Block 0e01 held strings 0 to 8, so the two new ones get numbers 9 and 10. The export shows
   // byte E9 raw, \x7e as '~', and the tab again as the \t escape.
   EXPECT_NE(std::string::npos, ReadText(stringsText).find("\n9: Caf\xe9 ~\\tand more\n10: Caf\xc3\xa9\n"));
}

TEST_F(ImportFixture, EveryErrorLeavesTheFilesUntouched)
{
   struct Case
   {
      const char* name;
      std::string text;    ///< the text imported
      std::string error;   ///< the start of the message
      // The slot every case imports into unless it sets another.
      Uint16 slot = 1;
   };
   const std::string& text = m_exported;
   // This is the first SAY_OP's line. ReplaceLine also replaces the first SAY_OP, so the two
   // agree.
   const std::string says = LineOf(text, "SAY_OP");
   // the greeting's SAY_OP, and one of the two POPs after the menu's CALLI
   const std::string saidNothing = text.substr(0, text.find("SAY_OP", text.find(c_greeting)) - 3) +
      text.substr(text.find("SAY_OP", text.find(c_greeting)) + 7);
   // This is the first POP after the menu call. Seven characters, three spaces, "POP" and the
   // newline, is exactly that line.
   const size_t menuPop = text.find("   POP\n", text.find("CALLI babl_menu"));
   const std::string poppedOnce = text.substr(0, menuPop) + text.substr(menuPop + 7);
   // The columns follow the exporter's three-space indent. A mnemonic starts at column 4. The
   // operand of "   JMP " starts at 8, and that of "   PUSHI " at 10. A missing value is reported
   // at column 7, right after ".block".
   const Case cases[] =
   {
      { "bad mnemonic", ReplaceLine(text, "SAY_OP", "   SAY_OPP"),
         m_text + ":" + says + ":4: unknown mnemonic \"SAY_OPP\"" },
      { "unknown label", ReplaceLine(text, "SAY_OP", "   JMP nowhere"),
         m_text + ":" + says + ":8: undefined label \"nowhere\"" },
      { "operand out of range", ReplaceLine(text, "SAY_OP", "   PUSHI 70000"),
         m_text + ":" + says + ":10: number out of 16-bit range \"70000\"" },
      { "missing header value", ReplaceLine(text, ".block 0x0e01", ".block"),
         m_text + ":" + LineOf(text, ".block") + ":7: missing value: .block needs a string block number" },
      { "string block that does not exist", ReplaceLine(text, ".block 0x0e01", ".block 0x0e44\n.string s_x New text"),
         m_text + ": .string appends to string block 0e44, which data/strings.pak does not hold" },
      { "slot beyond the archive", text, "data/cnv.ark holds 10 slots; there is no slot 600 (0x0258)", 600 },
      // the code as the machine would run it
      { "an import that does not exist", ReplaceLine(text, "CALLI babl_menu", "   CALLI 99"),
         m_text + ":" + LineOf(text, "CALLI babl_menu") + ":4: CALLI 99: no function is imported with id 99" },
      { "a SAY_OP removed", saidNothing, m_text + ":" + std::to_string(std::stoi(LineOf(saidNothing, c_greeting)) + 2) +
         ":4: paths meet here with different stacks: one leaves 1 word more on it" },
      { "a POP removed after CALLI", poppedOnce, m_text + ":" +
         std::to_string(std::stoi(LineOf(poppedOnce, "label_02b8:")) + 1) + ":4: paths meet here with different stacks" },
      { "a text the block does not hold", ReplaceLine(text, c_greeting, "   PUSHI 40"),
         m_text + ":" + LineOf(text, c_greeting) + ":4: PUSHI 40 for SAY_OP, but the string block holds 9 strings" },
   };

   // Taken once before the loop, because every case must fail and leave the files exactly as they
   // are.
   const std::vector<Uint8> archive = ReadBytes(DataFile("cnv.ark"));
   const std::vector<Uint8> strings = ReadBytes(DataFile("strings.pak"));
   const std::vector<std::string> names = FileNames(m_game + "/data");
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      WriteText(m_text, c.text);
      std::string error = ErrorOf([&] { ImportConv(m_game, c.slot, m_text); });
      // Position 0 means the error starts with the expected text; it may go on after it.
      EXPECT_EQ(0u, error.find(c.error)) << error;
      EXPECT_EQ(archive, ReadBytes(DataFile("cnv.ark")));
      EXPECT_EQ(strings, ReadBytes(DataFile("strings.pak")));
      EXPECT_EQ(names, FileNames(m_game + "/data"));
   }
}

TEST_F(ImportFixture, AFileThatCannotBeWrittenLeavesBothFilesUntouched)
{
   // a text that adds a string, so both files would change
   WriteText(m_text, ReplaceLine(m_exported, ".block 0x0e01", ".block 0x0e01\n.string s_x New text"));
   // Adding a string changes strings.pak as well as cnv.ark, so the failed write of the archive
   // must also keep strings.pak from being replaced.
   const std::vector<Uint8> archive = ReadBytes(DataFile("cnv.ark"));
   const std::vector<Uint8> strings = ReadBytes(DataFile("strings.pak"));
   // A folder at the archive's new-file path makes the write of that file fail.
   Base::FileSystem::MakeFolder(DataFile("cnv.ark") + Talkforge::FileReplacer::c_newSuffix);

   std::string error = ErrorOf([&] { ImportConv(m_game, 1, m_text); });
   EXPECT_EQ(DataFile("cnv.ark") + Talkforge::FileReplacer::c_newSuffix + ": cannot write (Is a directory)", error);
   EXPECT_EQ(archive, ReadBytes(DataFile("cnv.ark")));
   EXPECT_EQ(strings, ReadBytes(DataFile("strings.pak")));
   // strings.pak got neither a backup nor a leftover new file, so no rename was made.
   EXPECT_FALSE(std::filesystem::exists(DataFile("strings.pak.bak")));
   EXPECT_FALSE(std::filesystem::exists(DataFile("strings.pak") + Talkforge::FileReplacer::c_newSuffix));
}

TEST_F(ImportFixture, AGameWhoseArchiveLiesInAZipIsReadButNotWritten)
{
   std::string zipGame = m_folder.Path() + "zipped";
   GameKit::ZipWriter zip;
   // Packs the sample game into game.zip, with no loose files beside it.
   GameKit::GameFolderWriter::Pack(MakeGame::SampleGame(MAKEGAME_SAMPLE_DIR).BuildContent(GameKit::variantUw1), zip);
   ASSERT_TRUE(zip.WriteTo(zipGame + "/game.zip"));

   std::string exported = m_folder.Path() + "zipped.asm";
   ExportConv(zipGame, 1, exported);
   // The export read from the zip matches the one read from loose files.
   EXPECT_EQ(m_exported, ReadText(exported));

   std::string error = ErrorOf([&] { ImportConv(zipGame, 1, exported); });
   EXPECT_EQ("data/cnv.ark of the game lies in the zip archive " + zipGame + "/game.zip, which the tools read before "
      "a loose file; talkforge writes loose files only: unpack the archive into the game folder, move the archive "
      "out of the folder, then import again", error);

   // unpacked beside the archive, the archive still serves the game; moved out, the loose files do
   GameKit::GameFolderWriter::Write(MakeGame::SampleGame(MAKEGAME_SAMPLE_DIR).BuildContent(GameKit::variantUw1), zipGame);
   EXPECT_EQ(error, ErrorOf([&] { ImportConv(zipGame, 1, exported); }));
   std::filesystem::rename(zipGame + "/game.zip", m_folder.Path() + "game.zip");
   // "no error" is the expected text when the import throws nothing, once the zip is out of the
   // folder.
   EXPECT_EQ("no error", ErrorOf([&] { ImportConv(zipGame, 1, exported); }));
}

TEST_F(ImportFixture, EveryToolReadsTheZippedStringsBeforeALooseFile)
{
   // the sample in game.zip, and beside it a loose strings.pak with another greeting
   std::string zipGame = m_folder.Path() + "zipped";
   GameKit::GameFolderContent content = MakeGame::SampleGame(MAKEGAME_SAMPLE_DIR).BuildContent(GameKit::variantUw1);
   GameKit::ZipWriter zip;
   GameKit::GameFolderWriter::Pack(content, zip);
   ASSERT_TRUE(zip.WriteTo(zipGame + "/game.zip"));
   // The greeting as packed into the zip: string 0 of block 0e01.
   const std::string zipped = content.m_strings.at(0x0e01).at(0);
   // Changed only after packing, so only the loose strings.pak holds the other greeting.
   content.m_strings.at(0x0e01).at(0) = "A loose greeting nobody reads.";
   GameKit::GameFolderWriter::WriteFile(zipGame + "/data/strings.pak", GameKit::StringsWriter::Write(content.m_strings));

   std::string input = m_folder.Path() + "play.in";
   WriteText(input, "conv 1\ncont\n3\nquit\n");
   std::string strings = m_folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(zipGame, strings);
   const std::pair<const char*, std::string> outputs[] =
   {
      { "talkcarve", RunCommand(std::string(TALKCARVE_PROGRAM) + " '" + zipGame + "' 1") },
      { "talkprobe", RunCommand(std::string(TALKPROBE_PROGRAM) + " '" + zipGame + "' data/babglobs.dat < '" + input + "'") },
      { "talkforge", ReadText(strings) },
   };
   // Each of the three tools must show the zipped greeting and never the loose one.
   for (const auto& [tool, output] : outputs)
   {
      EXPECT_NE(std::string::npos, output.find(zipped)) << tool << ":\n" << output;
      EXPECT_EQ(std::string::npos, output.find("A loose greeting")) << tool;
   }
}

TEST(TalkforgeImport, AConversationFillsAnEmptySlotOfTheSecondGameCompressed)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw2);
   std::string tobb = folder.Path() + "tobb.asm";
   std::string copy = folder.Path() + "copy.asm";
   ExportConv(game, 2, tobb);

   // Slot 6 stays empty in the second-variant sample, so the import fills it rather than replacing
   // a conversation.
   ImportConv(game, 6, tobb); // slot 6 stays empty in the sample
   ExportConv(game, 6, copy);
   std::string original = ReadText(tobb);
   std::string copied = ReadText(copy);
   // the same text but for the slot in its first line
   EXPECT_EQ(original.substr(original.find('\n')), copied.substr(copied.find('\n')));

   GameKit::ArkWriter archive = GameKit::ReadArk(ReadBytes(game + "/data/cnv.ark"), true);
   // The filled slot is stored compressed, with the same bytes and reserved size as slot 2, whose
   // text it imported.
   EXPECT_TRUE(archive.Member(6).m_compressed);
   EXPECT_EQ(GameKit::MemberBytes(archive.Member(2)), GameKit::MemberBytes(archive.Member(6)));
   EXPECT_EQ(archive.Member(2).m_reservedSize, archive.Member(6).m_reservedSize);
}

TEST(TalkforgeImport, AStringsTextWithAnErrorLeavesStringsPakUntouched)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string text = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(game, text);
   // Appends a string line with the unknown escape \q, so the whole text must be refused.
   WriteText(text, ReadText(text) + "999: a \\q escape\n");
   const std::vector<Uint8> strings = ReadBytes(game + "/data/strings.pak");

   std::string error = ErrorOf([&] { Talkforge::Commands::ImportStrings(game, text); });
   EXPECT_NE(std::string::npos, error.find(": unknown escape \\q")) << error;
   EXPECT_EQ(strings, ReadBytes(game + "/data/strings.pak"));
   // A refused import leaves strings.pak as it was and makes no backup.
   EXPECT_FALSE(std::filesystem::exists(game + "/data/strings.pak.bak"));
}

namespace
{
   /// the text without the lines from the one that starts with "from" up to
   /// (not including) the one that starts with "to" (to the end when empty)
   std::string WithoutLines(const std::string& text, const std::string& from, const std::string& to)
   {
      // The "\n" prefix matches from only at the start of a line, and + 1 skips that newline. When
      // from is not found, npos + 1 wraps to 0, which the check below reports.
      size_t start = text.find("\n" + from) + 1;
      size_t end = to.empty() ? text.size() : text.find("\n" + to, start) + 1;
      EXPECT_NE(0u, start) << from;
      return text.substr(0, start) + text.substr(end);
   }
}

TEST(TalkforgeImport, AStringsTextThatLosesAPushedStringIsRefused)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string text = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(game, text);
   const std::string exported = ReadText(text);
   struct Case { const char* name; std::string text; std::string error; };
   const Case cases[] =
   {
      { "a line deleted", WithoutLines(exported, "3: Where does the oil", "4: "),
         "block 0e01 loses string 3 \"Where does the oil come from?\", which the conversation of slot 1 (0x0001) "
         "pushes; nothing written. Put its line back: 3: Where does the oil come from?" },
      { "the last line deleted", WithoutLines(exported, "8: Mind the dark", "@block 0e02"),
         "block 0e01 loses string 8 \"Mind the dark, friend.\", which the conversation of slot 1 (0x0001) pushes" },
      { "a conversation's block deleted", WithoutLines(exported, "@block 0e02", "@block 0e03"),
         "block 0e02 loses string 0 \"Hmph. Mind the spores, they stick to boots.\", which the conversation of "
         "slot 2 (0x0002) pushes" },
   };
   const std::vector<Uint8> strings = ReadBytes(game + "/data/strings.pak");
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      WriteText(text, c.text);
      std::string error = ErrorOf([&] { Talkforge::Commands::ImportStrings(game, text); });
      // The message starts with the strings text's path.
      EXPECT_EQ(0u, error.find(text + ": " + c.error)) << error;
      EXPECT_EQ(strings, ReadBytes(game + "/data/strings.pak"));
      EXPECT_FALSE(std::filesystem::exists(game + "/data/strings.pak.bak"));
   }
}

TEST(TalkforgeImport, StringsNoConversationPushesMayBeLeftOutAndAreNamed)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string text = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(game, text);
   const std::string written =
      game + "/data/strings.pak written (the file as it was before the first import is kept as .bak)";
   struct Case { const char* name; std::string from, to; std::vector<std::string> report; std::string after; };
   const Case cases[] =
   {
      // partner names, which no conversation pushes
      { "a name in the middle", "24: Pip", "25: ",
         { "block 0007: string 24 is not in the text and is left empty", written },
         "\n23: Brother Kest, the chronicler\n24:\n25: Hask, keeper of the deep well\n@block 0e01\n" },
      { "the last names", "24:", "@block 0e01",
         { "block 0007: the text ends before string 24; 2 strings are dropped", written },
         "\n23: Brother Kest, the chronicler\n@block 0e01\n" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      // Exported again at the start of each case, so each edit starts from the game as the case
      // before left it.
      Talkforge::Commands::ExportStrings(game, text, true);
      WriteText(text, WithoutLines(ReadText(text), c.from, c.to));
      EXPECT_EQ(c.report, Talkforge::Commands::ImportStrings(game, text));
      std::string again = folder.Path() + "again.txt";
      Talkforge::Commands::ExportStrings(game, again, true);
      EXPECT_NE(std::string::npos, ReadText(again).find(c.after));
   }

   // the conversations still decompile, every string they push in place
   std::string listing = RunCommand(std::string(TALKCARVE_PROGRAM) + " '" + game + "' '*' 2>&1; echo status $?");
   EXPECT_NE(std::string::npos, listing.find("Mind the dark, friend.")) << listing;
   EXPECT_NE(std::string::npos, listing.find("\nstatus 0\n")) << listing;
}
