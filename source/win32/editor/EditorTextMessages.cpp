// The component's messages on the text, the caret and selection, lines and
// scrolling, the save point and undo history, the clipboard, the code page
// and read-only mode, search and braces.

#include "EditorWindow.hpp"

#include "EditorGeometry.hpp"

#include <cstring>

namespace Editor
{
   namespace
   {
      // a message's 0-terminated text; the empty text for none
      const char* TextOf(LPARAM text)
      {
         // A null lParam reads as the empty text, so EDM_SETTEXT with 0 empties the document.
         return text != 0 ? reinterpret_cast<const char*>(text) : "";
      }
   }

   // --- text

   LRESULT EditorWindow::OnGetLength(WPARAM, LPARAM)
   {
      return static_cast<LRESULT>(m_document.GetLength());
   }

   // The caller's buffer must hold the range's length plus 1 for the terminating 0. A null request
   // or buffer returns 0 and copies nothing.
   LRESULT EditorWindow::OnGetTextRange(WPARAM, LPARAM range)
   {
      auto* request = reinterpret_cast<EditorTextRange*>(range);
      if (request == nullptr || request->text == nullptr)
         return 0;
      const std::string part = m_document.GetRange(request->start, request->end);
      std::memcpy(request->text, part.data(), part.size());
      request->text[part.size()] = '\0';
      return static_cast<LRESULT>(part.size());
   }

   // Setting text selects the whole document, passing false as SetSelection's third argument, and
   // then replaces that selection. It returns 1 only when ReplaceSelection succeeds.
   LRESULT EditorWindow::OnSetText(WPARAM, LPARAM text)
   {
      SetSelection(0, m_document.GetLength(), false);
      return ReplaceSelection(TextOf(text)) ? 1 : 0;
   }

   // Clearing works the same way: select everything, then delete the selection.
   LRESULT EditorWindow::OnClearAll(WPARAM, LPARAM)
   {
      SetSelection(0, m_document.GetLength(), false);
      return DeleteSelection() ? 1 : 0;
   }

   // The length counts bytes, and the text needs no terminator. A null text or zero length returns
   // 1 without an edit. Otherwise it returns 1 only when Edit reports the append as made.
   LRESULT EditorWindow::OnAppendText(WPARAM length, LPARAM text)
   {
      if (text == 0 || length == 0)
         return 1;
      const EditOutcome outcome = Edit([&] {
         return m_document.AppendText(reinterpret_cast<const char*>(text), length) ? EditOutcome::made
                                                                                   : EditOutcome::refused;
      }, false);
      return outcome == EditOutcome::made ? 1 : 0;
   }

   LRESULT EditorWindow::OnInsertText(WPARAM pos, LPARAM text)
   {
      if (text == 0)
         return 0;
      // wParam is read as signed, so -1, or any negative value, inserts at the caret.
      const std::size_t at = static_cast<INT_PTR>(pos) < 0 ? m_selection.Caret() : pos;
      const EditOutcome outcome = Edit([&] { return m_selection.Insert(at, TextOf(text)); }, false);
      return outcome == EditOutcome::made ? 1 : 0;
   }

   LRESULT EditorWindow::OnReplaceSelection(WPARAM, LPARAM text)
   {
      return ReplaceSelection(TextOf(text)) ? 1 : 0;
   }

   LRESULT EditorWindow::OnGetCharAt(WPARAM pos, LPARAM)
   {
      // The cast to unsigned char returns bytes above 127 as 128 to 255, not as negative numbers.
      return static_cast<unsigned char>(m_document.GetCharAt(pos));
   }

   LRESULT EditorWindow::OnGetStyleAt(WPARAM pos, LPARAM)
   {
      // Positions past the styled bytes report style 0.
      return pos < m_styles.size() ? m_styles[pos] : 0;
   }

   // --- caret and selection

