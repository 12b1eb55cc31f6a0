#pragma once
// The editor's document: the text as bytes, its line index, numbered line
// markers, the undo history and the save point. Plain C++ with no window
// behind it, so that it runs natively as well as inside the editor window.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Editor
{
   class TextDocument
   {
   public:
      TextDocument();

      // --- text
      std::size_t GetLength() const { return m_text.size(); }
      const std::string& GetText() const { return m_text; }
      std::string GetRange(std::size_t start, std::size_t end) const;
      char GetCharAt(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : '\0'; }

      // every edit is refused (false) while the document is read-only; a
      // position past the end is clamped to the end
      bool InsertText(std::size_t pos, const std::string& text);
      // typing: joins the undo step of the typing right before it, as long
      // as it goes on where that stopped, on one line, and the save point
      // does not lie between them
      bool TypeText(std::size_t pos, const std::string& text);
      bool DeleteRange(std::size_t pos, std::size_t length);
      bool AppendText(const char* data, std::size_t length) { return InsertText(m_text.size(), std::string(data, length)); }
      bool ClearAll() { return DeleteRange(0, m_text.size()); }

      bool IsReadOnly() const { return m_readOnly; }
      void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

      // 0 for bytes of the system code page, 65001 for UTF-8
      int GetCodePage() const { return m_codePage; }
      void SetCodePage(int codePage) { m_codePage = codePage == 65001 ? 65001 : 0; }

      // --- lines (counted from 0)
      std::size_t GetLineCount() const { return m_lineStarts.size(); }
      std::size_t LineFromPosition(std::size_t pos) const;
      std::size_t PositionFromLine(std::size_t line) const;
      // the end of a line, before its line break
      std::size_t LineEndPosition(std::size_t line) const;
      // what Enter inserts at a position: the document's own line break
      // ("\r\n" when its first line ends so, else "\n") and the blanks that
      // start the position's line, up to the position, so that the new line
      // keeps the indentation of the one above
      std::string LineBreakKeepingIndent(std::size_t pos) const;

      // the line delta lines away from line, kept inside the document
      std::size_t LineMovedBy(std::size_t line, long long delta) const;
      // the column of a position in its line, a tab reaching the next
      // multiple of tabWidth; a character counts one column
      std::size_t ColumnFromPosition(std::size_t pos, int tabWidth) const;
      // how many blanks the Tab key inserts at a position: up to the next tab stop
      std::size_t SpacesToNextTabStop(std::size_t pos, int tabWidth) const;

      // --- character steps that respect the UTF-8 code page
      std::size_t NextCharPosition(std::size_t pos) const;
      std::size_t PreviousCharPosition(std::size_t pos) const;
      // letters, digits, '_' and every byte of a multi-byte character
      static bool IsWordByte(char c);
      // Ctrl+Right and Ctrl+Left: forwards past the word (or the one other
      // character) at pos and the blanks after it; backwards past the blanks
      // before pos and the word (or the one character) before them
      std::size_t WordStep(std::size_t pos, bool forward) const;

      // --- search
      // the first match of needle between start and end, searching backwards
      // (the match nearest to start) when end lies before start; -1 when none.
      // Case is folded for ASCII letters unless matchCase. With wholeWord a
      // match touches no word character on either side where it starts or
      // ends with one.
      long long Find(const std::string& needle, std::size_t start, std::size_t end, bool matchCase,
         bool wholeWord) const;

      // --- braces
      // the brace that matches the one of ()[]{} at pos, -1 when pos holds no
      // brace or its partner is missing. With styles (one per byte, as the
      // lexer gives them) only braces of the same style count, so that a
      // brace in code skips those in strings and comments.
      long long MatchingBrace(std::size_t pos, const std::vector<unsigned char>* styles = nullptr) const;

      // --- markers: a 32-bit set of marker numbers per line; markers move
      // with their line and join when lines are joined
      bool AddMarker(std::size_t line, int markerNumber);
      void DeleteMarker(std::size_t line, int markerNumber);
      void DeleteAllMarkers(int markerNumber);
      std::uint32_t GetMarkers(std::size_t line) const { return line < m_markers.size() ? m_markers[line] : 0; }
      // the first line at or after start holding one of the markers in mask; -1 when none
      long long NextMarkerLine(std::size_t start, std::uint32_t mask) const;

      // --- undo history
      // while collection is off, edits are not recorded; since undoing across
      // such an edit would corrupt the text, the first one empties the history
      void SetUndoCollection(bool collect) { m_collectUndo = collect; }
      bool IsCollectingUndo() const { return m_collectUndo; }
      bool CanUndo() const { return !m_readOnly && m_undoPosition > 0; }
      bool CanRedo() const { return !m_readOnly && m_undoPosition < m_actions.size(); }
      // each returns the position to put the caret at; -1 when nothing was done
      long long Undo();
      long long Redo();
      void EmptyUndoBuffer();
      // joins the edits up to the matching EndUndoAction into one undo step
      void BeginUndoAction();
      void EndUndoAction();

      // --- save point
      void SetSavePoint();
      bool IsAtSavePoint() const { return m_savePoint == static_cast<long long>(m_undoPosition); }

   private:
      enum ActionType
      {
         actionInsert,
         actionDelete,
      };

      struct Action
      {
         ActionType type;
         std::size_t pos;
         std::string text;
         // true when this action belongs to the step of the action before it
         bool joinedWithPrevious;
         // typed text that later typing may join
         bool typed;
      };

      void RawInsert(std::size_t pos, const std::string& text);
      void RawDelete(std::size_t pos, std::size_t length);
      void Record(ActionType type, std::size_t pos, const std::string& text);
      void Unrecorded();

      std::string m_text;
      // start position of each line; never empty
      std::vector<std::size_t> m_lineStarts;
      std::vector<std::uint32_t> m_markers;
      bool m_readOnly = false;
      int m_codePage = 0;

      std::vector<Action> m_actions;
      // actions below this index are done, the others are undone (redo)
      std::size_t m_undoPosition = 0;
      // undo position of the save point; -1 when it can no longer be reached
      long long m_savePoint = 0;
      bool m_collectUndo = true;
      int m_groupDepth = 0;
      bool m_groupStarted = false;
   };
}
