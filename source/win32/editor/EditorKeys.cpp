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
         return (::GetKeyState(key) & 0x8000) != 0;
      }
   }

   bool EditorWindow::OnKeyDown(WPARAM key)
   {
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
      const bool forward = key == VK_RIGHT;
      // an arrow without Shift first collapses a selection to its side
      if (!shift && m_anchor != m_caret)
         MoveCaret(forward ? SelectionEnd() : SelectionStart(), false);
      else if (control)
         MoveCaret(m_document.WordStep(m_caret, forward), shift);
      else
         MoveCaret(forward ? m_document.NextCharPosition(m_caret) : m_document.PreviousCharPosition(m_caret), shift);
   }

   void EditorWindow::KeyVertical(WPARAM key, bool shift, bool control)
   {
      (void)control;
      const long long page = std::max(1, LinesOnScreen() - 1);
      const long long step = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
      const std::size_t target = m_document.LineMovedBy(m_document.LineFromPosition(m_caret), step);
      // keep the column the caret had before the vertical moves
      const int keepX = m_caretX;
      const int y = (static_cast<int>(target) - static_cast<int>(m_firstLine)) * m_lineHeight;
      MoveCaret(PositionFromPoint(TextLeft() + keepX - m_xOffset, y), shift);
      m_caretX = keepX;
   }

   void EditorWindow::KeyHomeEnd(WPARAM key, bool shift, bool control)
   {
      const std::size_t line = m_document.LineFromPosition(m_caret);
      if (key == VK_HOME)
         MoveCaret(control ? 0 : m_document.PositionFromLine(line), shift);
      else
         MoveCaret(control ? m_document.GetLength() : m_document.LineEndPosition(line), shift);
   }

   void EditorWindow::KeyDelete(WPARAM key, bool shift, bool control)
   {
      (void)key;
      (void)control;
      if (shift)
         EditorProc(EDM_CUT, 0, 0);
      else
      {
         if (m_anchor == m_caret)
            m_anchor = m_document.NextCharPosition(m_caret);
         DeleteSelection();
      }
   }

   void EditorWindow::KeyInsert(WPARAM key, bool shift, bool control)
   {
      (void)key;
      if (control)
         Copy();
      else if (shift)
         Paste();
   }

   void EditorWindow::KeySelectAll(WPARAM, bool, bool) { SetSelection(0, m_document.GetLength()); }
   void EditorWindow::KeyCopy(WPARAM, bool, bool) { Copy(); }
   void EditorWindow::KeyCut(WPARAM, bool, bool) { EditorProc(EDM_CUT, 0, 0); }
   void EditorWindow::KeyPaste(WPARAM, bool, bool) { Paste(); }
   void EditorWindow::KeyUndo(WPARAM, bool, bool) { EditorProc(EDM_UNDO, 0, 0); }
   void EditorWindow::KeyRedo(WPARAM, bool, bool) { EditorProc(EDM_REDO, 0, 0); }
}
