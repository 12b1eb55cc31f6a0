// talkforge's PO reader and writer, with gettext's own library as the
// referee: what one reads, the other reads alike, and what talkforge writes,
// gettext reads as meant.
#include "GettextLibrary.hpp"
#include "TalkforgeGame.hpp"
#include "tools/talkforge/PoFile.hpp"

#include <gtest/gtest.h>

using Talkforge::PoFile;
using Talkforge::PoMessage;
using Talkforge::ReadPoFile;
using TalkforgeTest::ErrorOf;

namespace
{
   /// what a message says, without the lines it stands on
   std::string Describe(const PoMessage& message)
   {
      // An absent context prints "no ctxt" and an empty one prints "ctxt[]", so a reader that
      // confuses the two fails the comparison. The fuzzy flag is appended only when it is set.
      std::string text = message.context.has_value() ? "ctxt[" + *message.context + "] " : "no ctxt ";
      text += "id[" + message.id + "] str[" + message.translation + "]" + (message.fuzzy ? " fuzzy" : "");
      // Each note gets its own brackets, so notes {"a", "b"} give " note[a] note[b]". A reader
      // that joined or split notes would then show a different text.
      for (const std::string& note : message.notes)
         text += " note[" + note + "]";
      return text;
   }

   std::vector<std::string> Describe(const PoFile& file)
   {
      // The header and the obsolete count come first, then one line per message in file order, so
      // comparing two of these vectors also checks the order of the messages. Header comments are
      // not included; the tests check them on their own.
      std::vector<std::string> lines = { "header[" + file.header + "]",
         "obsolete " + std::to_string(file.obsoleteCount) };
      for (const PoMessage& message : file.messages)
         lines.push_back(Describe(message));
      return lines;
   }

   /// the file as gettext's library reads it
   std::optional<PoFile> GettextReads(const std::string& text, std::string& errors)
   {
      TestSupport::TempFolder folder;
      // The text is written to a file in a folder that exists only for this call, because gettext
      // reads from disk. When the result is empty, errors holds what gettext reported.
      return TalkforgeTest::ReadWithGettext(folder.WriteFile("t.po", text), errors);
   }

   // One file that mixes the forms gettext accepts: a header with a translator comment, "#." notes
   // (one indented), "#:", "#," and "#|" lines, a string continued over lines, two strings on one
   // line, a keyword with leading blanks, a blank line between msgid and msgstr, every escape
   // kind, raw UTF-8, a message without context, and two "#~" obsolete entries.
   const char* const c_everyForm =
      "# a translator's comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: test\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#. the conversation of slot 1\n"
      "#.   indented note\n"
      "#: somewhere.c:12\n"
      "#, fuzzy, c-format\n"
      "#| msgid \"Old text\"\n"
      "msgctxt \"0e01:0\"\n"
      "msgid \"\"\n"
      "\"Two lines:\\n\"\n"
      "\"the second one.\"\n"
      "msgstr \"Zwei Zeilen:\\n\" \"die zweite.\"\n"
      "\n"
      "   msgctxt \"0e01:1\"\n"
      "msgid \"escapes \\t\\r\\a\\b\\f\\v \\\\ \\\" \\101\\x42 \\303\\244\"\n"
      "\n"
      "msgstr \"\\x41\\102 \xc3\xa4\"\n"
      "msgid \"no context\"\n"
      "msgstr \"\"\n"
      "#~ msgctxt \"0e01:9\"\n"
      "#~ msgid \"gone\"\n"
      "#~ msgstr \"weg\"\n"
      "\n"
      "#~ msgid \"gone too\"\n"
      "#~ msgstr \"\"\n";
}

