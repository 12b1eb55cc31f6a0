// The game's strings as PO messages and back: the names of strings, the
// placeholders a translation keeps, and every translation that is refused.
#include "TalkforgeGame.hpp"
#include "tools/talkforge/StringsPo.hpp"

#include <gtest/gtest.h>

using namespace Talkforge;
using TalkforgeTest::ErrorOf;

TEST(StringsPo, PlaceholdersAreAtTwoLettersAndANumber)
{
   struct Case { const char* text; std::set<std::string> placeholders; };
   // The cases expect a placeholder to be "@", two ASCII letters and a decimal number with an
   // optional sign. "@GI" with no digits, a single letter, an underscore or a byte above 127
   // yields nothing. "@@GI3" still yields "@GI3" from its second "@", "@GS8@GI12" shows that two
   // placeholders may touch, and a set counts "@SI2" given twice only once.
   const Case cases[] =
   {
      { "Hail, @SS1! It is day @GI3.", { "@GI3", "@SS1" } },
      { "@GS8@GI12", { "@GI12", "@GS8" } },
      { "twice: @SI2 and @SI2", { "@SI2" } },
      { "a sign, as the machine reads one: @PI-2 @GI+4", { "@GI+4", "@PI-2" } },
      { "no number: @GI, @GIx, @GI-", {} },
      { "one letter: @G3, @3I3", {} },
      { "not a letter: @G_3, @\xc3\xa4I3", {} },
      { "at the end: @", {} },
      { "mail@example.com", {} },
      { "@@GI3", { "@GI3" } },
   };
   // The streamed text names the failing case, which EXPECT_EQ inside a loop would not otherwise
   // show.
   for (const Case& c : cases)
      EXPECT_EQ(c.placeholders, Placeholders(c.text)) << c.text;
}

TEST(StringsPo, AContextNamesABlockAndANumber)
{
   // StringContext writes the block as four lowercase hex digits with leading zeros and the number
   // in plain decimal: block 7 with string 0xffff gives "0007:65535".
   EXPECT_EQ("0e01:8", StringContext(0x0e01, 8));
   EXPECT_EQ("0007:65535", StringContext(7, 0xffff));

   using Named = std::optional<std::pair<Uint16, Uint16>>;
   struct Case { const char* context; Named named; };
   // ReadStringContext accepts uppercase hex ("0E01:0") but refuses a number above 65535, a
   // leading zero ("08"), an empty number, fewer than four hex digits, another separator, a
   // trailing blank, a sign and a "0x" prefix.
   const Case cases[] =
   {
      { "0e01:8", std::make_pair(Uint16(0x0e01), Uint16(8)) },
      { "0E01:0", std::make_pair(Uint16(0x0e01), Uint16(0)) },
      { "ffff:65535", std::make_pair(Uint16(0xffff), Uint16(0xffff)) },
      { "0e01:65536", std::nullopt },
      { "0e01:08", std::nullopt },
      { "0e01:", std::nullopt },
      { "e01:8", std::nullopt },
      { "0e01-8", std::nullopt },
      { "0e01:8 ", std::nullopt },
      { "0e01:+8", std::nullopt },
      { "0x01:8", std::nullopt },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.named, ReadStringContext(c.context)) << c.context;
}

namespace
{
   // Block 7's first string is empty, which the template leaves out. Block 0x0e01's third string
   // holds bytes above 127, so any export of it goes through the character table.
   GameKit::StringBlocks TwoBlocks()
   {
      return { { 7, { "", "Mira Vell" } }, { 0x0e01, { "Hail, @SS1!", "Farewell.", "Gr\x81\xe1 dich" } } };
   }

   std::string Po(const std::string& messages)
   {
      return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + messages;
   }
}

TEST(StringsPo, TranslatedMessagesReplaceTheirStringsAndTheRestStay)
{
   GameKit::StringBlocks strings = TwoBlocks();
   // There is one message of each kind the counts report: a translation, a fuzzy one whose
   // translation is not used, an empty msgstr, and an obsolete "#~" entry whose context names no
   // string yet is not refused.
   PoFile file = ReadPoFile(Po(
      "msgctxt \"0e01:0\"\nmsgid \"Hail, @SS1!\"\nmsgstr \"@SS1, sei gegr\xc3\xbc\xc3\x9ft!\"\n\n"
      "#, fuzzy\nmsgctxt \"0e01:1\"\nmsgid \"Farewell.\"\nmsgstr \"Lebwohl.\"\n\n"
      "msgctxt \"0007:1\"\nmsgid \"Mira Vell\"\nmsgstr \"\"\n\n"
      "#~ msgctxt \"0e01:9\"\n#~ msgid \"gone\"\n#~ msgstr \"weg\"\n"), "de.po");
   // ApplyTranslations writes each used translation into strings in place, converted to the game's
   // bytes through the character table, and returns how many messages fell into each kind.
   TranslationCounts counts = ApplyTranslations(file, strings, CharacterTable(), "de.po");
   EXPECT_EQ(1u, counts.translated);
   EXPECT_EQ(1u, counts.untranslated);
   EXPECT_EQ(1u, counts.fuzzy);
   EXPECT_EQ(1u, counts.obsolete);
   // Only block 0x0e01 string 0 differs; the fuzzy and the untranslated messages leave their
   // strings as they were.
   GameKit::StringBlocks expected = TwoBlocks();
   expected[0x0e01][0] = "@SS1, sei gegr\x81\xe1t!"; // code page 437: ü 0x81, ß 0xe1
   EXPECT_EQ(expected, strings);
}