   LRESULT EditorWindow::OnGetCurrentPos(WPARAM, LPARAM)
   {
      return static_cast<LRESULT>(m_selection.Caret());
   }

   LRESULT EditorWindow::OnGetAnchor(WPARAM, LPARAM)
   {
      return static_cast<LRESULT>(m_selection.Anchor());
   }

   LRESULT EditorWindow::OnSetSelection(WPARAM anchor, LPARAM caret)
   {
      // A negative caret means the document's length, and a negative anchor takes the caret's
      // value. So (0, -1) selects everything, and (-1, -1) puts the caret at the end.
      const std::size_t caretPos = caret < 0 ? m_document.GetLength() : static_cast<std::size_t>(caret);
      SetSelection(static_cast<INT_PTR>(anchor) < 0 ? caretPos : anchor, caretPos);
      return 0;
   }

   LRESULT EditorWindow::OnGoToPos(WPARAM pos, LPARAM)
   {
      SetSelection(pos, pos);
      return 0;
   }

   LRESULT EditorWindow::OnSelectAll(WPARAM, LPARAM)
   {
      SetSelection(0, m_document.GetLength());
      return 0;
   }

   LRESULT EditorWindow::OnGetSelectedText(WPARAM, LPARAM buffer)
   {
      // A null buffer asks only for the length. Otherwise the buffer needs that length plus 1.
      const std::string part = m_document.GetRange(m_selection.Start(), m_selection.End());
      if (buffer != 0)
      {
         std::memcpy(reinterpret_cast<char*>(buffer), part.data(), part.size());
         reinterpret_cast<char*>(buffer)[part.size()] = '\0';
      }
      return static_cast<LRESULT>(part.size());
   }

   // --- lines and scrolling

   LRESULT EditorWindow::OnGetLineCount(WPARAM, LPARAM)
   {
      return static_cast<LRESULT>(m_document.GetLineCount());
   }

   LRESULT EditorWindow::OnLineFromPosition(WPARAM pos, LPARAM)
   {
      return static_cast<LRESULT>(m_document.LineFromPosition(pos));
   }

   LRESULT EditorWindow::OnPositionFromLine(WPARAM line, LPARAM)
   {
      return static_cast<LRESULT>(m_document.PositionFromLine(line));
   }

   LRESULT EditorWindow::OnGetLineEndPosition(WPARAM line, LPARAM)
   {
      return static_cast<LRESULT>(m_document.LineEndPosition(line));
   }

   LRESULT EditorWindow::OnGetFirstVisibleLine(WPARAM, LPARAM)
   {
      return static_cast<LRESULT>(m_firstLine);
   }

   LRESULT EditorWindow::OnLinesOnScreen(WPARAM, LPARAM)
   {
      // UpdateFonts runs first because the count depends on the current line height.
      UpdateFonts();
      return LinesOnScreen();
   }

   LRESULT EditorWindow::OnLineScroll(WPARAM columns, LPARAM lines)
   {
      UpdateFonts();
      // Lines are added to the first visible line as a signed number. Columns become pixels
      // through the space width, so 3 columns at a width of 7 move 21 pixels.
      ScrollTo(static_cast<long long>(m_firstLine) + static_cast<INT_PTR>(lines),
         m_xOffset + static_cast<int>(static_cast<INT_PTR>(columns)) * m_spaceWidth);
      return 0;
   }

   LRESULT EditorWindow::OnShowLineInContext(WPARAM line, LPARAM)
   {
      UpdateFonts();
      // FirstLineWithContext picks the top line from the target line, the window's line count and
      // the document's line count.
      ScrollTo(static_cast<long long>(
                  FirstLineWithContext(line, static_cast<std::size_t>(LinesOnScreen()), m_document.GetLineCount())),
         m_xOffset);
      return 0;
   }

   // --- save point, undo history