TEST(PoFile, ReadsEveryFormGettextWrites)
{
   PoFile file = ReadPoFile(c_everyForm, "t.po");
   EXPECT_EQ(std::vector<std::string>{ "a translator's comment" }, file.headerComments);
   EXPECT_EQ("text/plain; charset=UTF-8", Talkforge::PoHeaderField(file.header, "Content-Type").value_or(""));
   // The two "#~" entries are only counted; they never appear in messages.
   EXPECT_EQ(2u, file.obsoleteCount);
   ASSERT_EQ(3u, file.messages.size());
   // After "#." only the first blank is dropped, so "#.   indented note" keeps two leading spaces.
   // Of the flags "fuzzy, c-format", only fuzzy is kept.
   EXPECT_EQ("ctxt[0e01:0] id[Two lines:\nthe second one.] str[Zwei Zeilen:\ndie zweite.] fuzzy "
      "note[the conversation of slot 1] note[  indented note]", Describe(file.messages[0]));
   EXPECT_EQ(12u, file.messages[0].line);
   EXPECT_EQ(16u, file.messages[0].translationLine);
   EXPECT_EQ("ctxt[0e01:1] id[escapes \t\r\a\b\f\v \\ \" AB \xc3\xa4] str[AB \xc3\xa4]", Describe(file.messages[1]));
   EXPECT_EQ(18u, file.messages[1].line);
   EXPECT_EQ(21u, file.messages[1].translationLine);
   // This message follows the previous msgstr with no blank line between, and it has no msgctxt,
   // so its context is absent rather than empty.
   EXPECT_EQ("no ctxt id[no context] str[]", Describe(file.messages[2]));

   std::string errors;
   std::optional<PoFile> gettext = GettextReads(c_everyForm, errors);
   ASSERT_TRUE(gettext.has_value()) << errors;
   // Line numbers are outside Describe, so this compares only what both readers must agree on.
   EXPECT_EQ(Describe(*gettext), Describe(file));
}

TEST(PoFile, WhatItWritesReadsBackAndGettextReadsAlike)
{
   PoFile file;
   // The empty second comment checks that an empty "#" line survives writing and reading.
   file.headerComments = { "the strings", "" };
   file.header = "Project-Id-Version: test\nContent-Type: text/plain; charset=UTF-8\n";
   auto add = [&file](std::optional<std::string> context, std::string id, std::string translation, bool fuzzy,
      std::vector<std::string> notes)
   {
      PoMessage message;
      message.context = std::move(context);
      message.id = std::move(id);
      message.translation = std::move(translation);
      message.fuzzy = fuzzy;
      message.notes = std::move(notes);
      file.messages.push_back(std::move(message));
   };
   // The messages cover an empty translation; a fuzzy text with an empty line and a trailing
   // break; control bytes, quotes, backslashes and a tab that the writer must escape; raw UTF-8; a
   // single trailing break; and no context at all.
   add("0007:17", "Mira Vell", "", false, { "the partner of slot 1 (0x0001)" });
   add("0e01:3", "line one\nline two\n\nlast\n", "eins\nzwei\n\nletzte\n", true, {});
   add("0e01:4", "\x01\x1f\x7f controls, \"quotes\" and \\ back\\slashes\t", "\xe2\x96\x91 \xc3\x9f", false,
      { "a", "b" });
   add("0e01:5", "ends with a break\n", "", false, {});
   add(std::nullopt, "without context", "ohne", false, {});

   std::string text = Talkforge::WritePoFile(file);
   PoFile back = ReadPoFile(text, "w.po");
   EXPECT_EQ(file.headerComments, back.headerComments);
   EXPECT_EQ(Describe(file), Describe(back)) << text;
   // Writing what was read must give the same text byte for byte, so a second export of an
   // unchanged file changes nothing.
   EXPECT_EQ(text, Talkforge::WritePoFile(back));

   std::string errors;
   std::optional<PoFile> gettext = GettextReads(text, errors);
   ASSERT_TRUE(gettext.has_value()) << errors << text;
   EXPECT_EQ(Describe(file), Describe(*gettext));
}

