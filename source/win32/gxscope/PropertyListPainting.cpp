/*
 * Turns one cell of the property list into an ordered list of fill and text operations and draws
 * nothing itself. PaintCell picks the group, item name or item value painter by row kind and
 * column, and each painter appends to the same vector, so later operations cover earlier ones.
 * Rectangles leave out their right and bottom edges, so a fill from x to x + 1 is a line one pixel
 * wide.
 */
#include "PropertyListPainting.hpp"

namespace PropertyList
{
   namespace
   {
      // a line one pixel wide or high is a fill of that size
      PaintOp Fill(int left, int top, int right, int bottom, ListColour colour)
      {
         return PaintOp{ PaintOp::kindFill, ListRect{ left, top, right, bottom }, colour, std::wstring(), false };
      }

      PaintOp Text(const ListRect& box, ListColour colour, const std::wstring& text, bool bold)
      {
         return PaintOp{ PaintOp::kindText, box, colour, text, bold };
      }

      // For a row starting at x 0 with a name width of 100, lineX is 98. The margin fills columns
      // 0 to 13, the vertical grid line is column 98, and the name's text box runs from 16 to 98,
      // ending two pixels above the bottom grid line.
      void PaintItemName(const CellPaintInput& input, std::vector<PaintOp>& ops)
      {
         const ListRect& r = input.row;
         const int lineX = input.nameWidth - 2;
         const int lineY = r.bottom - 1;
         ops.push_back(Fill(r.left, r.top, r.left + c_marginWidth, r.bottom, c_gridColour));
         ops.push_back(Fill(r.left, lineY, lineX + 1, r.bottom, c_gridColour));
         ops.push_back(Fill(lineX, r.top, lineX + 1, r.bottom, c_gridColour));
         ops.push_back(Fill(r.left + c_marginWidth, r.top, lineX, lineY, input.focused ? c_focusColour : c_white));
         // the cell's last pixel column, right of the line, so that the
         // list's background shows only below the last row
         ops.push_back(Fill(lineX + 1, r.top, input.nameWidth, r.bottom, c_white));

         // Read-only takes precedence over focus, so a focused read-only item shows grey text on
         // the focus colour.
         ListColour textColour = input.readOnly ? c_greyText : (input.focused ? c_white : c_black);
         ListRect box{ r.left + c_marginWidth + 2, r.top, lineX, lineY - 2 };
         ops.push_back(Text(box, textColour, input.text, false));
      }

      // The value cell starts at the name width, right after the name cell's white last column,
      // and has its own grid line in the row's last pixel column.
      void PaintItemValue(const CellPaintInput& input, std::vector<PaintOp>& ops)
      {
         const ListRect& r = input.row;
         const int left = input.nameWidth;
         const int lineY = r.bottom - 1;
         ops.push_back(Fill(left, lineY, r.right, r.bottom, c_gridColour));
         ops.push_back(Fill(r.right - 1, r.top, r.right, r.bottom, c_gridColour));
         ops.push_back(Fill(left, r.top, r.right - 1, lineY, c_white));
         ops.push_back(Text(ListRect{ left + 3, r.top, r.right - 1, lineY - 2 }, c_black, input.text, false));
      }

      void PaintGroup(const CellPaintInput& input, std::vector<PaintOp>& ops)
      {
         const ListRect& r = input.row;
         // The grid-coloured fill covers the row's full width, both columns, before the bold grey
         // name and the expander box are laid over it.
         ops.push_back(Fill(r.left, r.top, r.right, r.bottom, c_gridColour));
         ops.push_back(Text(ListRect{ r.left + c_groupTextIndent, r.top, r.right, r.bottom - 2 }, c_greyText,
            input.text, true));

         const ListRect box = GetExpanderBox(r);
         ops.push_back(Fill(box.left, box.top, box.right, box.bottom, c_black));
         ops.push_back(Fill(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, c_white));
         // the minus over pixels 2 to 6 of row 4; the plus adds column 4
         ops.push_back(Fill(box.left + 2, box.top + 4, box.left + 7, box.top + 5, c_black));
         if (!input.expanded)
            ops.push_back(Fill(box.left + 4, box.top + 2, box.left + 5, box.top + 7, c_black));
      }
   }

   // With right and bottom exclusive, the box is nine pixels each way and starts 3 pixels in from
   // the row's top left corner; in a row of c_rowHeight 16 it ends 4 pixels above the bottom.
   ListRect GetExpanderBox(const ListRect& row)
   {
      return ListRect{ row.left + 3, row.top + 3, row.left + 12, row.top + 12 };
   }

   std::vector<PaintOp> PaintCell(const CellPaintInput& input)
   {
      std::vector<PaintOp> ops;
      // Column 1 of a group row, and any column past 1, gives an empty list, so nothing is painted
      // for them.
      if (input.isGroup)
      {
         // the group row's value column was filled with its name column
         if (input.column == 0)
            PaintGroup(input, ops);
      }
      else if (input.column == 0)
         PaintItemName(input, ops);
      else if (input.column == 1)
         PaintItemValue(input, ops);
      return ops;
   }
}
