// A translator's whole way through the built talkforge, with gettext's own
// programs around it: the template they accept, a language started and
// translated, the game changed under the translation and merged, and every
// refused file with its line and the game's files as they were.
#include "GettextLibrary.hpp"
#include "TalkforgeGame.hpp"
#include "tools/talkforge/Commands.hpp"
#include "tools/talkforge/PoFile.hpp"
#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

using namespace TalkforgeTest;
using TestSupport::ProgramResult;
using TestSupport::RunProgram;

namespace
{
   // Texts of the sample game that the tests find and replace by exact match.
   const char* const c_greeting = "Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.";
   const char* const c_greetingAgain = "Back again? The lamps burn bright today.";
   const char* const c_lampsAnswer = "Every lamp from the gate to the deep well. Forty-two of them.";

   // Runs the built executable as a separate process, so these tests see its exit status, its
   // output and its errors as a user would.
   ProgramResult RunTalkforge(const std::vector<std::string>& arguments)
   {
      return RunProgram(TALKFORGE_PROGRAM, arguments);
   }

   /// the PO text with the message of the context translated
   std::string Translate(const std::string& po, const std::string& context, const std::string& translation)
   {
      // Finds the message by its msgctxt line, then the first empty msgstr after that position, so
      // an earlier message's empty msgstr cannot match.
      size_t message = po.find("msgctxt \"" + context + "\"\n");
      EXPECT_NE(std::string::npos, message) << context;
      size_t msgstr = po.find("\nmsgstr \"\"\n", message);
      EXPECT_NE(std::string::npos, msgstr) << context;
      if (message == std::string::npos || msgstr == std::string::npos)
         return po;
      // 11 is the length of "\nmsgstr \"\"\n", so the tail resumes right after the empty msgstr
      // line. The translation is inserted unescaped, which the unterminated-string case below
      // relies on.
      return po.substr(0, msgstr) + "\nmsgstr \"" + translation + "\"\n" + po.substr(msgstr + 11);
   }

   /// the message of the context as talkforge's reader reads the file
   Talkforge::PoMessage MessageOf(const std::string& path, const std::string& context)
   {
      // Parses the whole file on each call. context is optional, so a message without msgctxt
      // never matches.
      for (const Talkforge::PoMessage& message : Talkforge::ReadPoFile(ReadText(path), path).messages)
      {
         if (message.context == context)
            return message;
      }
      // ADD_FAILURE fails the test but lets it continue, with a default message whose fields then
      // fail their own checks.
      ADD_FAILURE() << "no message " << context << " in " << path;
      return {};
   }

   /// the strings text line of a string ("0e01" block, "0: ...")
   std::string StringsLine(const std::string& game, const TestSupport::TempFolder& folder, const std::string& block,
      const std::string& number)
   {
      // Exports the game's current strings to a fixed file in the folder, overwritten on each
      // call, then picks out the line of the block and number.
      std::string path = folder.Path() + "strings-now.txt";
      Talkforge::Commands::ExportStrings(game, path, true);
      std::string text = ReadText(path);
      size_t start = text.find("@block " + block + "\n");
      // The number is searched from the block's "@block" line onward, so a line of an earlier
      // block cannot match.
      size_t line = text.find("\n" + number + ": ", start);
      if (start == std::string::npos || line == std::string::npos)
         return "no such string";
      // The result runs from after one newline to the next, so it is "N: text" without its line
      // end.
      return text.substr(line + 1, text.find('\n', line + 1) - line - 1);
   }
}

TEST(Translation, EveryTemplateIsOneGettextAccepts)
{
   TestSupport::TempFolder folder;
   // Three sample variants plus one large generated game, so the templates cover every variant and
   // a large number of messages.
   std::vector<std::string> games = { WriteSampleGame(folder, GameKit::variantUw1),
      WriteSampleGame(folder, GameKit::variantUwDemo), WriteSampleGame(folder, GameKit::variantUw2),
      WriteLargeGame(folder, GameKit::variantUw1) };
   for (const std::string& game : games)
   {
      SCOPED_TRACE(game);
      std::string pot = game + ".pot";
      ProgramResult exported = RunTalkforge({ "strings", "export-po", game, pot });
      ASSERT_EQ(0, exported.m_status) << exported.m_errors;
      EXPECT_EQ(pot + " written\n", exported.m_output);

      // msgfmt --check validates the template, and its output file is discarded. The errors must
      // not contain "error" either, even when the status is 0.
      ProgramResult checked = RunProgram(MSGFMT_PROGRAM, { "--check", "-o", "/dev/null", pot });
      EXPECT_EQ(0, checked.m_status) << checked.m_errors;
      EXPECT_EQ(std::string::npos, checked.m_errors.find("error")) << checked.m_errors;

      // gettext's library reads what talkforge's reader reads
      std::string errors;
      // ReadWithGettext reads the same file through gettext's library. Its messages must match
      // talkforge's reader one by one in context, id and notes.
      std::optional<Talkforge::PoFile> gettext = ReadWithGettext(pot, errors);
      ASSERT_TRUE(gettext.has_value()) << errors;
      Talkforge::PoFile own = Talkforge::ReadPoFile(ReadText(pot), pot);
      ASSERT_EQ(own.messages.size(), gettext->messages.size());
      // Each game gives more than 60 messages, so the comparison covers real content.
      EXPECT_GT(own.messages.size(), 60u);
      for (size_t index = 0; index < own.messages.size(); ++index)
      {
         EXPECT_EQ(own.messages[index].context, gettext->messages[index].context);
         EXPECT_EQ(own.messages[index].id, gettext->messages[index].id);
         EXPECT_EQ(own.messages[index].notes, gettext->messages[index].notes);
      }
   }
}