TEST(PoFile, WhatIsWrongIsRefusedWithItsLine)
{
   const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
   struct Case
   {
      const char* name;
      std::string text;
      const char* message;
      // Only cases marked true are also given to gettext, and only its refusal is checked, not its
      // wording.
      bool gettextRefusesToo; ///< gettext reads plurals and other charsets; the game's strings take neither
   };
   // Where a message lacks its msgstr, the error names the msgid line. For example, "a missing
   // msgstr line" has msgctxt on 4 and msgid on 5, and the report is t.po:5. A duplicate names
   // both msgctxt lines, 8 and 4.
   const Case cases[] =
   {
      { "plural forms", header + "msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"\"\n",
         "t.po:5: plural forms (msgid_plural) have no place in the game's strings, which hold one text each",
         false },
      { "a plural msgstr", header + "msgid \"one\"\nmsgstr[0] \"\"\n",
         "t.po:5: plural forms (msgstr[0]) have no place in the game's strings, which hold one text each", false },
      { "a missing msgstr line", header + "msgctxt \"0e01:0\"\nmsgid \"a\"\n\nmsgctxt \"0e01:1\"\nmsgid \"b\"\n"
         "msgstr \"\"\n", "t.po:5: the message has no msgstr", true },
      { "a missing msgstr at the end", header + "msgid \"a\"\n\"more\"\n", "t.po:4: the message has no msgstr",
         true },
      { "a comment before msgstr", header + "msgid \"a\"\n#. note\nmsgstr \"\"\n",
         "t.po:4: the message has no msgstr", true },
      { "msgctxt without msgid", header + "msgctxt \"0e01:0\"\nmsgstr \"\"\n",
         "t.po:5: msgstr without the msgid before it", true },
      { "msgctxt at the end", header + "msgctxt \"0e01:0\"\n", "t.po:4: msgctxt without the msgid after it", true },
      { "a bad escape", header + "msgid \"a\"\nmsgstr \"b\\q\"\n", "t.po:5: unknown escape \\q (a string knows "
         "\\n \\t \\r \\a \\b \\f \\v \\\\ \\\" and octal and \\x bytes)", true },
      { "an escape past a byte", header + "msgid \"a\"\nmsgstr \"\\x141\"\n",
         "t.po:5: the escape \\x141 stands for more than one byte", false },
      { "an octal escape past a byte", header + "msgid \"a\"\nmsgstr \"\\400\"\n",
         "t.po:5: the escape \\400 stands for more than one byte", false },
      { "the byte 0", header + "msgid \"a\"\nmsgstr \"\\0\"\n", "t.po:5: a string cannot hold the byte 0", false },
      { "the byte 0 as it is", header + "msgid \"a\"\nmsgstr \"b" + std::string(1, '\0') + "c\"\n",
         "t.po:5: a string cannot hold the byte 0", false },
      { "an unterminated string", header + "msgid \"a\nmsgstr \"\"\n", "t.po:4: the string has no closing quote",
         true },
      { "a backslash at the line's end", header + "msgid \"a\\\nmsgstr \"\"\n",
         "t.po:4: the string has no closing quote", true },
      { "text after a string", header + "msgid \"a\" b\nmsgstr \"\"\n",
         "t.po:4: expected the line to end after the string", true },
      { "a keyword without its string", header + "msgid\nmsgstr \"\"\n",
         "t.po:4: msgid without its string in quotes", true },
      { "an unknown keyword", header + "msgtxt \"a\"\n", "t.po:4: expected msgctxt, msgid, msgstr, a string in "
         "quotes or a comment; found \"msgtxt\"", true },
      { "a string without keyword", "\"a\"\n", "t.po:1: a string without msgctxt, msgid or msgstr before it", true },
      { "not UTF-8", header + "msgid \"a\"\nmsgstr \"\xe4\"\n", "t.po:5: msgstr is not UTF-8", true },
      { "another charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         "t.po:1: the file's charset is ISO-8859-1; talkforge reads UTF-8 (convert the file: msgconv "
         "--to-code=UTF-8)", false },
      { "a message defined twice", header + "msgctxt \"0e01:0\"\nmsgid \"a\"\nmsgstr \"\"\n\n"
         "msgctxt \"0e01:0\"\nmsgid \"a\"\nmsgstr \"x\"\n", "t.po:8: the message is defined on line 4 already", true },
   };
   for (const Case& c : cases)
   {
      // The read must fail with exactly this text, which begins with the name "t.po" given here
      // and the line number.
      EXPECT_EQ(c.message, ErrorOf([&] { ReadPoFile(c.text, "t.po"); })) << c.name;
      if (c.gettextRefusesToo)
      {
         std::string errors;
         EXPECT_FALSE(GettextReads(c.text, errors).has_value()) << c.name;
      }
   }
}

TEST(PoFile, AHeaderFieldIsFoundByItsWholeName)
{
   // Language-Team comes before Language, so a lookup by prefix would wrongly answer "none" for
   // Language.
   const std::string header = "Language-Team: none\nLanguage: de\nX-Character-Table: code page 437\n";
   EXPECT_EQ("de", Talkforge::PoHeaderField(header, "Language").value_or("none"));
   EXPECT_EQ("code page 437", Talkforge::PoHeaderField(header, "X-Character-Table").value_or("none"));
   // "Lang" is only the start of field names, so it finds nothing.
   EXPECT_FALSE(Talkforge::PoHeaderField(header, "Lang").has_value());
}
