// The component's messages on how the text is shown: tabs, markers, the
// margins with line numbers, the edge line, styles and the lexer. A style's
// font, size or weight makes new fonts on the next paint; a colour only
// repaints.

#include "EditorWindow.hpp"

#include <algorithm>

namespace Editor
{
   // Returns null for style numbers outside 0 to 127. A huge WPARAM turns negative in the int cast
   // and is refused as well, and callers then ignore the message.
   EditorWindow::Style* EditorWindow::StyleOf(WPARAM style)
   {
      const auto number = static_cast<int>(style);
      return number >= 0 && number < EDITOR_STYLE_COUNT ? &m_style[static_cast<std::size_t>(number)] : nullptr;
   }

   // Like StyleOf, but bounded by the size of the marker table.
   EditorWindow::Marker* EditorWindow::MarkerOf(WPARAM number)
   {
      const auto marker = static_cast<int>(number);
      return marker >= 0 && marker < static_cast<int>(m_marker.size()) ? &m_marker[static_cast<std::size_t>(marker)]
                                                                         : nullptr;
   }

   // Invalidates the whole client area without erasing, since Paint covers every pixel. It returns
   // 0 so setters can return its result.
   LRESULT EditorWindow::Repaint()
   {
      ::InvalidateRect(m_hwnd, nullptr, FALSE);
      return 0;
   }

   // --- tabs

   LRESULT EditorWindow::OnSetTabWidth(WPARAM columns, LPARAM)
   {
      // A width of 0, or a negative one, becomes 1.
      m_tabWidth = std::max(1, static_cast<int>(columns));
      return Repaint();
   }

   LRESULT EditorWindow::OnGetTabWidth(WPARAM, LPARAM)
   {
      return m_tabWidth;
   }

   LRESULT EditorWindow::OnSetUseTabs(WPARAM useTabs, LPARAM)
   {
      m_useTabs = useTabs != 0;
      return 0;
   }

   LRESULT EditorWindow::OnGetUseTabs(WPARAM, LPARAM)
   {
      return m_useTabs ? 1 : 0;
   }

   // --- markers

   LRESULT EditorWindow::OnMarkerDefine(WPARAM number, LPARAM symbol)
   {
      // The symbol is stored unchecked; PaintMarker draws nothing for numbers it does not know.
      if (Marker* marker = MarkerOf(number))
         marker->symbol = static_cast<int>(symbol);
      return 0;
   }

   LRESULT EditorWindow::OnMarkerSetFore(WPARAM number, LPARAM colour)
   {
      if (Marker* marker = MarkerOf(number))
         marker->fore = static_cast<COLORREF>(colour);
      return 0;
   }

   LRESULT EditorWindow::OnMarkerSetBack(WPARAM number, LPARAM colour)
   {
      if (Marker* marker = MarkerOf(number))
         marker->back = static_cast<COLORREF>(colour);
      return 0;
   }

   LRESULT EditorWindow::OnMarkerAdd(WPARAM line, LPARAM number)
   {
      // The window repaints even when AddMarker refuses the line or number; the return value
      // reports the outcome.
      const bool added = m_document.AddMarker(line, static_cast<int>(number));
      Repaint();
      return added ? 1 : 0;
   }

   LRESULT EditorWindow::OnMarkerDelete(WPARAM line, LPARAM number)
   {
      m_document.DeleteMarker(line, static_cast<int>(number));
      return Repaint();
   }

   LRESULT EditorWindow::OnMarkerDeleteAll(WPARAM number, LPARAM)
   {
      // Going through INT_PTR keeps a wParam of -1 as -1, which asks the document to delete every
      // marker number.
      m_document.DeleteAllMarkers(static_cast<int>(static_cast<INT_PTR>(number)));
      return Repaint();
   }

   LRESULT EditorWindow::OnMarkerGet(WPARAM line, LPARAM)
   {
      return static_cast<LRESULT>(m_document.GetMarkers(line));
   }

   LRESULT EditorWindow::OnMarkerNext(WPARAM line, LPARAM mask)
   {
      // The mask is cut to 32 bits, one per marker number.
      return static_cast<LRESULT>(m_document.NextMarkerLine(line, static_cast<std::uint32_t>(mask)));
   }

   // --- margins, line numbers, edge

   LRESULT EditorWindow::OnSetMarginWidth(WPARAM margin, LPARAM pixels)
   {
      // margin 0, the markers', is the one set; the line numbers' follows the line count
      if (margin != 0)
         return 0;
      // Negative pixel widths become 0.
      m_marginWidth = std::max(0, static_cast<int>(pixels));
      return Repaint();
   }

   LRESULT EditorWindow::OnGetMarginWidth(WPARAM margin, LPARAM)
   {
      UpdateFonts();
      // Fonts are updated first because the line-number width follows the digit width. Margins
      // other than 0 and 1 report 0.
      return margin == 0 ? m_marginWidth : margin == 1 ? LineNumberWidth() : 0;
   }

   LRESULT EditorWindow::OnSetLineNumbers(WPARAM shown, LPARAM)
   {
      m_lineNumbers = shown != 0;
      // Showing or hiding the line numbers moves the text's left edge, so the caret is placed
      // again.
      UpdateCaret();
      return Repaint();
   }