TEST(Translation, ATemplateFilledByGettextImportsBackByteForByte)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string pot = folder.Path() + "game.pot";
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", game, pot }).m_status);
   // A snapshot of the data folder, compared after each import to show that its files are
   // byte-for-byte unchanged.
   const DataFolder before(game + "/data");

   // msgen: every msgstr its msgid, as if translated into the game's own language
   std::string english = folder.Path() + "en.po";
   ProgramResult filled = RunProgram(MSGEN_PROGRAM, { "-o", english, pot });
   ASSERT_EQ(0, filled.m_status) << filled.m_errors;
   ProgramResult imported = RunTalkforge({ "strings", "import-po", game, english });
   ASSERT_EQ(0, imported.m_status) << imported.m_errors;
   // msgen copies each msgid into its msgstr, so every message counts as translated. Each string
   // then receives its own text back, and strings.pak is left unwritten.
   size_t count = Talkforge::ReadPoFile(ReadText(pot), pot).messages.size();
   EXPECT_EQ(english + ": " + std::to_string(count) + " translated messages put into their strings\n" +
      english + ": 0 untranslated messages, the game's text kept\n" +
      english + ": 0 fuzzy messages, the game's text kept\n" +
      english + ": 0 obsolete messages passed over\n" +
      game + "/data/strings.pak holds these strings already; nothing written\n", imported.m_output);
   EXPECT_TRUE(before == DataFolder(game + "/data"));

   // msginit: a new language, nothing translated yet
   std::string german = folder.Path() + "de.po";
   // With --no-translator, msginit runs without asking anything. Every msgstr stays empty, so
   // every message counts as untranslated and again nothing is written.
   ProgramResult started = RunProgram(MSGINIT_PROGRAM, { "--no-translator", "--locale=de", "-i", pot, "-o", german });
   ASSERT_EQ(0, started.m_status) << started.m_errors;
   imported = RunTalkforge({ "strings", "import-po", game, german });
   ASSERT_EQ(0, imported.m_status) << imported.m_errors;
   EXPECT_NE(std::string::npos, imported.m_output.find(german + ": " + std::to_string(count) +
      " untranslated messages, the game's text kept\n")) << imported.m_output;
   EXPECT_TRUE(before == DataFolder(game + "/data"));
}

