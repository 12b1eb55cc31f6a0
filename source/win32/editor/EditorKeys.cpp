// The editor window's keys, from a table: caret moves (Shift extends the
// selection, Ctrl goes by words or to the ends of the document), Delete and
// Insert with their clipboard forms, and the Ctrl letters.

#include "EditorWindow.hpp"

#include <algorithm>

namespace Editor
{
   namespace
   {
      bool KeyDown(int key)
      {
         // The high bit of GetKeyState is set while the key is down.
         return (::GetKeyState(key) & 0x8000) != 0;
      }
   }

   bool EditorWindow::PressKey(WPARAM key)
   {
      // The Ctrl letters match only while Control is held; the other keys match with or without
      // it, and their handlers read Shift and Control themselves.
      static const KeyBinding c_keys[] = {
         { VK_LEFT, ControlKey::either, &EditorWindow::KeyHorizontal },
         { VK_RIGHT, ControlKey::either, &EditorWindow::KeyHorizontal },
         { VK_UP, ControlKey::either, &EditorWindow::KeyVertical },
         { VK_DOWN, ControlKey::either, &EditorWindow::KeyVertical },
         { VK_PRIOR, ControlKey::either, &EditorWindow::KeyVertical },
         { VK_NEXT, ControlKey::either, &EditorWindow::KeyVertical },
         { VK_HOME, ControlKey::either, &EditorWindow::KeyHomeEnd },
         { VK_END, ControlKey::either, &EditorWindow::KeyHomeEnd },
         { VK_DELETE, ControlKey::either, &EditorWindow::KeyDelete },
         { VK_INSERT, ControlKey::either, &EditorWindow::KeyInsert },
         { 'A', ControlKey::held, &EditorWindow::KeySelectAll },
         { 'C', ControlKey::held, &EditorWindow::KeyCopy },
         { 'X', ControlKey::held, &EditorWindow::KeyCut },
         { 'V', ControlKey::held, &EditorWindow::KeyPaste },
         { 'Z', ControlKey::held, &EditorWindow::KeyUndo },
         { 'Y', ControlKey::held, &EditorWindow::KeyRedo },
      };
      const bool shift = KeyDown(VK_SHIFT);
      const bool control = KeyDown(VK_CONTROL);
      // The first matching row wins; a key with no row returns false.
      for (const KeyBinding& binding : c_keys)
         if (binding.key == key && (binding.control == ControlKey::either || control))
         {
            (this->*binding.handler)(key, shift, control);
            return true;
         }
      return false;
   }

   void EditorWindow::KeyHorizontal(WPARAM key, bool shift, bool control)
   {
      // This handler is bound only to Left and Right, so anything other than VK_RIGHT means
      // backwards.
      const bool forward = key == VK_RIGHT;
      const std::size_t caret = m_selection.Caret();
      // an arrow without Shift first collapses a selection to its side
      if (!shift && !m_selection.IsEmpty())
         MoveCaret(forward ? m_selection.End() : m_selection.Start(), false);
      else if (control)
         MoveCaret(m_document.WordStep(caret, forward), shift);
      else
         MoveCaret(forward ? m_document.NextCharPosition(caret) : m_document.PreviousCharPosition(caret), shift);
   }

   void EditorWindow::KeyVertical(WPARAM key, bool shift, bool control)
   {
      (void)control;
      // A page moves one line fewer than the screen holds, so one line of the old view stays in
      // sight, and never less than one line: a 20-line screen pages by 19.
      const long long page = std::max(1, LinesOnScreen() - 1);
      // Up and Down step by one line, Page Up and Page Down by a page, negative towards the start.
      const long long step = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
      const std::size_t target = m_document.LineMovedBy(m_document.LineFromPosition(m_selection.Caret()), step);
      // keep the column the caret had before the vertical moves
      const int keepX = m_caretX;
      // The top of the target line in client coordinates, counted from the first visible line; it
      // is negative when the target is above the view.
      const int y = (static_cast<int>(target) - static_cast<int>(m_firstLine)) * m_lineHeight;
      // The position under the remembered column on the target line becomes the caret, so the
      // caret lands near the same x on a line of any length.
      MoveCaret(PositionFromPoint(TextLeft() + keepX - m_xOffset, y), shift);
      // Restored after the move, so that a run of Up or Down presses keeps the starting column
      // even when a short line on the way pulls the caret left.
      m_caretX = keepX;
   }

   void EditorWindow::KeyHomeEnd(WPARAM key, bool shift, bool control)
   {
      const std::size_t line = m_document.LineFromPosition(m_selection.Caret());
      if (key == VK_HOME)
         MoveCaret(control ? 0 : m_document.PositionFromLine(line), shift);
      else
         MoveCaret(control ? m_document.GetLength() : m_document.LineEndPosition(line), shift);
   }

   void EditorWindow::KeyDelete(WPARAM key, bool shift, bool control)
   {
      (void)key;
      (void)control;
      // Shift+Delete cuts the selection to the clipboard; plain Delete runs the selection's
      // forward delete through Edit.
      if (shift)
         Cut();
      else
         Edit([&] { return m_selection.DeleteForward(); }, true);
   }

   void EditorWindow::KeyInsert(WPARAM key, bool shift, bool control)
   {
      (void)key;
      // Ctrl+Insert copies and Shift+Insert pastes; Insert alone does nothing, yet PressKey still
      // reports it as handled because its row matched.
      if (control)
         Copy();
      else if (shift)
         Paste();
   }

   // Ctrl+A selects from position 0 to the document's length.
   void EditorWindow::KeySelectAll(WPARAM, bool, bool) { SetSelection(0, m_document.GetLength()); }
   void EditorWindow::KeyCopy(WPARAM, bool, bool) { Copy(); }
   void EditorWindow::KeyCut(WPARAM, bool, bool) { Cut(); }
   void EditorWindow::KeyPaste(WPARAM, bool, bool) { Paste(); }
   void EditorWindow::KeyUndo(WPARAM, bool, bool) { Undo(); }
   void EditorWindow::KeyRedo(WPARAM, bool, bool) { Redo(); }
}
