/*
 * Checks the helpers of Base::String: printf-style formatting and fixed-width hex, strict hex
 * parsing, in-place case changes, trimming and replacement, and conversion between UTF-8 and wide
 * strings. The UTF-8 tests cover both the whole-string converters, which put one replacement
 * character for each malformed sequence, and the one-character reader and writer, which report a
 * malformed sequence and how many bytes it spans. Split string literals keep a hex or octal escape
 * from taking in the letter or digit after it.
 */
#include "base/StringFunctions.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <string>

using namespace Base;

TEST(StringFunctions, FormatAnyLength)
{
   EXPECT_EQ("slot 0010: abc", String::Format("slot %04x: %s", 16u, "abc"));
   // 5000 characters show that the result isn't cut at a small buffer size.
   std::string longText(5000, 'x');
   EXPECT_EQ(longText + "!", String::Format("%s!", longText.c_str()));
   // An empty argument gives an empty result.
   EXPECT_EQ("", String::Format("%s", ""));
}

TEST(StringFunctions, Hex4PrintsAsTheFormatDoes)
{
   // Values above 0xffff are included: Hex4 pads to four digits but prints every digit of a longer
   // value, as %04x does.
   for (unsigned int value : { 0u, 0x7u, 0xfu, 0x10u, 0xabcu, 0xfffu, 0x1000u, 0xbeefu, 0xffffu, 0x10000u, 0xffffffffu })
      EXPECT_EQ(Base::String::Format("%04x", value), Base::String::Hex4(value)) << value;
}

TEST(StringFunctions, ParseHexTakesDigitsAlone)
{
   struct Case { const char* text; std::optional<unsigned int> value; };
   // ParseHex accepts one to eight hex digits of either case and nothing else; any other text
   // gives nullopt rather than a partial value.
   const Case cases[] =
   {
      { "0", 0u },
      { "02b8", 0x2b8u },
      { "BeEf", 0xbeefu },
      { "ffffffff", 0xffffffffu },
      { "", std::nullopt },
      { "100000000", std::nullopt },     // nine digits would wrap
      { "0x10", std::nullopt },
      { "-1", std::nullopt },            // the standard conversion reads it as the largest number
      { "+1", std::nullopt },
      { " 1", std::nullopt },
      { "1 ", std::nullopt },
      { "12g4", std::nullopt },
      { "\xff", std::nullopt },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.value, String::ParseHex(c.text)) << c.text;
   // The explicit length keeps the embedded NUL inside the view, so parsing must not stop at it as
   // it would for a C string.
   EXPECT_EQ(std::nullopt, String::ParseHex(std::string_view("12\0" "4", 4)));
}

TEST(StringFunctions, CaseAndTrim)
{
   std::string text = "Data/CNV.Ark";
   // Lowercase and Uppercase change the string in place; '/' and '.' stay as they are.
   String::Lowercase(text);
   EXPECT_EQ("data/cnv.ark", text);
   String::Uppercase(text);
   EXPECT_EQ("DATA/CNV.ARK", text);

   std::string padded = " \t a b \r\n";
   // TrimStart removes only leading white space, tabs included; the trailing part goes with
   // TrimEnd.
   String::TrimStart(padded);
   EXPECT_EQ("a b \r\n", padded);
   String::TrimEnd(padded);
   EXPECT_EQ("a b", padded);

   std::string blank = " \t ";
   // Text of white space alone trims to empty.
   String::TrimEnd(blank);
   EXPECT_EQ("", blank);
}

TEST(StringFunctions, ReplaceGoesOnAfterTheReplacement)
{
   struct Case { const char* text; const char* search; const char* replacement; const char* result; };
   // Replace resumes scanning after each inserted text and replaces every match, left to right.
   const Case cases[] =
   {
      { "%gxdata%ui.cfg", "%gxdata%", "./data/", "./data/ui.cfg" },
      { "aaa", "a", "aa", "aaaaaa" },           // the inserted text isn't scanned again
      { "abab", "ab", "", "" },
      { "xyz", "q", "r", "xyz" },
      { "abc", "", "r", "abc" },                 // an empty search changes nothing
   };
   for (const Case& c : cases)
   {
      std::string text = c.text;
      String::Replace(text, c.search, c.replacement);
      EXPECT_EQ(c.result, text) << c.text;
   }
}