TEST(Translation, ATranslationOutlivesAChangedGame)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   std::string pot = folder.Path() + "game.pot";
   std::string german = folder.Path() + "de.po";
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", game, pot }).m_status);
   ASSERT_EQ(0, RunProgram(MSGINIT_PROGRAM, { "--no-translator", "--locale=de", "-i", pot, "-o", german }).m_status);
   // Two messages of block 0x0e01 are translated before the game changes.
   std::string po = Translate(ReadText(german), "0e01:0", "Oh! Ein neues Gesicht in Lowhollow. Ich bin Mira.");
   po = Translate(po, "0e01:1", "Schon wieder da? Die Lampen brennen hell.");
   WriteText(german, po);

   // the game changes: a text edited with strings import, a new text from conv compile
   std::string stringsText = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(game, stringsText);
   std::string strings = ReadText(stringsText);
   // Edits the English text of 0e01:1 so that its msgid in the new template no longer matches the
   // translated one.
   strings.replace(strings.find(c_greetingAgain), std::string(c_greetingAgain).size(), "Back again? The lamps burn bright tonight.");
   WriteText(stringsText, strings);
   Talkforge::Commands::ImportStrings(game, stringsText);
   std::string source = folder.Path() + "mira.c";
   Talkforge::Commands::DecompileConv(game, 1, source);
   std::string text = ReadText(source);
   std::string lamps = std::string("say(\"") + c_lampsAnswer + "\");";
   text.replace(text.find(lamps), lamps.size(), lamps + "\n      say(\"The moths love the lamps.\");");
   WriteText(source, text);
   Talkforge::Commands::CompileConv(game, 1, source);

   // a new template, merged into the translation
   std::string newPot = folder.Path() + "game-new.pot";
   std::string merged = folder.Path() + "de-new.po";
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", game, newPot }).m_status);
   // msgmerge matches the old translation to the new template. The unchanged 0e01:0 keeps its
   // translation, while the edited 0e01:1 gets the new msgid and is marked fuzzy.
   ProgramResult merging = RunProgram(MSGMERGE_PROGRAM, { "-o", merged, german, newPot });
   ASSERT_EQ(0, merging.m_status) << merging.m_errors;

   Talkforge::PoMessage kept = MessageOf(merged, "0e01:0");
   EXPECT_EQ("Oh! Ein neues Gesicht in Lowhollow. Ich bin Mira.", kept.translation);
   EXPECT_FALSE(kept.fuzzy);
   Talkforge::PoMessage changed = MessageOf(merged, "0e01:1");
   EXPECT_EQ("Back again? The lamps burn bright tonight.", changed.id);
   EXPECT_TRUE(changed.fuzzy);
   // the new text: untranslated, after the block's strings
   std::string added;
   for (const Talkforge::PoMessage& message : Talkforge::ReadPoFile(ReadText(merged), merged).messages)
   {
      if (message.id == "The moths love the lamps.")
         added = message.context.value_or("") + " [" + message.translation + "]";
   }
   // The new text is numbered 9, after the block's earlier strings, and carries no translation.
   EXPECT_EQ("0e01:9 []", added);

   ProgramResult imported = RunTalkforge({ "strings", "import-po", game, merged });
   ASSERT_EQ(0, imported.m_status) << imported.m_errors;
   // Only the kept translation goes in. The fuzzy message is counted, and 0e01:1 keeps the game's
   // edited text, as StringsLine shows below.
   EXPECT_NE(std::string::npos, imported.m_output.find(merged + ": 1 translated messages put into their strings\n"))
      << imported.m_output;
   EXPECT_NE(std::string::npos, imported.m_output.find(merged + ": 1 fuzzy messages, the game's text kept\n"))
      << imported.m_output;
   EXPECT_NE(std::string::npos, imported.m_output.find("strings.pak written")) << imported.m_output;
   EXPECT_EQ("0: Oh! Ein neues Gesicht in Lowhollow. Ich bin Mira.", StringsLine(game, folder, "0e01", "0"));
   EXPECT_EQ("1: Back again? The lamps burn bright tonight.", StringsLine(game, folder, "0e01", "1"));
   EXPECT_EQ("9: The moths love the lamps.", StringsLine(game, folder, "0e01", "9"));
}

TEST(Translation, ALetterAbove127GoesThroughTheCharacterTable)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   // a font with Ł where code page 437 has the lightest shade
   std::string table = folder.WriteFile("polish.txt", "# the fan font's letters\n0xb0 \xc5\x81\n");
   std::string pot = folder.Path() + "game.pot";
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", "--charset", table, game, pot }).m_status);
   // The template's header records which character table its msgids were written with.
   EXPECT_NE(std::string::npos, ReadText(pot).find("\"X-Character-Table: code page 437, with the 1 bytes of "
      "polish.txt\\n\"\n"));
   std::string polish = folder.Path() + "pl.po";
   WriteText(polish, Translate(ReadText(pot), "0e01:4", "\xc5\x81\xc3\xb3\x64ka, \xc3\xa4!"));

   // without the table, Ł has no byte
   ProgramResult refused = RunTalkforge({ "strings", "import-po", game, polish });
   // Without --charset the translation holds a character with no byte, so the import fails with
   // status 1 and an error naming the file.
   EXPECT_EQ(1, refused.m_status);
   EXPECT_NE(std::string::npos, refused.m_errors.find(polish + ":")) << refused.m_errors;
   EXPECT_NE(std::string::npos, refused.m_errors.find("U+0141 \xc5\x81 has no byte in the character table (code "
      "page 437)")) << refused.m_errors;

   ProgramResult imported = RunTalkforge({ "strings", "import-po", "--charset", table, game, polish });
   ASSERT_EQ(0, imported.m_status) << imported.m_errors;
   // Ł 0xb0 by the table, ó 0xa2 and ä 0x84 by code page 437
   EXPECT_EQ("4: \xb0\xa2\x64ka, \x84!", StringsLine(game, folder, "0e01", "4"));
   std::string again = folder.Path() + "again.pot";
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", "--charset", table, game, again }).m_status);
   // Exporting with the same table maps byte 0xb0 back to the translator's character, so the text
   // survives the round trip.
   EXPECT_EQ("\xc5\x81\xc3\xb3\x64ka, \xc3\xa4!", MessageOf(again, "0e01:4").id);
   // the default table shows the byte as code page 437 has it
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", game, again, "--force" }).m_status);
   EXPECT_EQ("\xe2\x96\x91\xc3\xb3\x64ka, \xc3\xa4!", MessageOf(again, "0e01:4").id);
}