   LRESULT EditorWindow::OnSetSavePoint(WPARAM, LPARAM)
   {
      // The state is read before the save point is set, so EDN_SAVEPOINTREACHED goes out only when
      // the document was modified. A second call in a row sends nothing.
      const bool atSavePoint = m_document.IsAtSavePoint();
      m_document.SetSavePoint();
      if (!atSavePoint)
         Notify(EDN_SAVEPOINTREACHED);
      return 0;
   }

   LRESULT EditorWindow::OnGetModify(WPARAM, LPARAM)
   {
      return m_document.IsAtSavePoint() ? 0 : 1;
   }

   LRESULT EditorWindow::OnSetUndoCollection(WPARAM collect, LPARAM)
   {
      // Any nonzero wParam resumes recording.
      m_document.SetUndoCollection(collect != 0);
      return 0;
   }

   LRESULT EditorWindow::OnGetUndoCollection(WPARAM, LPARAM)
   {
      return m_document.IsCollectingUndo() ? 1 : 0;
   }

   LRESULT EditorWindow::OnEmptyUndoBuffer(WPARAM, LPARAM)
   {
      m_document.EmptyUndoBuffer();
      return 0;
   }

   LRESULT EditorWindow::OnBeginUndoAction(WPARAM, LPARAM)
   {
      m_document.BeginUndoAction();
      return 0;
   }

   LRESULT EditorWindow::OnEndUndoAction(WPARAM, LPARAM)
   {
      m_document.EndUndoAction();
      return 0;
   }

   LRESULT EditorWindow::OnUndo(WPARAM, LPARAM)
   {
      return Undo() ? 1 : 0;
   }

   LRESULT EditorWindow::OnRedo(WPARAM, LPARAM)
   {
      return Redo() ? 1 : 0;
   }

   LRESULT EditorWindow::OnCanUndo(WPARAM, LPARAM)
   {
      return m_document.CanUndo() ? 1 : 0;
   }

   LRESULT EditorWindow::OnCanRedo(WPARAM, LPARAM)
   {
      return m_document.CanRedo() ? 1 : 0;
   }

   // --- clipboard

   LRESULT EditorWindow::OnCopy(WPARAM, LPARAM)
   {
      return Copy() ? 1 : 0;
   }

   LRESULT EditorWindow::OnCut(WPARAM, LPARAM)
   {
      return Cut() ? 1 : 0;
   }

   LRESULT EditorWindow::OnPaste(WPARAM, LPARAM)
   {
      return Paste() ? 1 : 0;
   }

   LRESULT EditorWindow::OnClear(WPARAM, LPARAM)
   {
      return DeleteSelection() ? 1 : 0;
   }

   // --- code page, read-only mode

   LRESULT EditorWindow::OnSetCodePage(WPARAM codePage, LPARAM)
   {
      m_document.SetCodePage(static_cast<int>(codePage));
      return Repaint();
   }

   LRESULT EditorWindow::OnGetCodePage(WPARAM, LPARAM)
   {
      return m_document.GetCodePage();
   }

   LRESULT EditorWindow::OnSetReadOnly(WPARAM readOnly, LPARAM)
   {
      m_document.SetReadOnly(readOnly != 0);
      return 0;
   }

   LRESULT EditorWindow::OnGetReadOnly(WPARAM, LPARAM)
   {
      return m_document.IsReadOnly() ? 1 : 0;
   }

   // --- search, braces

   LRESULT EditorWindow::OnFindText(WPARAM flags, LPARAM find)
   {
      // A null EditorFindText returns -1 without searching. The flags are passed on unchanged.
      return find != 0 ? static_cast<LRESULT>(Find(flags, *reinterpret_cast<EditorFindText*>(find))) : -1;
   }

   LRESULT EditorWindow::OnGetBraceMatch(WPARAM, LPARAM)
   {
      // m_braceMatch is a signed value, so -1 comes back when no brace is matched.
      return static_cast<LRESULT>(m_braceMatch);
   }
}
