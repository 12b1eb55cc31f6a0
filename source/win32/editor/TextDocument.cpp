/*
 * Holds the text as bytes, with a line index and a marker set per line that always have one entry
 * per line. Public edits clamp their positions, record an Action through Record and then change
 * the text through RawInsert or RawDelete. Undo and Redo replay actions through the raw functions
 * alone, so replaying records nothing. Undo steps form through the joinedWithPrevious flag, which
 * is set for the later edits inside a Begin/EndUndoAction group and by TypeText's joining. The
 * save point is an undo position that is compared with m_undoPosition.
 */
#include "TextDocument.hpp"

#include <algorithm>
#include <cctype>

namespace Editor
{
   // Even empty text has one line starting at 0 with an empty marker set; LineFromPosition relies
   // on that first start of 0.
   TextDocument::TextDocument()
      : m_lineStarts(1, 0)
      , m_markers(1, 0)
   {
   }

   std::string TextDocument::GetRange(std::size_t start, std::size_t end) const
   {
      start = std::min(start, m_text.size());
      // A reversed range gives an empty string: GetRange(5, 2) makes end 5 and returns "".
      end = std::min(std::max(start, end), m_text.size());
      return m_text.substr(start, end - start);
   }

   bool TextDocument::InsertText(std::size_t pos, const std::string& text)
   {
      if (m_readOnly)
         return false;
      // An empty insert succeeds but records no undo action.
      if (text.empty())
         return true;
      pos = std::min(pos, m_text.size());
      // When undo collection is off, Record empties the history instead of recording.
      Record(actionInsert, pos, text);
      RawInsert(pos, text);
      return true;
   }

   bool TextDocument::TypeText(std::size_t pos, const std::string& text)
   {
      if (m_readOnly)
         return false;
      pos = std::min(pos, m_text.size());
      // Joining needs all of these: collection on, no open group, non-empty text with no '\n',
      // nothing to redo, an earlier action, and the save point not at the current position. The
      // last rule makes typing after a save start a new step, so undo can return to the saved
      // text.
      const bool joinable = m_collectUndo && m_groupDepth == 0 && !text.empty() &&
         text.find('\n') == std::string::npos && m_undoPosition == m_actions.size() && m_undoPosition > 0 &&
         m_savePoint != static_cast<long long>(m_undoPosition);
      if (joinable)
      {
         Action& last = m_actions.back();
         // The last action must be typed insertion ending exactly at pos: after typing "ab" at 10,
         // typing "c" at 12 extends that action to "abc".
         if (last.type == actionInsert && last.typed && last.pos + last.text.size() == pos &&
             last.text.find('\n') == std::string::npos)
         {
            // No action is added, so m_undoPosition and the save point comparison stay as they
            // were.
            last.text += text;
            RawInsert(pos, text);
            return true;
         }
      }
      if (!InsertText(pos, text))
         return false;
      // Marks the action just recorded so that the next keystroke can join it; with collection off
      // the history was emptied and there is nothing to mark.
      if (m_collectUndo && m_undoPosition == m_actions.size() && m_undoPosition > 0)
         m_actions.back().typed = true;
      return true;
   }

   bool TextDocument::DeleteRange(std::size_t pos, std::size_t length)
   {
      if (m_readOnly)
         return false;
      pos = std::min(pos, m_text.size());
      // With 10 bytes, DeleteRange(8, 5) deletes 2.
      length = std::min(length, m_text.size() - pos);
      if (length == 0)
         return true;
      // The deleted bytes are kept so that undo can insert them again.
      Record(actionDelete, pos, m_text.substr(pos, length));
      RawDelete(pos, length);
      return true;
   }

