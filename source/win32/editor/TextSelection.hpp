#pragma once
// The caret and anchor over a TextDocument, and the rules of the edits made
// through them: typed or pasted text replaces the selection as one undo
// step and leaves the caret after it; typing with nothing selected goes in
// at the caret and joins the typing before it; text inserted at a position
// moves a caret or anchor at or after that position along; Backspace and
// Delete with nothing selected take the character before or after the
// caret; undo and redo leave the caret where the step was. Plain C++ with no
// window behind it: the editor window only shows what it decides.

#include "TextDocument.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Editor
{
   // what an edit did: the document changed, there was nothing to change,
   // or the edit was refused because the document is read-only
   enum class EditOutcome
   {
      made,
      nothingToDo,
      refused,
   };

   class TextSelection
   {
   public:
      explicit TextSelection(TextDocument& document) : m_document(document) {}
      TextSelection(const TextSelection&) = delete;
      TextSelection& operator=(const TextSelection&) = delete;

      std::size_t Caret() const { return m_caret; }
      std::size_t Anchor() const { return m_anchor; }
      std::size_t Start() const { return std::min(m_anchor, m_caret); }
      std::size_t End() const { return std::max(m_anchor, m_caret); }
      bool IsEmpty() const { return m_anchor == m_caret; }

      // both kept inside the document
      void Set(std::size_t anchor, std::size_t caret);

      // the edits: each leaves caret and anchor inside the document and is
      // refused while the document is read-only, its text unchanged
      //
      // the selection becomes text as one undo step, the caret after it
      EditOutcome Replace(const std::string& text);
      // typed text: over a selection as Replace; else at the caret, joining
      // the typing right before it in one undo step
      EditOutcome Type(const std::string& text);
      // the selected text goes; nothing to do when none is selected
      EditOutcome Delete();
      // Backspace and Delete: with nothing selected, the character before
      // (after) the caret is selected first, and stays selected when the
      // deletion is refused
      EditOutcome DeleteBackward();
      EditOutcome DeleteForward();
      // text inserted at pos (past the end: at the end) while the selection
      // stays on its text: a caret or anchor at or after pos moves along
      EditOutcome Insert(std::size_t pos, const std::string& text);
      // the caret, with nothing selected, where the step undone or redone
      // was; nothing to do when there is no such step
      EditOutcome Undo();
      EditOutcome Redo();

   private:
      EditOutcome CaretAfterHistoryStep(long long caret);

      TextDocument& m_document;
      std::size_t m_caret = 0;
      std::size_t m_anchor = 0;
   };
}
