// The document's text logic behind the editor's keys and commands: search,
// word steps, columns with tabs, line moves and matching braces.

#include "editor/LuaLexer.hpp"
#include "editor/TextDocument.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
   using Editor::TextDocument;

   TextDocument DocumentOf(const std::string& text)
   {
      TextDocument document;
      document.InsertText(0, text);
      return document;
   }

   TEST(TextDocumentSearchTest, FindForwardBackwardCaseAndWholeWord)
   {
      const TextDocument document = DocumentOf("end ending End end");
      struct Case
      {
         std::size_t start;
         std::size_t end;
         bool matchCase;
         bool wholeWord;
         long long found;
      };
      const Case cases[] = {
         { 0, 18, false, false, 0 },
         { 1, 18, false, false, 4 },
         { 1, 18, false, true, 11 },
         { 1, 18, true, true, 15 },
         // backwards: the match nearest to the start
         { 18, 0, false, false, 15 },
         { 14, 0, true, false, 4 },
         // a match must lie wholly inside the range
         { 16, 18, false, false, -1 },
         { 0, 2, false, false, -1 },
         // positions past the end are clamped
         { 12, 999, true, false, 15 },
      };
      for (const Case& c : cases)
         EXPECT_EQ(document.Find("end", c.start, c.end, c.matchCase, c.wholeWord), c.found)
            << c.start << "-" << c.end << " case " << c.matchCase << " word " << c.wholeWord;
      EXPECT_EQ(document.Find("", 0, 18, false, false), -1);
      EXPECT_EQ(DocumentOf("").Find("x", 0, 0, false, false), -1);
      // a needle that does not start with a word character matches inside words
      EXPECT_EQ(DocumentOf("a.b a .b").Find(".b", 0, 8, false, true), 1);
   }

   TEST(TextDocumentSearchTest, WordStepsSkipWordsThenBlanks)
   {
      const TextDocument document = DocumentOf("local  x_1 = (a)\n\tb");
      struct Case
      {
         std::size_t from;
         bool forward;
         std::size_t to;
      };
      const Case cases[] = {
         { 0, true, 7 },     // "local" and the two blanks
         { 7, true, 11 },    // "x_1 "
         { 11, true, 13 },   // "=" is one step
         { 13, true, 14 },   // "("
         { 15, true, 16 },   // ")" stops at the line break
         { 16, true, 18 },   // the line break, then the tab
         { 19, true, 19 },   // the end stays
         { 7, false, 0 },
         { 10, false, 7 },
         { 13, false, 11 },
         { 0, false, 0 },
         { 18, false, 16 },  // back over the tab and the line break
      };
      for (const Case& c : cases)
         EXPECT_EQ(document.WordStep(c.from, c.forward), c.to) << c.from << (c.forward ? " forward" : " back");
   }

   TEST(TextDocumentSearchTest, WordStepsKeepMultiByteCharactersWhole)
   {
      TextDocument document;
      document.SetCodePage(65001);
      document.InsertText(0, "\xC3\xA9t\xC3\xA9 + x");
      EXPECT_EQ(document.WordStep(0, true), 6u);
      EXPECT_EQ(document.WordStep(5, false), 0u);
   }

   TEST(TextDocumentSearchTest, ColumnsCountTabsToTheirStops)
   {
      const TextDocument document = DocumentOf("ab\tc\n\t\tx\n");
      struct Case
      {
         std::size_t pos;
         int tabWidth;
         std::size_t column;
         std::size_t spaces;
      };
      const Case cases[] = {
         { 0, 4, 0, 4 },
         { 2, 4, 2, 2 },
         { 3, 4, 4, 4 },
         { 4, 4, 5, 3 },
         { 3, 3, 3, 3 },
         { 7, 3, 6, 3 },   // second line, after two tabs
         { 8, 8, 17, 7 },
         { 9, 4, 0, 4 },   // the empty last line
         { 2, 0, 2, 1 },   // a width below one counts as one
      };
      for (const Case& c : cases)
      {
         EXPECT_EQ(document.ColumnFromPosition(c.pos, c.tabWidth), c.column) << c.pos << " width " << c.tabWidth;
         EXPECT_EQ(document.SpacesToNextTabStop(c.pos, c.tabWidth), c.spaces) << c.pos << " width " << c.tabWidth;
      }
   }

   TEST(TextDocumentSearchTest, LineMovesStayInsideTheDocument)
   {
      const TextDocument document = DocumentOf("a\nb\nc\nd");
      EXPECT_EQ(document.LineMovedBy(1, 1), 2u);
      EXPECT_EQ(document.LineMovedBy(1, -1), 0u);
      EXPECT_EQ(document.LineMovedBy(1, -5), 0u);
      EXPECT_EQ(document.LineMovedBy(2, 40), 3u);
      EXPECT_EQ(DocumentOf("").LineMovedBy(0, 3), 0u);
   }

   TEST(TextDocumentSearchTest, MatchingBracesNestAndPair)
   {
      //                                   0123456789012345678
      const TextDocument document = DocumentOf("f(a[1], {b}) (x]");
      struct Case
      {
         std::size_t pos;
         long long match;
      };
      const Case cases[] = {
         { 1, 11 },
         { 11, 1 },
         { 3, 5 },
         { 5, 3 },
         { 8, 10 },
         { 10, 8 },
         { 13, -1 },   // "(" left open, "]" does not close it
         { 15, -1 },   // "]" with no "[" before it at its level
         { 0, -1 },    // not a brace
         { 99, -1 },   // past the end
      };
      for (const Case& c : cases)
         EXPECT_EQ(document.MatchingBrace(c.pos), c.match) << c.pos;
   }

   // with the lexer's styles a brace in code skips braces in strings and
   // comments, and one inside a string matches within its string
   TEST(TextDocumentSearchTest, MatchingBracesSkipStringsAndComments)
   {
      const std::string text = "t = { \"}\", -- }\n  f(\"(\") }";
      const TextDocument document = DocumentOf(text);
      Editor::LuaLexer lexer;
      const std::vector<unsigned char> styles = lexer.Lex(text);
      const std::size_t open = text.find('{');
      const std::size_t close = text.rfind('}');
      EXPECT_EQ(document.MatchingBrace(open, &styles), static_cast<long long>(close));
      EXPECT_EQ(document.MatchingBrace(close, &styles), static_cast<long long>(open));
      const std::size_t call = text.find("f(") + 1;
      EXPECT_EQ(document.MatchingBrace(call, &styles), static_cast<long long>(text.find(") }")));
      // without styles the first "}" in the string closes the table
      EXPECT_EQ(document.MatchingBrace(open), static_cast<long long>(text.find('}')));
      // the "(" in the string has no partner in its string
      EXPECT_EQ(document.MatchingBrace(text.find("\"(\"") + 1, &styles), -1);
   }
}