TEST(Translation, ARefusedFileNamesItsLineAndWritesNothing)
{
   TestSupport::TempFolder folder;
   std::string game = WriteSampleGame(folder, GameKit::variantUw1);
   // Mira's greeting with placeholders, as the game's own texts have them
   std::string stringsText = folder.Path() + "strings.txt";
   Talkforge::Commands::ExportStrings(game, stringsText);
   std::string strings = ReadText(stringsText);
   // Replaces the greeting with a text holding two placeholders, so the template lists them and a
   // case below can drop one.
   strings.replace(strings.find(c_greeting), std::string(c_greeting).size(), "Hail, @SS1! Day @GI3 of the lamps.");
   WriteText(stringsText, strings);
   Talkforge::Commands::ImportStrings(game, stringsText);
   std::string pot = folder.Path() + "game.pot";
   ASSERT_EQ(0, RunTalkforge({ "strings", "export-po", game, pot }).m_status);
   const std::string templateText = ReadText(pot);
   // The template's note lists the placeholders sorted, @GI3 before @SS1.
   EXPECT_NE(std::string::npos, templateText.find("#. placeholders: @GI3 @SS1\nmsgctxt \"0e01:0\"\n"));

   struct Case { const char* name; std::string po; std::string error; };
   const Case cases[] =
   {
      { "a context that names no string",
         std::string(templateText).replace(templateText.find("\"0e01:1\""), 8, "\"0e01:99\""),
         "msgctxt \"0e01:99\" names no string of the game" },
      { "a placeholder lost", Translate(templateText, "0e01:0", "Heil dir! Tag @GI3 der Lampen."),
         "the placeholders differ from msgid's: @SS1 is missing" },
      { "a character without a byte", Translate(templateText, "0e01:4", "\xe2\x82\xac"),
         "U+20AC \xe2\x82\xac has no byte in the character table (code page 437); give --charset FILE with a line "
         "for it" },
      { "an unterminated string", Translate(templateText, "0e01:4", "Lebwohl\n"),
         "the string has no closing quote" },
      { "plural forms", templateText + "\nmsgid \"lamp\"\nmsgid_plural \"lamps\"\nmsgstr[0] \"\"\n",
         "plural forms (msgid_plural) have no place in the game's strings, which hold one text each" },
   };
   const DataFolder before(game + "/data");
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      // WriteFile rewrites de.po for each case and returns its path.
      std::string po = folder.WriteFile("de.po", c.po);
      ProgramResult run = RunTalkforge({ "strings", "import-po", game, po });
      EXPECT_EQ(1, run.m_status);
      EXPECT_EQ("", run.m_output);
      // one line: "talkforge: FILE:LINE: what is wrong"
      std::string prefix = "talkforge: " + po + ":";
      ASSERT_EQ(0u, run.m_errors.find(prefix)) << run.m_errors;
      size_t colon = run.m_errors.find(':', prefix.size());
      // A line number above 20 lies past the template's header, so the error points into the
      // messages rather than at the file's start.
      EXPECT_GT(std::stoi(run.m_errors.substr(prefix.size(), colon - prefix.size())), 20);
      // Everything after the line number must be exactly ": ", the error text and a single
      // newline.
      EXPECT_EQ(": " + c.error + "\n", run.m_errors.substr(colon)) << run.m_errors;
      EXPECT_TRUE(before == DataFolder(game + "/data"));
   }

   // a file without messages is refused by its name
   std::string empty = folder.WriteFile("empty.po", "");
   ProgramResult refused = RunTalkforge({ "strings", "import-po", game, empty });
   EXPECT_EQ(1, refused.m_status);
   EXPECT_EQ("talkforge: " + empty + ": holds no message; nothing written (expected a translation of the template "
      "strings export-po writes)\n", refused.m_errors);
   EXPECT_TRUE(before == DataFolder(game + "/data"));

   // --check checks a right file and writes nothing either
   std::string right = folder.WriteFile("right.po", Translate(templateText, "0e01:0", "Heil, @SS1! Tag @GI3."));
   // --check runs the import, exits with 0 and reports that strings.pak would change, yet writes
   // nothing.
   ProgramResult checked = RunTalkforge({ "strings", "import-po", "--check", game, right });
   EXPECT_EQ(0, checked.m_status) << checked.m_errors;
   EXPECT_NE(std::string::npos, checked.m_output.find(right + " checked; " + game +
      "/data/strings.pak would change, nothing written (--check)\n")) << checked.m_output;
   EXPECT_TRUE(before == DataFolder(game + "/data"));
}
