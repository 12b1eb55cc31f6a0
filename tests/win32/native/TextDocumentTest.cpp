// The editor's document: chunked loading, lines, markers, undo and redo
// with their grouping and suspension, the save point, read-only mode and
// character steps in both code pages.

#include "editor/TextDocument.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
   using Editor::TextDocument;

   TEST(TextDocumentTest, ChunkedLoadingKeepsEveryByteAndCountsLines)
   {
      // a text longer than several chunks, with line breaks across chunk borders
      std::string text;
      // Odd lines end in CRLF and even ones in LF, so both break kinds appear and the 8192-byte
      // chunks can split a CR from its LF.
      for (int i = 0; i < 3000; ++i)
         text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");

      TextDocument document;
      document.SetUndoCollection(false);
      for (std::size_t pos = 0; pos < text.size(); pos += 8192)
         ASSERT_TRUE(document.AppendText(text.data() + pos, std::min<std::size_t>(8192, text.size() - pos)));
      document.SetUndoCollection(true);
      document.SetSavePoint();

      EXPECT_EQ(document.GetText(), text);
      // 3000 line breaks make 3001 lines, the last one empty after the final break.
      EXPECT_EQ(document.GetLineCount(), 3001u);
      EXPECT_EQ(document.GetRange(document.PositionFromLine(1500), document.LineEndPosition(1500)), "line 1500");
      EXPECT_EQ(document.GetRange(document.PositionFromLine(1501), document.LineEndPosition(1501)), "line 1501");
      EXPECT_EQ(document.LineFromPosition(document.PositionFromLine(2999) + 3), 2999u);
      // loading leaves nothing to undo and the document at its save point
      EXPECT_FALSE(document.CanUndo());
      EXPECT_TRUE(document.IsAtSavePoint());
   }

   TEST(TextDocumentTest, UndoAndRedoRestoreTheText)
   {
      TextDocument document;
      document.InsertText(0, "hello world");
      document.DeleteRange(5, 6);
      document.InsertText(5, ", Lua");
      EXPECT_EQ(document.GetText(), "hello, Lua");

      // Undo returns a position. Undoing the insert of ", Lua" at 5 gives 5, and undoing the
      // 6-byte delete at 5 gives 11, the end of the restored " world".
      EXPECT_EQ(document.Undo(), 5);
      EXPECT_EQ(document.GetText(), "hello");
      EXPECT_EQ(document.Undo(), 11);
      EXPECT_EQ(document.GetText(), "hello world");
      EXPECT_EQ(document.Redo(), 5);
      EXPECT_EQ(document.GetText(), "hello");
      // Redoing the 5-byte insert at 5 returns 10, the end of the inserted text. With no step
      // left, Redo returns -1.
      EXPECT_EQ(document.Redo(), 10);
      EXPECT_EQ(document.GetText(), "hello, Lua");
      EXPECT_EQ(document.Redo(), -1);

      // a new edit after an undo drops the redo branch
      document.Undo();
      document.InsertText(5, "!");
      EXPECT_FALSE(document.CanRedo());
      EXPECT_EQ(document.GetText(), "hello!");
   }

   TEST(TextDocumentTest, GroupedEditsUndoAsOneStep)
   {
      TextDocument document;
      document.InsertText(0, "abc");
      // Everything between BeginUndoAction and EndUndoAction becomes one step, however many edits
      // it holds.
      document.BeginUndoAction();
      document.DeleteRange(0, 1);
      document.InsertText(0, "X");
      document.InsertText(3, "Y");
      document.EndUndoAction();
      EXPECT_EQ(document.GetText(), "XbcY");
      document.Undo();
      EXPECT_EQ(document.GetText(), "abc");
      document.Redo();
      EXPECT_EQ(document.GetText(), "XbcY");
   }

   TEST(TextDocumentTest, TypingJoinsOneUndoStepPerRun)
   {
      TextDocument document;
      for (char c : std::string("local"))
         document.TypeText(document.GetLength(), std::string(1, c));
      // The line break is a step of its own: the undos below take away "-", then "end", then "\n",
      // then "local".
      document.TypeText(document.GetLength(), "\n");
      for (char c : std::string("end"))
         document.TypeText(document.GetLength(), std::string(1, c));
      // typing elsewhere starts a new step
      document.TypeText(0, "-");
      EXPECT_EQ(document.GetText(), "-local\nend");

      document.Undo();
      EXPECT_EQ(document.GetText(), "local\nend");
      document.Undo();
      EXPECT_EQ(document.GetText(), "local\n");
      document.Undo();
      EXPECT_EQ(document.GetText(), "local");
      document.Undo();
      EXPECT_EQ(document.GetText(), "");
      document.Redo();
      EXPECT_EQ(document.GetText(), "local");
   }

   TEST(TextDocumentTest, TypingDoesNotJoinAcrossTheSavePoint)
   {
      TextDocument document;
      document.TypeText(0, "ab");
      document.SetSavePoint();
      // "c" is typed right after "ab" but still does not join the run, so one undo lands exactly
      // on the save point.
      document.TypeText(2, "c");
      EXPECT_FALSE(document.IsAtSavePoint());
      document.Undo();
      EXPECT_EQ(document.GetText(), "ab");
      EXPECT_TRUE(document.IsAtSavePoint());
   }

   TEST(TextDocumentTest, SavePointFollowsUndoAndRedo)
   {
      TextDocument document;
      EXPECT_TRUE(document.IsAtSavePoint());
      document.InsertText(0, "a");
      EXPECT_FALSE(document.IsAtSavePoint());
      document.SetSavePoint();
      EXPECT_TRUE(document.IsAtSavePoint());
      document.InsertText(1, "b");
      EXPECT_FALSE(document.IsAtSavePoint());
      document.Undo();
      // The save point is a place in the history: undo and redo return to it, and leaving it in
      // either direction clears IsAtSavePoint.
      EXPECT_TRUE(document.IsAtSavePoint());
      document.Undo();
      EXPECT_FALSE(document.IsAtSavePoint());
      document.Redo();
      EXPECT_TRUE(document.IsAtSavePoint());

      // a save point inside a dropped redo branch can never be reached again
      document.Undo();
      document.InsertText(0, "z");
      document.Undo();
      EXPECT_FALSE(document.IsAtSavePoint());
   }

   TEST(TextDocumentTest, EditsWhileUndoIsSuspendedEmptyTheHistory)
   {
      TextDocument document;
      document.InsertText(0, "one");
      document.SetUndoCollection(false);
      document.InsertText(3, " two");
      document.SetUndoCollection(true);
      // undoing "one" now would cut the wrong bytes
      EXPECT_FALSE(document.CanUndo());
      EXPECT_EQ(document.Undo(), -1);
      EXPECT_EQ(document.GetText(), "one two");
      // The unrecorded edit changed the text, so the document is off its save point even though
      // the history is empty.
      EXPECT_FALSE(document.IsAtSavePoint());
      document.InsertText(7, "!");
      // History resumes with the next edit; undoing "!" at 7 returns 7.
      EXPECT_EQ(document.Undo(), 7);
      EXPECT_EQ(document.GetText(), "one two");
   }

   TEST(TextDocumentTest, ReadOnlyRefusesEditsUndoAndRedo)
   {
      TextDocument document;
      document.InsertText(0, "text");
      document.SetReadOnly(true);
      // While read-only, edits return false and Undo returns -1, leaving the text as it was.
      EXPECT_FALSE(document.InsertText(0, "x"));
      EXPECT_FALSE(document.DeleteRange(0, 1));
      EXPECT_FALSE(document.ClearAll());
      EXPECT_EQ(document.Undo(), -1);
      EXPECT_EQ(document.GetText(), "text");
      document.SetReadOnly(false);
      EXPECT_TRUE(document.ClearAll());
      EXPECT_EQ(document.GetText(), "");
   }

   TEST(TextDocumentTest, OutOfRangePositionsAreClamped)
   {
      TextDocument document;
      // An insert past the end goes at the end. DeleteRange takes a start and a length, so a
      // length of 100 from 2 removes only up to the end.
      document.InsertText(100, "abc");
      EXPECT_EQ(document.GetText(), "abc");
      document.DeleteRange(2, 100);
      EXPECT_EQ(document.GetText(), "ab");
      document.DeleteRange(50, 3);
      EXPECT_EQ(document.GetText(), "ab");
      EXPECT_EQ(document.GetRange(5, 1), "");
      EXPECT_EQ(document.LineFromPosition(999), 0u);
      // A line past the last maps to the document's length, 2.
      EXPECT_EQ(document.PositionFromLine(7), 2u);
      EXPECT_FALSE(document.AddMarker(3, 1));
      EXPECT_FALSE(document.AddMarker(0, 32));
   }

   TEST(TextDocumentTest, MarkersMoveWithTheirLines)
   {
      TextDocument document;
      document.InsertText(0, "a\nb\nc\n");
      ASSERT_TRUE(document.AddMarker(1, 1));
      // NextMarkerLine returns the first line at or after the start line with a marker in the
      // mask, or -1 when there is none.
      EXPECT_EQ(document.NextMarkerLine(0, 1u << 1), 1);

      // lines inserted above push the marker down
      document.InsertText(0, "x\ny\n");
      EXPECT_EQ(document.NextMarkerLine(0, 1u << 1), 3);
      // a line break typed at the start of the marked line takes it along
      document.InsertText(document.PositionFromLine(3), "\n");
      EXPECT_EQ(document.NextMarkerLine(0, 1u << 1), 4);
      // deleting the lines above joins nothing into it and moves it up
      document.DeleteRange(0, document.PositionFromLine(2));
      EXPECT_EQ(document.NextMarkerLine(0, 1u << 1), 2);
      // joining the marked line with the one above keeps the marker
      document.DeleteRange(document.LineEndPosition(1), 1);
      EXPECT_EQ(document.NextMarkerLine(0, 1u << 1), 1);
      // removing the number leaves no line with it
      document.DeleteAllMarkers(1);
      EXPECT_EQ(document.NextMarkerLine(0, 1u << 1), -1);
   }

   TEST(TextDocumentTest, DeleteAllMarkersTouchesOnlyTheGivenNumber)
   {
      TextDocument document;
      document.InsertText(0, "a\nb\nc");
      document.AddMarker(0, 1);
      document.AddMarker(2, 1);
      document.AddMarker(2, 4);
      document.DeleteAllMarkers(1);
      EXPECT_EQ(document.GetMarkers(0), 0u);
      EXPECT_EQ(document.GetMarkers(2), 1u << 4);
      // -1 clears every marker number at once.
      document.DeleteAllMarkers(-1);
      EXPECT_EQ(document.GetMarkers(2), 0u);
   }

   struct StepCase
   {
      int codePage;
      std::size_t from;
      std::size_t next;
      std::size_t previous;
   };

   TEST(TextDocumentTest, CharacterStepsFollowTheCodePage)
   {
      // "a", "é" (2 bytes), "€" (3 bytes), CR LF, "b"
      const std::string text = "a\xC3\xA9\xE2\x82\xAC\r\nb";
      // Bytes: a 0, é 1 to 2, € 3 to 5, CR 6, LF 7, b 8, length 9. With 65001 the steps cover
      // whole characters. With 0 each byte is a step, except that CR LF stays one step in both
      // code pages: 6 moves to 8. At 9, the end, NextCharPosition stays at 9.
      const StepCase cases[] = {
         { 65001, 1, 3, 0 },
         { 65001, 3, 6, 1 },
         { 65001, 6, 8, 3 },
         { 65001, 8, 9, 6 },
         { 0, 1, 2, 0 },
         { 0, 3, 4, 2 },
         { 0, 6, 8, 5 },
         { 0, 9, 9, 8 },
      };
      for (const StepCase& c : cases)
      {
         TextDocument document;
         document.InsertText(0, text);
         // The code page is set after the text is in, so steps are worked out when they are asked
         // for, not when the text is inserted.
         document.SetCodePage(c.codePage);
         EXPECT_EQ(document.NextCharPosition(c.from), c.next) << c.codePage << " at " << c.from;
         EXPECT_EQ(document.PreviousCharPosition(c.from), c.previous) << c.codePage << " at " << c.from;
      }
   }

   TEST(TextDocumentTest, CodePageIsBytesOrUtf8)
   {
      TextDocument document;
      EXPECT_EQ(document.GetCodePage(), 0);
      document.SetCodePage(65001);
      EXPECT_EQ(document.GetCodePage(), 65001);
      // Only 65001 is kept; any other value, such as 1252, reads back as 0.
      document.SetCodePage(1252);
      EXPECT_EQ(document.GetCodePage(), 0);
   }

   TEST(TextDocumentTest, LineEndsLeaveOutTheLineBreak)
   {
      TextDocument document;
      // Bytes: a b at 0 to 1, CR LF at 2 to 3, LF at 4, c d at 5 to 6, so the three line ends are
      // 2, 4 and 7.
      document.InsertText(0, "ab\r\n\ncd");
      ASSERT_EQ(document.GetLineCount(), 3u);
      EXPECT_EQ(document.LineEndPosition(0), 2u);
      EXPECT_EQ(document.LineEndPosition(1), 4u);
      EXPECT_EQ(document.LineEndPosition(2), 7u);
   }

   // Enter keeps the indentation of its line, up to the caret, in the
   // document's own line break style
   TEST(TextDocumentTest, LineBreakKeepsTheIndentation)
   {
      struct Case { const char* text; std::size_t pos; const char* inserted; };
      const Case cases[] =
      {
         { "", 0, "\n" },
         { "local x", 7, "\n" },
         { "   local x", 10, "\n   " },
         { "\t  if a then", 13, "\n\t  " },
         { "   local x", 2, "\n  " },              // only the blanks before the caret
         { "a\n      b", 9, "\n      " },          // the caret's line, not the first
         { "a\r\n\tb\r\n", 5, "\r\n\t" },         // the document's line breaks
         { "   ", 99, "\n   " },                    // a position past the end
      };
      for (const Case& c : cases)
      {
         TextDocument document;
         ASSERT_TRUE(document.InsertText(0, c.text));
         // The result is the text to insert: the line break followed by the line's leading blanks
         // up to the caret.
         EXPECT_EQ(document.LineBreakKeepingIndent(c.pos), c.inserted) << c.text << " at " << c.pos;
      }
   }
}