   void TextDocument::RawInsert(std::size_t pos, const std::string& text)
   {
      // The line is found in the index as it was before the insertion.
      const std::size_t line = LineFromPosition(pos);
      m_text.insert(pos, text);

      // lines after the insertion move by its length; the new line breaks
      // start new lines right after the line that received the text
      for (std::size_t i = line + 1; i < m_lineStarts.size(); ++i)
         m_lineStarts[i] += text.size();

      // Each '\n' at offset i of the inserted text starts a line at pos + i + 1: inserting "a\nb"
      // at 5 adds a start at 7.
      std::vector<std::size_t> newStarts;
      for (std::size_t i = 0; i < text.size(); ++i)
         if (text[i] == '\n')
            newStarts.push_back(pos + i + 1);
      if (!newStarts.empty())
      {
         m_lineStarts.insert(m_lineStarts.begin() + static_cast<std::ptrdiff_t>(line) + 1, newStarts.begin(), newStarts.end());
         // a marker stays with the text of its line: when the line is split
         // at its start the marker goes down with the text
         std::uint32_t moved = 0;
         if (pos == m_lineStarts[line])
         {
            moved = m_markers[line];
            m_markers[line] = 0;
         }
         m_markers.insert(m_markers.begin() + static_cast<std::ptrdiff_t>(line) + 1, newStarts.size(), 0u);
         m_markers[line + newStarts.size()] |= moved;
      }
   }

   void TextDocument::RawDelete(std::size_t pos, std::size_t length)
   {
      const std::size_t firstLine = LineFromPosition(pos);
      const std::size_t lastLine = LineFromPosition(pos + length);
      m_text.erase(pos, length);

      if (lastLine > firstLine)
      {
         // joined lines keep the markers of all of them
         std::uint32_t joined = 0;
         for (std::size_t i = firstLine + 1; i <= lastLine; ++i)
            joined |= m_markers[i];
         m_markers[firstLine] |= joined;
         m_lineStarts.erase(m_lineStarts.begin() + static_cast<std::ptrdiff_t>(firstLine) + 1,
            m_lineStarts.begin() + static_cast<std::ptrdiff_t>(lastLine) + 1);
         m_markers.erase(m_markers.begin() + static_cast<std::ptrdiff_t>(firstLine) + 1,
            m_markers.begin() + static_cast<std::ptrdiff_t>(lastLine) + 1);
      }
      // After the removal, index firstLine + 1 is the first line that begins after the deleted
      // bytes, so it and every later start shift back by length.
      for (std::size_t i = firstLine + 1; i < m_lineStarts.size(); ++i)
         m_lineStarts[i] -= length;
   }

   std::string TextDocument::LineBreakKeepingIndent(std::size_t pos) const
   {
      // Only the first '\n' decides the style; text with no '\n' gets "\n".
      const std::size_t lf = m_text.find('\n');
      std::string text = lf != std::string::npos && lf > 0 && m_text[lf - 1] == '\r' ? "\r\n" : "\n";

      pos = std::min(pos, m_text.size());
      // Copies the line's leading spaces and tabs up to pos: on the line "\t  x = 1" with pos
      // after x the result is "\n\t  "; a pos inside the indentation copies only the part before
      // it.
      for (std::size_t at = PositionFromLine(LineFromPosition(pos)); at < pos; ++at)
      {
         if (m_text[at] != ' ' && m_text[at] != '\t')
            break;
         text += m_text[at];
      }
      return text;
   }