TEST(StringFunctions, Utf8AndWideRoundTrip)
{
   // Holds two-, three- and four-byte sequences; "Gr" takes wide indices 0 and 1, so the first
   // two-byte sequence lands at index 2.
   const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x99\x82";
   std::wstring wide = String::ConvertToWide(utf8);
   EXPECT_EQ(L'\u00FC', wide[2]);
   // The four-byte character must come back intact whatever the width of wchar_t.
   EXPECT_EQ(utf8, String::ConvertToUtf8(wide));
   EXPECT_EQ(L"plain", String::ConvertToWide("plain"));
}

TEST(StringFunctions, MalformedUtf8BecomesReplacementCharacters)
{
   struct Case { std::string utf8; std::wstring wide; };
   const Case cases[] =
   {
      { "a\xC3", L"a\uFFFD" },                  // cut off at the end
      { "\xC0\xAF", L"\uFFFD" },                // overlong "/"
      { "\xFF" "b", L"\uFFFD" L"b" },
      { "\xED\xA0\x80", L"\uFFFD" },            // a surrogate
   };
   // Each malformed sequence becomes a single replacement character, however many bytes it spans.
   for (const Case& c : cases)
      EXPECT_EQ(c.wide, String::ConvertToWide(c.utf8));
}

TEST(StringFunctions, ReadingUtf8OneCharacterAtATimeTellsWhatIsMalformed)
{
   // next is where position stands after the call: past a valid character, or past the bytes a
   // malformed sequence consumed.
   struct Case { std::string utf8; std::optional<char32_t> character; size_t next; };
   const Case cases[] =
   {
      { "a", U'a', 1 },
      { "\xC3\xBC!", U'\u00FC', 2 },
      { "\xE2\x82\xAC", U'\u20AC', 3 },
      { "\xF0\x9F\x99\x82", U'\U0001F642', 4 },
      { "\xC3", std::nullopt, 1 },            // cut off at the end
      { "\xC3" "a", std::nullopt, 1 },        // the next character stays to be read
      { "\xC0\xAF", std::nullopt, 2 },        // overlong "/"
      { "\xED\xA0\x80", std::nullopt, 3 },    // a surrogate
      { "\xF4\x90\x80\x80", std::nullopt, 4 }, // past U+10FFFF
      { "\x80", std::nullopt, 1 },            // a continuation byte alone
   };
   for (const Case& c : cases)
   {
      // Each case reads from the start of its own string.
      size_t position = 0;
      EXPECT_EQ(c.character, String::ReadUtf8Character(c.utf8, position)) << c.utf8;
      EXPECT_EQ(c.next, position) << c.utf8;
   }
   std::string written;
   String::AppendUtf8(written, U'\u00FC');
   String::AppendUtf8(written, U'\U0001F642');
   // 0xD800 is a surrogate, so AppendUtf8 writes the three-byte replacement character in its
   // place.
   String::AppendUtf8(written, 0xD800); // no character: the replacement
   EXPECT_EQ("\xC3\xBC\xF0\x9F\x99\x82\xEF\xBF\xBD", written);
}

TEST(StringFunctions, TrimmedLeavesTheTextBetweenItsWhiteSpace)
{
   // Trimmed returns a view into the text rather than changing it; form feed, vertical tab, CR and
   // LF all count as white space.
   struct Case { std::string_view text; std::string_view trimmed; };
   const Case cases[] =
   {
      { "  a b \t\r", "a b" },
      { "\f\va\n", "a" },
      { "a", "a" },
      { " \t\r\n", "" },
      { "", "" },
   };
   for (const Case& c : cases)
      EXPECT_EQ(c.trimmed, Base::String::Trimmed(c.text)) << c.text;
}