   LRESULT EditorWindow::OnGetLineNumbers(WPARAM, LPARAM)
   {
      return m_lineNumbers ? 1 : 0;
   }

   LRESULT EditorWindow::OnSetEdgeColumn(WPARAM column, LPARAM)
   {
      m_edgeColumn = static_cast<int>(column);
      return Repaint();
   }

   LRESULT EditorWindow::OnGetEdgeColumn(WPARAM, LPARAM)
   {
      return m_edgeColumn;
   }

   LRESULT EditorWindow::OnSetEdgeMode(WPARAM mode, LPARAM)
   {
      m_edgeMode = static_cast<int>(mode);
      return Repaint();
   }

   LRESULT EditorWindow::OnGetEdgeMode(WPARAM, LPARAM)
   {
      return m_edgeMode;
   }

   LRESULT EditorWindow::OnSetEdgeColour(WPARAM colour, LPARAM)
   {
      // Unlike the other edge setters, this one does not repaint; the colour shows at the next
      // paint.
      m_edgeColour = static_cast<COLORREF>(colour);
      return 0;
   }

   // --- styles

   LRESULT EditorWindow::OnStyleSetFont(WPARAM style, LPARAM face)
   {
      // A null face name is ignored. Clearing m_fontsValid is what makes the new face take effect
      // on the next paint.
      Style* target = StyleOf(style);
      if (target != nullptr && face != 0)
      {
         target->font = reinterpret_cast<const char*>(face);
         m_fontsValid = false;
      }
      return Repaint();
   }

   LRESULT EditorWindow::OnStyleSetSize(WPARAM style, LPARAM points)
   {
      Style* target = StyleOf(style);
      // Sizes of 0 or less are ignored.
      if (target != nullptr && points > 0)
      {
         target->size = static_cast<int>(points);
         m_fontsValid = false;
      }
      return Repaint();
   }

   LRESULT EditorWindow::OnStyleSetFore(WPARAM style, LPARAM colour)
   {
      if (Style* target = StyleOf(style))
         target->fore = static_cast<COLORREF>(colour);
      return Repaint();
   }

   LRESULT EditorWindow::OnStyleSetBack(WPARAM style, LPARAM colour)
   {
      if (Style* target = StyleOf(style))
         target->back = static_cast<COLORREF>(colour);
      return Repaint();
   }

   LRESULT EditorWindow::OnStyleSetBold(WPARAM style, LPARAM bold)
   {
      if (Style* target = StyleOf(style))
      {
         target->bold = bold != 0;
         m_fontsValid = false;
      }
      return Repaint();
   }

   LRESULT EditorWindow::OnStyleGetFore(WPARAM style, LPARAM)
   {
      const Style* target = StyleOf(style);
      return target != nullptr ? static_cast<LRESULT>(target->fore) : 0;
   }

   LRESULT EditorWindow::OnStyleGetBold(WPARAM style, LPARAM)
   {
      const Style* target = StyleOf(style);
      return target != nullptr && target->bold ? 1 : 0;
   }

   LRESULT EditorWindow::OnStyleClearAll(WPARAM, LPARAM)
   {
      // Style 32 is copied first, and every other style then takes all of its fields; style 32
      // itself is skipped.
      const Style base = m_style[EDITOR_STYLE_DEFAULT];
      for (int i = 0; i < EDITOR_STYLE_COUNT; ++i)
         if (i != EDITOR_STYLE_DEFAULT)
            m_style[i] = base;
      m_fontsValid = false;
      return Repaint();
   }

   // --- lexer

   LRESULT EditorWindow::OnSetLexer(WPARAM, LPARAM lexer)
   {
      // The previous lexer is released before the new one is stored, since the editor owns what it
      // is given. The non-empty keyword lists kept so far are handed to the new lexer, so lists
      // set before it survive, and the text is styled anew even when the lexer is null.
      if (m_lexer != nullptr)
         m_lexer->Release();
      m_lexer = reinterpret_cast<EditorLexer*>(lexer);
      if (m_lexer != nullptr)
         for (std::size_t list = 0; list < m_keywordLists.size(); ++list)
            if (!m_keywordLists[list].empty())
               m_lexer->SetKeywords(static_cast<int>(list), m_keywordLists[list].c_str());
      return OnColourise(0, 0);
   }

   LRESULT EditorWindow::OnSetKeywords(WPARAM list, LPARAM words)
   {
      if (words == 0)
         return 0;
      const char* text = reinterpret_cast<const char*>(words);
      // List numbers beyond the stored lists still reach the current lexer, but they are not kept,
      // so a later lexer change loses them.
      if (list < m_keywordLists.size())
         m_keywordLists[list] = text;
      if (m_lexer == nullptr)
         return 0;
      m_lexer->SetKeywords(static_cast<int>(list), text);
      return OnColourise(0, 0);
   }

   LRESULT EditorWindow::OnColourise(WPARAM, LPARAM)
   {
      // The text is styled first, then the whole window is invalidated.
      Colourise();
      return Repaint();
   }
}