   std::size_t TextDocument::LineFromPosition(std::size_t pos) const
   {
      pos = std::min(pos, m_text.size());
      auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), pos);
      return static_cast<std::size_t>(it - m_lineStarts.begin()) - 1;
   }

   std::size_t TextDocument::PositionFromLine(std::size_t line) const
   {
      if (line >= m_lineStarts.size())
         return m_text.size();
      return m_lineStarts[line];
   }

   std::size_t TextDocument::LineEndPosition(std::size_t line) const
   {
      if (line >= m_lineStarts.size())
         return m_text.size();
      std::size_t end = line + 1 < m_lineStarts.size() ? m_lineStarts[line + 1] : m_text.size();
      if (end > m_lineStarts[line] && line + 1 < m_lineStarts.size())
      {
         --end;   // the '\n'
         if (end > m_lineStarts[line] && m_text[end - 1] == '\r')
            --end;
      }
      return end;
   }

   std::size_t TextDocument::NextCharPosition(std::size_t pos) const
   {
      if (pos >= m_text.size())
         return m_text.size();
      // CR LF is one step, so the caret never stops between the two bytes.
      if (m_text[pos] == '\r' && pos + 1 < m_text.size() && m_text[pos + 1] == '\n')
         return pos + 2;
      ++pos;
      // In UTF-8 the step skips continuation bytes (10xxxxxx): from the first byte of E2 82 AC it
      // moves three bytes.
      if (m_codePage == 65001)
         while (pos < m_text.size() && (static_cast<unsigned char>(m_text[pos]) & 0xC0) == 0x80)
            ++pos;
      return pos;
   }

   std::size_t TextDocument::PreviousCharPosition(std::size_t pos) const
   {
      pos = std::min(pos, m_text.size());
      if (pos == 0)
         return 0;
      // Backwards, too, CR LF is one step and continuation bytes are skipped until a lead byte.
      if (m_text[pos - 1] == '\n' && pos >= 2 && m_text[pos - 2] == '\r')
         return pos - 2;
      --pos;
      if (m_codePage == 65001)
         while (pos > 0 && (static_cast<unsigned char>(m_text[pos]) & 0xC0) == 0x80)
            --pos;
      return pos;
   }

   bool TextDocument::IsWordByte(char c)
   {
      const unsigned char u = static_cast<unsigned char>(c);
      // isalnum gets the unsigned value, because passing a negative char is undefined.
      return std::isalnum(u) || c == '_' || u >= 0x80;
   }

   std::size_t TextDocument::WordStep(std::size_t pos, bool forward) const
   {
      const std::string& text = m_text;
      pos = std::min(pos, text.size());
      if (forward)
      {
         // Forwards on "foo  bar" from 0 gives 5; on "(" it moves one character and then past the
         // blanks.
         if (pos < text.size() && IsWordByte(text[pos]))
            while (pos < text.size() && IsWordByte(text[pos]))
               ++pos;
         else if (pos < text.size())
            pos = NextCharPosition(pos);
         while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
         return pos;
      }
      // Backwards the blanks come first, then the word or the single character before them.
      while (pos > 0 && (text[pos - 1] == ' ' || text[pos - 1] == '\t'))
         --pos;
      if (pos > 0 && IsWordByte(text[pos - 1]))
         while (pos > 0 && IsWordByte(text[pos - 1]))
            --pos;
      else
         pos = PreviousCharPosition(pos);
      return pos;
   }

   std::size_t TextDocument::LineMovedBy(std::size_t line, long long delta) const
   {
      const long long last = static_cast<long long>(GetLineCount()) - 1;
      return static_cast<std::size_t>(std::clamp<long long>(static_cast<long long>(line) + delta, 0, last));
   }

   std::size_t TextDocument::ColumnFromPosition(std::size_t pos, int tabWidth) const
   {
      pos = std::min(pos, m_text.size());
      // A tabWidth below 1 counts as 1.
      const std::size_t tab = static_cast<std::size_t>(std::max(1, tabWidth));
      std::size_t column = 0;
      for (std::size_t at = PositionFromLine(LineFromPosition(pos)); at < pos; at = NextCharPosition(at))
         column = m_text[at] == '\t' ? (column / tab + 1) * tab : column + 1;
      return column;
   }

   std::size_t TextDocument::SpacesToNextTabStop(std::size_t pos, int tabWidth) const
   {
      const std::size_t tab = static_cast<std::size_t>(std::max(1, tabWidth));
      // The result is always between 1 and tab: at column 6 with width 4 it is 2, and at column 8
      // a full 4.
      return tab - ColumnFromPosition(pos, tabWidth) % tab;
   }

   long long TextDocument::Find(const std::string& needle, std::size_t start, std::size_t end, bool matchCase,
      bool wholeWord) const
   {
      if (needle.empty())
         return -1;
      const std::string& text = m_text;
      const bool backwards = end < start;
      const std::size_t low = std::min(std::min(start, end), text.size());
      const std::size_t high = std::min(std::max(start, end), text.size());
      // A match must lie wholly inside the clamped range [low, high); a range shorter than the
      // needle has none.
      if (high - low < needle.size())
         return -1;

      auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
      auto matchesAt = [&](std::size_t pos) {
         for (std::size_t k = 0; k < needle.size(); ++k)
            if (matchCase ? text[pos + k] != needle[k] : lower(text[pos + k]) != lower(needle[k]))
               return false;
         if (wholeWord)
         {
            // Word boundaries are checked against the whole text, even outside the range, and only
            // on a side where the needle's edge is a word byte, so "foo" is rejected in "foobar"
            // but ".x" may follow a letter.
            if (pos > 0 && IsWordByte(text[pos - 1]) && IsWordByte(needle.front()))
               return false;
            const std::size_t after = pos + needle.size();
            if (after < text.size() && IsWordByte(text[after]) && IsWordByte(needle.back()))
               return false;
         }
         return true;
      };

      const std::size_t lastStart = high - needle.size();
      // Candidate starts run from low to lastStart: with low 0, high 10 and a 3-byte needle they
      // are 0 to 7, taken from 7 down when searching backwards.
      for (std::size_t n = 0; n <= lastStart - low; ++n)
      {
         const std::size_t pos = backwards ? lastStart - n : low + n;
         if (matchesAt(pos))
            return static_cast<long long>(pos);
      }
      return -1;
   }

   long long TextDocument::MatchingBrace(std::size_t pos, const std::vector<unsigned char>* styles) const
   {
      static const char c_braces[] = "()[]{}";
      if (pos >= m_text.size())
         return -1;
      // Only the six brace bytes are searched, never the string's terminating '\0'; an even index
      // is an opening brace, which searches forwards.
      const char* found = std::char_traits<char>::find(c_braces, 6, m_text[pos]);
      if (found == nullptr)
         return -1;
      const std::size_t index = static_cast<std::size_t>(found - c_braces);
      const bool forward = index % 2 == 0;
      const char self = m_text[pos];
      const char partner = c_braces[forward ? index + 1 : index - 1];
      // Without styles every byte has style 0, so every brace counts.
      auto styleAt = [&](std::size_t at) { return styles != nullptr && at < styles->size() ? (*styles)[at] : 0; };
      const unsigned char style = styleAt(pos);

      std::size_t depth = 0;
      // The test comes before the step, so the scan stops at the last byte forwards and at byte 0
      // backwards.
      for (std::size_t at = pos; forward ? at + 1 < m_text.size() : at > 0;)
      {
         at = forward ? at + 1 : at - 1;
         // Braces of another style, such as those in strings or comments when code is lexed, are
         // skipped entirely.
         if (styleAt(at) != style)
            continue;
         // A brace of the same kind nests one level deeper: on "(()" from 0, depth rises to 1 at
         // 1, the ')' at 2 lowers it to 0, and the text ends with no match, giving -1.
         if (m_text[at] == self)
            ++depth;
         else if (m_text[at] == partner)
         {
            if (depth == 0)
               return static_cast<long long>(at);
            --depth;
         }
      }
      return -1;
   }

   bool TextDocument::AddMarker(std::size_t line, int markerNumber)
   {
      // Marker numbers 0 to 31 map to the bits of the line's 32-bit set.
      if (line >= m_markers.size() || markerNumber < 0 || markerNumber > 31)
         return false;
      m_markers[line] |= 1u << markerNumber;
      return true;
   }

   void TextDocument::DeleteMarker(std::size_t line, int markerNumber)
   {
      if (line < m_markers.size() && markerNumber >= 0 && markerNumber <= 31)
         m_markers[line] &= ~(1u << markerNumber);
   }

   void TextDocument::DeleteAllMarkers(int markerNumber)
   {
      // -1 removes every marker
      const std::uint32_t mask = markerNumber < 0 ? 0xFFFFFFFFu : markerNumber <= 31 ? 1u << markerNumber : 0u;
      for (auto& markers : m_markers)
         markers &= ~mask;
   }

   long long TextDocument::NextMarkerLine(std::size_t start, std::uint32_t mask) const
   {
      // A start past the last line finds nothing and gives -1.
      for (std::size_t line = start; line < m_markers.size(); ++line)
         if ((m_markers[line] & mask) != 0)
            return static_cast<long long>(line);
      return -1;
   }

   void TextDocument::Record(ActionType type, std::size_t pos, const std::string& text)
   {
      if (!m_collectUndo)
      {
         // The recorded positions no longer match the text after an unrecorded edit, so the whole
         // history and the save point go.
         Unrecorded();
         return;
      }
      // a new edit drops what could have been redone
      if (m_undoPosition < m_actions.size())
      {
         m_actions.resize(m_undoPosition);
         // A save point among the dropped actions can no longer be reached.
         if (m_savePoint > static_cast<long long>(m_undoPosition))
            m_savePoint = -1;
      }
      // The first edit of a group starts a new step and every later one joins it: Begin, insert,
      // delete, End gives two actions that one Undo reverts.
      const bool joined = m_groupDepth > 0 && m_groupStarted;
      m_actions.push_back(Action{ type, pos, text, joined, false });
      if (m_groupDepth > 0)
         m_groupStarted = true;
      ++m_undoPosition;
   }

   void TextDocument::Unrecorded()
   {
      m_actions.clear();
      m_undoPosition = 0;
      m_savePoint = -1;
   }

   long long TextDocument::Undo()
   {
      if (!CanUndo())
         return -1;
      long long caret = -1;
      bool more = true;
      // Walks back until an action that does not join the one before it; the caret ends at the
      // earliest undone action, at its position for an insertion and after the reinserted text for
      // a deletion.
      while (more && m_undoPosition > 0)
      {
         const Action& action = m_actions[--m_undoPosition];
         if (action.type == actionInsert)
         {
            RawDelete(action.pos, action.text.size());
            caret = static_cast<long long>(action.pos);
         }
         else
         {
            RawInsert(action.pos, action.text);
            caret = static_cast<long long>(action.pos + action.text.size());
         }
         more = action.joinedWithPrevious;
      }
      return caret;
   }

   long long TextDocument::Redo()
   {
      if (!CanRedo())
         return -1;
      long long caret = -1;
      do
      {
         // Applies actions forwards while the next one joins the one just redone, so a group is
         // redone as a whole.
         const Action& action = m_actions[m_undoPosition++];
         if (action.type == actionInsert)
         {
            RawInsert(action.pos, action.text);
            caret = static_cast<long long>(action.pos + action.text.size());
         }
         else
         {
            RawDelete(action.pos, action.text.size());
            caret = static_cast<long long>(action.pos);
         }
      } while (m_undoPosition < m_actions.size() && m_actions[m_undoPosition].joinedWithPrevious);
      return caret;
   }

   void TextDocument::EmptyUndoBuffer()
   {
      const bool atSavePoint = IsAtSavePoint();
      m_actions.clear();
      m_undoPosition = 0;
      // A document at its save point stays saved, since the save point becomes the new undo
      // position 0; otherwise the save point is unreachable.
      m_savePoint = atSavePoint ? 0 : -1;
   }

   void TextDocument::BeginUndoAction()
   {
      // Only the outermost Begin resets m_groupStarted; nested calls only deepen the group.
      if (m_groupDepth++ == 0)
         m_groupStarted = false;
   }

   void TextDocument::EndUndoAction()
   {
      // An End without a matching Begin is ignored.
      if (m_groupDepth > 0)
         --m_groupDepth;
   }

   void TextDocument::SetSavePoint()
   {
      // IsAtSavePoint stays true until an edit, Undo or Redo moves m_undoPosition away from this
      // value.
      m_savePoint = static_cast<long long>(m_undoPosition);
   }
}
