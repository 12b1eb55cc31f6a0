// The editor window's painting: text runs in their styles, the selection,
// the highlighted braces, background markers and the edge line, then the
// margins with line numbers and markers. Drawn off screen, copied at once.

#include "EditorWindow.hpp"

#include "toolkit/Gdi.hpp"

#include <algorithm>
#include <string>

namespace Editor
{
   namespace
   {
      // Fixed colours that no message changes: the selection fill, the fill behind highlighted
      // braces, the margin background and the line-number text.
      const COLORREF c_selectionBack = RGB(192, 208, 240);
      const COLORREF c_braceBack = RGB(180, 230, 180);
      const COLORREF c_marginBack = RGB(232, 232, 232);
      const COLORREF c_lineNumberFore = RGB(96, 96, 96);
   }

   // Draws one margin marker centred in area, in a square as wide as the shorter side of area less
   // 2 pixels. The marker's back colour is the fill brush and its fore colour is the outline pen,
   // both selected into dc while it draws.
   void EditorWindow::PaintMarker(HDC dc, const Marker& marker, const RECT& area)
   {
      // For an area 20 wide and 16 high: size is 14 and half is 7, so a circle spans cx-7 to cx+7.
      // The max keeps half at 2 or more for tiny areas.
      const int size = std::min(area.right - area.left, area.bottom - area.top) - 2;
      const int cx = (area.left + area.right) / 2;
      const int cy = (area.top + area.bottom) / 2;
      const int half = std::max(2, size / 2);
      const Toolkit::GdiObject<HBRUSH> brush(::CreateSolidBrush(marker.back));
      const Toolkit::GdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, marker.fore));
      const Toolkit::SelectedObject selectedBrush(dc, brush.Get());
      const Toolkit::SelectedObject selectedPen(dc, pen.Get());
      switch (marker.symbol)
      {
      case EDITOR_MARK_CIRCLE:
         ::Ellipse(dc, cx - half, cy - half, cx + half, cy + half);
         return;
      case EDITOR_MARK_ROUNDRECT:
         ::RoundRect(dc, cx - half, cy - half / 2 - 1, cx + half, cy + half / 2 + 1, 4, 4);
         return;
      case EDITOR_MARK_SMALLRECT:
         ::Rectangle(dc, cx - half / 2, cy - half / 2, cx + half / 2, cy + half / 2);
         return;
      case EDITOR_MARK_ARROW:
      case EDITOR_MARK_SHORTARROW:
      {
         // Both arrows point right to cx+half. ARROW starts at cx-half and SHORTARROW at
         // cx-half/2, so the short one is half as long.
         const int left = marker.symbol == EDITOR_MARK_ARROW ? cx - half : cx - half / 2;
         const POINT points[] = { { left, cy - half }, { cx + half, cy }, { left, cy + half } };
         ::Polygon(dc, points, 3);
         return;
      }
      // EMPTY, BACKGROUND and any other symbol number draw nothing here; background markers are
      // painted by PaintLine instead.
      default:
         return;
      }
   }

   // Paints one text line in layers: background markers, then the selection and brace fills, then
   // the text. The text draws over the fills without erasing them because Paint sets the
   // transparent background mode.
   void EditorWindow::PaintLine(HDC dc, std::size_t line, int y, int width, HBRUSH selection, HBRUSH brace)
   {
      const std::string& text = m_document.GetText();
      const std::size_t selStart = m_selection.Start();
      const std::size_t selEnd = m_selection.End();
      const int left = TextLeft();
      RECT lineRect = { left, y, width, y + m_lineHeight };

      // Each set bit whose marker has the background symbol fills the line from the text's left
      // edge to the client width. With several, the highest number is painted last and shows.
      const std::uint32_t markers = m_document.GetMarkers(line);
      for (int number = 0; number < 32; ++number)
         if ((markers & (1u << number)) != 0 && m_marker[number].symbol == EDITOR_MARK_BACKGROUND)
         {
            ::SetDCBrushColor(dc, m_marker[number].back);
            ::FillRect(dc, &lineRect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
         }

      std::vector<std::size_t> positions;
      std::vector<int> xs;
      // LayoutLine fills positions with byte positions and xs with their x offsets from the text's
      // left edge. The last entry is read as the line's end, and every earlier one as the start of
      // a character.
      LayoutLine(dc, line, positions, xs);
      const std::size_t lineEnd = positions.back();
      // selection and braces: the characters, and the line break when selected
      for (std::size_t i = 0; i < positions.size(); ++i)
      {
         const std::size_t pos = positions[i];
         const bool last = i + 1 == positions.size();
         // The end entry stands for the line break. It counts as selected when the selection
         // reaches past the line's end. With lineEnd 10, a selection 4..11 marks the break and
         // 4..10 does not; the break is drawn one space wide.
         const bool selected = last ? (selStart <= lineEnd && selEnd > lineEnd) : (pos >= selStart && pos < selEnd);
         // The positions are compared as signed values, so m_brace or m_braceMatch at -1 never
         // matches a character.
         const bool braced = !last && (static_cast<long long>(pos) == m_brace || static_cast<long long>(pos) == m_braceMatch);
         if (!selected && !braced)
            continue;
         // The offsets in xs are shifted left by m_xOffset, the horizontal scroll.
         RECT r = { left + xs[i] - m_xOffset, y, left + (last ? xs[i] + m_spaceWidth : xs[i + 1]) - m_xOffset,
            y + m_lineHeight };
         ::FillRect(dc, &r, selected ? selection : brace);
      }

      // runs of one style, drawn as wide text
      std::size_t i = 0;
      // The bound i + 1 stops before the end entry, so only characters start runs.
      while (i + 1 < positions.size())
      {
         const std::size_t runStart = positions[i];
         const int style = runStart < m_styles.size() ? m_styles[runStart] : 0;
         // Tabs are never drawn as text; the gap their layout width leaves stays empty, apart from
         // any fill already painted.
         if (text[runStart] == '\t')
         {
            ++i;
            continue;
         }
         // A run grows while the next character is not a tab and has the same style, and bytes
         // past m_styles count as style 0. Styles 5,5,5,0 give a run of three bytes, then a new
         // run.
         std::size_t j = i + 1;
         while (j + 1 < positions.size() && text[positions[j]] != '\t' &&
                (positions[j] < m_styles.size() ? m_styles[positions[j]] : 0) == style)
            ++j;
         const std::wstring run = ToWide(text.substr(runStart, positions[j] - runStart));
         // A style number outside the style table is drawn with style 0's colour.
         const Style& s = m_style[style < EDITOR_STYLE_COUNT ? style : 0];
         const Toolkit::SelectedObject font(dc, FontOfStyle(style));
         ::SetTextColor(dc, s.fore);
         ::TextOutW(dc, left + xs[i] - m_xOffset, y, run.c_str(), static_cast<int>(run.size()));
         i = j;
      }
   }

   // The margin runs from x 0: first the line-number column, LineNumberWidth() wide, then the
   // marker column, m_marginWidth wide. Nothing is painted when both are zero.
   void EditorWindow::PaintMargins(HDC dc, int height)
   {
      const int numbers = LineNumberWidth();
      if (numbers + m_marginWidth <= 0)
         return;
      RECT margin = { 0, 0, numbers + m_marginWidth, height };
      const Toolkit::GdiObject<HBRUSH> background(::CreateSolidBrush(c_marginBack));
      ::FillRect(dc, &margin, background.Get());
      const Toolkit::SelectedObject font(dc, FontOfStyle(EDITOR_STYLE_DEFAULT));
      ::SetTextColor(dc, c_lineNumberFore);
      // There is one row per line from m_firstLine, and the loop stops at the first row whose top
      // is below the window.
      for (std::size_t line = m_firstLine; line < m_document.GetLineCount(); ++line)
      {
         const int y = static_cast<int>(line - m_firstLine) * m_lineHeight;
         if (y >= height)
            break;
         if (numbers > 0)
         {
            // right-aligned, half a digit from the marker margin
            const std::wstring number = std::to_wstring(line + 1);
            // The right edge sits half a digit before the marker column. With numbers 40 and
            // m_digitWidth 8, the digits end at x 36.
            RECT area = { 0, y, numbers - m_digitWidth / 2, y + m_lineHeight };
            ::DrawTextW(dc, number.c_str(), static_cast<int>(number.size()), &area, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
         }
         // Every non-background marker on the line is drawn into the same square, so overlapping
         // markers show the highest number on top.
         const std::uint32_t markers = m_document.GetMarkers(line);
         for (int number = 0; number < 32; ++number)
            if ((markers & (1u << number)) != 0 && m_marker[number].symbol != EDITOR_MARK_BACKGROUND)
            {
               const int right = numbers + m_marginWidth;
               // The square is one line height wide and ends 2 pixels inside the margin's right
               // edge.
               RECT area = { right - m_lineHeight - 2, y, right - 2, y + m_lineHeight };
               PaintMarker(dc, m_marker[number], area);
            }
      }
   }

   // UpdateFonts comes first, so the line height, space width and fonts used below are current.
   void EditorWindow::Paint(HDC target, const RECT& update)
   {
      UpdateFonts();
      RECT client;
      ::GetClientRect(m_hwnd, &client);
      // The width and height are kept at 1 or more, so the off-screen bitmap always has a size.
      const int width = std::max(1, static_cast<int>(client.right));
      const int height = std::max(1, static_cast<int>(client.bottom));

      // drawn off screen and copied at once: no flicker while typing
      const Toolkit::MemoryDC memory(target);
      HDC dc = memory.Get();
      {
         const Toolkit::GdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(target, width, height));
         const Toolkit::SelectedObject selectedBitmap(dc, bitmap.Get());
         ::SetBkMode(dc, TRANSPARENT);
         {
            // Style 32's background covers the whole client area, including where the margins go,
            // before anything else is drawn.
            const Toolkit::GdiObject<HBRUSH> background(::CreateSolidBrush(m_style[EDITOR_STYLE_DEFAULT].back));
            ::FillRect(dc, &client, background.Get());
         }

         // text area, clipped right of the margins
         {
            // The clip region keeps text scrolled left by m_xOffset from spilling over the
            // margins. It is removed again before the margins are painted.
            const Toolkit::GdiObject<HRGN> textRegion(::CreateRectRgn(TextLeft(), 0, width, height));
            ::SelectClipRgn(dc, textRegion.Get());
            const Toolkit::GdiObject<HBRUSH> selection(::CreateSolidBrush(c_selectionBack));
            const Toolkit::GdiObject<HBRUSH> brace(::CreateSolidBrush(c_braceBack));
            for (std::size_t line = m_firstLine; line < m_document.GetLineCount(); ++line)
            {
               const int y = static_cast<int>(line - m_firstLine) * m_lineHeight;
               if (y >= height)
                  break;
               PaintLine(dc, line, y, width, selection.Get(), brace.Get());
            }

            // The edge line is drawn only in mode 1 with a positive column, at column times the
            // space width. Column 80 with a space of 8 puts it 640 pixels right of the text start,
            // less the scroll.
            if (m_edgeMode == 1 && m_edgeColumn > 0)
            {
               const int x = TextLeft() + m_edgeColumn * m_spaceWidth - m_xOffset;
               const Toolkit::GdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, m_edgeColour));
               const Toolkit::SelectedObject selectedPen(dc, pen.Get());
               ::MoveToEx(dc, x, 0, nullptr);
               ::LineTo(dc, x, height);
            }
            ::SelectClipRgn(dc, nullptr);
         }

         // The margins are drawn after the text, over the unclipped area. The whole window is
         // drawn off screen, but only the update rectangle is copied to the target.
         PaintMargins(dc, height);

         ::BitBlt(target, update.left, update.top, update.right - update.left, update.bottom - update.top, dc,
            update.left, update.top, SRCCOPY);
      }
   }
}
