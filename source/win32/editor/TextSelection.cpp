/*
 * Carries out the edits made through a caret and anchor pair over a TextDocument, keeping both
 * positions within the document's length. Replace is the common path. Type over a selection ends
 * in it, and so do Delete and the two directional deletions; those two first widen an empty
 * selection by one character. Each edit checks the document's read-only flag before touching its
 * text. Undo and Redo pass the position the document reports to one helper, which collapses the
 * selection there.
 */
#include "TextSelection.hpp"

namespace Editor
{
   void TextSelection::Set(std::size_t anchor, std::size_t caret)
   {
      // Clamped to the current length, so an anchor of 50 in a 20-character document becomes 20.
      m_anchor = std::min(anchor, m_document.GetLength());
      m_caret = std::min(caret, m_document.GetLength());
   }

   EditOutcome TextSelection::Replace(const std::string& text)
   {
      if (m_document.IsReadOnly())
         return EditOutcome::refused;
      // Start is read before the deletion. The new text begins there and the caret lands at its
      // end: selection 3..7 replaced by "ab" leaves caret and anchor at 5.
      const std::size_t start = Start();
      m_document.BeginUndoAction();
      m_document.DeleteRange(start, End() - start);
      m_document.InsertText(start, text);
      m_document.EndUndoAction();
      m_caret = m_anchor = start + text.size();
      return EditOutcome::made;
   }

   EditOutcome TextSelection::Type(const std::string& text)
   {
      // A read-only document also goes to Replace, which refuses it.
      if (!IsEmpty() || m_document.IsReadOnly())
         return Replace(text);
      m_document.TypeText(m_caret, text);
      m_caret = m_anchor = m_caret + text.size();
      return EditOutcome::made;
   }

   EditOutcome TextSelection::Delete()
   {
      if (IsEmpty())
         return EditOutcome::nothingToDo;
      return Replace(std::string());
   }

   EditOutcome TextSelection::DeleteBackward()
   {
      // The anchor moves, not the caret, so that Delete removes exactly the one character between
      // them.
      if (IsEmpty())
         m_anchor = m_document.PreviousCharPosition(m_caret);
      return Delete();
   }

   EditOutcome TextSelection::DeleteForward()
   {
      if (IsEmpty())
         m_anchor = m_document.NextCharPosition(m_caret);
      return Delete();
   }

   EditOutcome TextSelection::Insert(std::size_t pos, const std::string& text)
   {
      if (m_document.IsReadOnly())
         return EditOutcome::refused;
      pos = std::min(pos, m_document.GetLength());
      m_document.InsertText(pos, text);
      // The test is >=, so a caret sitting exactly at pos ends up after the inserted text.
      if (m_caret >= pos)
         m_caret += text.size();
      if (m_anchor >= pos)
         m_anchor += text.size();
      return EditOutcome::made;
   }

   EditOutcome TextSelection::Undo()
   {
      return CaretAfterHistoryStep(m_document.Undo());
   }

   EditOutcome TextSelection::Redo()
   {
      return CaretAfterHistoryStep(m_document.Redo());
   }

   EditOutcome TextSelection::CaretAfterHistoryStep(long long caret)
   {
      // A negative position is the document's sign that there was no step to undo or redo.
      if (caret < 0)
         return EditOutcome::nothingToDo;
      m_caret = m_anchor = std::min(static_cast<std::size_t>(caret), m_document.GetLength());
      return EditOutcome::made;
   }
}
