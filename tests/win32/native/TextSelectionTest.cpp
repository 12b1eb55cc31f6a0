// The selection's edit rules: typing over a selection, typing runs, inserts
// that move the caret and anchor, Backspace and Delete with nothing
// selected, the caret after undo and redo, and a read-only document.

#include "editor/TextSelection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
   using Editor::EditOutcome;
   using Editor::TextDocument;
   using Editor::TextSelection;

   // a document holding text with the selection from anchor to caret
   struct SelectedText
   {
      SelectedText(const std::string& text, std::size_t anchor, std::size_t caret)
      {
         document.InsertText(0, text);
         document.EmptyUndoBuffer();
         selection.Set(anchor, caret);
      }

      TextDocument document;
      TextSelection selection{ document };
   };

   TEST(TextSelectionTest, TypingOverASelectionReplacesItAsOneUndoStep)
   {
      // the selection made either way round
      const std::pair<std::size_t, std::size_t> selections[] = { { 6, 10 }, { 10, 6 } };
      for (const auto& [anchor, caret] : selections)
      {
         SelectedText edit("local name = 1", anchor, caret);
         EXPECT_EQ(edit.selection.Type("x"), EditOutcome::made);
         EXPECT_EQ(edit.document.GetText(), "local x = 1");
         EXPECT_EQ(edit.selection.Caret(), 7u);
         EXPECT_TRUE(edit.selection.IsEmpty());

         EXPECT_EQ(edit.selection.Undo(), EditOutcome::made);
         EXPECT_EQ(edit.document.GetText(), "local name = 1");
         // the caret after the text that came back
         EXPECT_EQ(edit.selection.Caret(), 10u);
         EXPECT_TRUE(edit.selection.IsEmpty());
         EXPECT_EQ(edit.selection.Undo(), EditOutcome::nothingToDo);
      }
   }

   TEST(TextSelectionTest, TypingWithNothingSelectedJoinsTheTypingBefore)
   {
      SelectedText edit("end", 0, 0);
      for (const char* typed : { "i", "f", " " })
         EXPECT_EQ(edit.selection.Type(typed), EditOutcome::made);
      EXPECT_EQ(edit.document.GetText(), "if end");
      EXPECT_EQ(edit.selection.Caret(), 3u);

      // a replaced selection is a step of its own
      edit.selection.Set(4, 6);
      edit.selection.Type("lse");
      EXPECT_EQ(edit.document.GetText(), "if else");
      edit.selection.Undo();
      EXPECT_EQ(edit.document.GetText(), "if end");
      edit.selection.Undo();
      EXPECT_EQ(edit.document.GetText(), "end");
      EXPECT_EQ(edit.selection.Caret(), 0u);

      EXPECT_EQ(edit.selection.Redo(), EditOutcome::made);
      EXPECT_EQ(edit.document.GetText(), "if end");
      EXPECT_EQ(edit.selection.Caret(), 3u);
   }

   TEST(TextSelectionTest, AnInsertMovesACaretOrAnchorAtOrAfterItsPlace)
   {
      const struct
      {
         std::size_t anchor;
         std::size_t caret;
         std::size_t pos;
         std::size_t anchorAfter;
         std::size_t caretAfter;
      } cases[] = {
         { 2, 2, 4, 2, 2 },      // before the insert: stays
         { 4, 4, 4, 7, 7 },      // at it: moves along
         { 6, 6, 4, 9, 9 },      // after it
         { 1, 6, 4, 1, 9 },      // around it: the selection grows by the text
         { 6, 1, 4, 9, 1 },
         { 8, 8, 99, 11, 11 },   // past the end: at the end
      };
      for (const auto& entry : cases)
      {
         SelectedText edit("abcdefgh", entry.anchor, entry.caret);
         EXPECT_EQ(edit.selection.Insert(entry.pos, "XYZ"), EditOutcome::made);
         EXPECT_EQ(edit.selection.Anchor(), entry.anchorAfter) << entry.anchor << " " << entry.caret << " " << entry.pos;
         EXPECT_EQ(edit.selection.Caret(), entry.caretAfter) << entry.anchor << " " << entry.caret << " " << entry.pos;
      }
      SelectedText edit("abcdefgh", 8, 8);
      edit.selection.Insert(99, "XYZ");
      EXPECT_EQ(edit.document.GetText(), "abcdefghXYZ");
   }

   TEST(TextSelectionTest, BackspaceAndDeleteTakeOneCharacterWhenNothingIsSelected)
   {
      const struct
      {
         const char* text;
         int codePage;
         std::size_t caret;
         bool backward;
         const char* left;
         std::size_t caretAfter;
      } cases[] = {
         { "abc", 0, 2, true, "ac", 1 },
         { "abc", 0, 1, false, "ac", 1 },
         { "a\r\nb", 0, 3, true, "ab", 1 },         // a line break of two bytes is one character
         { "a\r\nb", 0, 1, false, "ab", 1 },
         { "a\xC3\xA9z", 65001, 3, true, "az", 1 },  // so is a character of two UTF-8 bytes
         { "a\xC3\xA9z", 65001, 1, false, "az", 1 },
      };
      for (const auto& entry : cases)
      {
         SelectedText edit(entry.text, entry.caret, entry.caret);
         edit.document.SetCodePage(entry.codePage);
         const EditOutcome outcome = entry.backward ? edit.selection.DeleteBackward() : edit.selection.DeleteForward();
         EXPECT_EQ(outcome, EditOutcome::made) << entry.text;
         EXPECT_EQ(edit.document.GetText(), entry.left) << entry.text;
         EXPECT_EQ(edit.selection.Caret(), entry.caretAfter) << entry.text;
         EXPECT_TRUE(edit.selection.IsEmpty()) << entry.text;
      }

      // a selection goes whole; at the ends there is nothing to take
      SelectedText selected("abcdef", 1, 4);
      EXPECT_EQ(selected.selection.DeleteBackward(), EditOutcome::made);
      EXPECT_EQ(selected.document.GetText(), "aef");
      SelectedText atStart("ab", 0, 0);
      EXPECT_EQ(atStart.selection.DeleteBackward(), EditOutcome::nothingToDo);
      SelectedText atEnd("ab", 2, 2);
      EXPECT_EQ(atEnd.selection.DeleteForward(), EditOutcome::nothingToDo);
      EXPECT_EQ(atEnd.document.GetText(), "ab");
      EXPECT_FALSE(atEnd.document.CanUndo());
   }

   TEST(TextSelectionTest, AReadOnlyDocumentRefusesEveryEditAndKeepsItsText)
   {
      const struct
      {
         const char* name;
         EditOutcome (*edit)(TextSelection&);
      } edits[] = {
         { "replace", [](TextSelection& s) { return s.Replace("x"); } },
         { "type", [](TextSelection& s) { return s.Type("x"); } },
         { "delete", [](TextSelection& s) { return s.Delete(); } },
         { "insert", [](TextSelection& s) { return s.Insert(0, "x"); } },
      };
      for (const auto& entry : edits)
      {
         SelectedText edit("abcdef", 1, 3);
         edit.document.SetReadOnly(true);
         EXPECT_EQ(entry.edit(edit.selection), EditOutcome::refused) << entry.name;
         EXPECT_EQ(edit.document.GetText(), "abcdef") << entry.name;
         EXPECT_EQ(edit.selection.Anchor(), 1u) << entry.name;
         EXPECT_EQ(edit.selection.Caret(), 3u) << entry.name;
      }

      // Backspace still selects the character it would take; typing with
      // nothing selected is refused as well
      SelectedText edit("abcdef", 3, 3);
      edit.document.SetReadOnly(true);
      EXPECT_EQ(edit.selection.DeleteBackward(), EditOutcome::refused);
      EXPECT_EQ(edit.selection.Start(), 2u);
      edit.selection.Set(3, 3);
      EXPECT_EQ(edit.selection.Type("x"), EditOutcome::refused);
      EXPECT_EQ(edit.document.GetText(), "abcdef");
      EXPECT_EQ(edit.selection.Undo(), EditOutcome::nothingToDo);
   }

   TEST(TextSelectionTest, TheSelectionStaysInsideTheDocument)
   {
      SelectedText edit("abc", 7, 9);
      EXPECT_EQ(edit.selection.Anchor(), 3u);
      EXPECT_EQ(edit.selection.Caret(), 3u);

      // undoing a deletion at the end leaves the caret behind the text that came back
      edit.selection.Set(1, 3);
      edit.selection.Delete();
      EXPECT_EQ(edit.document.GetText(), "a");
      EXPECT_EQ(edit.selection.Caret(), 1u);
      edit.selection.Undo();
      EXPECT_EQ(edit.selection.Caret(), 3u);
      edit.selection.Redo();
      EXPECT_EQ(edit.selection.Caret(), 1u);
      EXPECT_LE(edit.selection.Anchor(), edit.document.GetLength());
   }
}