TEST(StringsPo, ARefusedTranslationNamesItsLine)
{
   struct Case { const char* name; std::string messages; const char* error; };
   const Case cases[] =
   {
      { "no such block", "msgctxt \"0e02:0\"\nmsgid \"a\"\nmsgstr \"b\"\n",
         "de.po:4: msgctxt \"0e02:0\" names no string of the game" },
      { "past the block's end", "msgctxt \"0e01:3\"\nmsgid \"a\"\nmsgstr \"\"\n",
         "de.po:4: msgctxt \"0e01:3\" names no string of the game" },
      { "no name of a string", "msgctxt \"Mira\"\nmsgid \"a\"\nmsgstr \"b\"\n",
         "de.po:4: msgctxt \"Mira\" names no string of the game" },
      { "no msgctxt", "msgid \"Farewell.\"\nmsgstr \"Lebwohl.\"\n", "de.po:4: a message without msgctxt names no "
         "string of the game (expected msgctxt \"BBBB:N\", the block in hexadecimal and the string's number)" },
      { "a string named twice", "msgctxt \"0e01:1\"\nmsgid \"Farewell.\"\nmsgstr \"\"\n\n"
         "msgctxt \"0e01:1\"\nmsgid \"Farewell!\"\nmsgstr \"Lebwohl!\"\n",
         "de.po:8: msgctxt \"0e01:1\" names the string of line 4 again" },
      { "a placeholder lost", "msgctxt \"0e01:0\"\nmsgid \"Hail, @SS1!\"\nmsgstr \"Sei gegr\xc3\xbc\xc3\x9ft!\"\n",
         "de.po:6: the placeholders differ from msgid's: @SS1 is missing" },
      { "a placeholder added", "msgctxt \"0e01:1\"\nmsgid \"Farewell.\"\n\nmsgstr \"Lebwohl, @SS1.\"\n",
         "de.po:7: the placeholders differ from msgid's: @SS1 is not in msgid" },
      { "a placeholder changed", "msgctxt \"0e01:0\"\nmsgid \"Hail, @SS1!\"\nmsgstr \"Heil, @SS2 und @GI1!\"\n",
         "de.po:6: the placeholders differ from msgid's: @SS1 is missing, @GI1 @SS2 are not in msgid" },
      { "a character without a byte", "msgctxt \"0e01:1\"\nmsgid \"Farewell.\"\nmsgstr \"\xc5\x81\xc3\xb3\x64\xc5\xba\"\n",
         "de.po:6: U+0141 \xc5\x81 has no byte in the character table (code page 437); give --charset FILE with a "
         "line for it" },
      { "the string end mark", "msgctxt \"0e01:1\"\nmsgid \"Farewell.\"\nmsgstr \"Leb|wohl\"\n",
         "de.po:6: \"|\" ends a string in the game's file; a string cannot hold one" },
   };
   for (const Case& c : cases)
   {
      GameKit::StringBlocks strings = TwoBlocks();
      PoFile file = ReadPoFile(Po(c.messages), "de.po");
      // ErrorOf returns the thrown exception's text, or "no error", so a case that throws nothing
      // fails with a readable value.
      EXPECT_EQ(c.error, ErrorOf([&] { ApplyTranslations(file, strings, CharacterTable(), "de.po"); })) << c.name;
   }
}

TEST(StringsPo, TheTemplateHoldsEveryStringThatIsNotEmptyWithItsNotes)
{
   // Notes are kept per block and per string. Messages 1 and 2 below show that the block's note
   // comes first, followed by the string's own note or by its placeholder list.
   StringNotes notes;
   notes.blocks[0x0e01] = { "the conversation of slot 1 (0x0001), with Mira Vell" };
   notes.strings[{ 0x0e01, 1 }] = { "said by the conversation partner" };
   // The last argument becomes the Project-Id-Version header field, as checked next.
   std::string text = WriteStringsTemplate(TwoBlocks(), notes, CharacterTable(), "Ultima Underworld (uw1)");
   PoFile file = ReadPoFile(text, "t.pot");
   EXPECT_EQ("Ultima Underworld (uw1)", PoHeaderField(file.header, "Project-Id-Version").value_or(""));
   EXPECT_EQ("code page 437", PoHeaderField(file.header, "X-Character-Table").value_or(""));
   EXPECT_EQ("text/plain; charset=UTF-8", PoHeaderField(file.header, "Content-Type").value_or(""));

   // The two blocks hold five strings; without the empty one, four messages remain, ordered by
   // block and then by number.
   ASSERT_EQ(4u, file.messages.size()); // block 7's string 0 is empty
   EXPECT_EQ("0007:1", file.messages[0].context.value_or(""));
   EXPECT_TRUE(file.messages[0].notes.empty());
   EXPECT_EQ("0e01:0", file.messages[1].context.value_or(""));
   EXPECT_EQ((std::vector<std::string>{ "the conversation of slot 1 (0x0001), with Mira Vell", "placeholders: @SS1" }),
      file.messages[1].notes);
   EXPECT_EQ((std::vector<std::string>{ "the conversation of slot 1 (0x0001), with Mira Vell",
      "said by the conversation partner" }), file.messages[2].notes);
   EXPECT_EQ("Gr\xc3\xbc\xc3\x9f dich", file.messages[3].id);
   for (const PoMessage& message : file.messages)
      EXPECT_EQ("", message.translation);
   // Writing the same input again must give the same text, so nothing in the template varies
   // between runs.
   EXPECT_EQ(text, WriteStringsTemplate(TwoBlocks(), notes, CharacterTable(), "Ultima Underworld (uw1)"));
}
