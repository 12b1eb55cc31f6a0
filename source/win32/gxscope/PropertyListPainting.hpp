#pragma once
// How the property list paints one cell, as a list of fills and texts the
// control's custom draw carries out in order. Kept free of window code so
// that the geometry can be checked pixel by pixel.

#include "ListGeometry.hpp"

#include <string>
#include <vector>

namespace PropertyList
{
   const ListColour c_gridColour = MakeListColour(224, 224, 224);
   const ListColour c_focusColour = MakeListColour(0, 0, 128);
   const ListColour c_greyText = MakeListColour(128, 128, 128);
   const ListColour c_white = MakeListColour(255, 255, 255);
   const ListColour c_black = MakeListColour(0, 0, 0);
   const int c_marginWidth = 14;
   const int c_rowHeight = 16;
   // the group name starts right of the expander box
   const int c_groupTextIndent = 17;

   struct PaintOp
   {
      enum Kind
      {
         kindFill,
         kindText,
      };

      Kind kind;
      ListRect rect;
      ListColour colour;
      // text only: drawn single-line, bottom-aligned, ellipsis at the end
      std::wstring text;
      bool bold = false;
   };

   struct CellPaintInput
   {
      // the row's full rectangle
      ListRect row;
      // current width of the name column
      int nameWidth;
      int column;
      bool isGroup;
      bool focused;
      bool readOnly;
      bool expanded;
      // the item's or group's name, or the value for the value column
      std::wstring text;
   };

   std::vector<PaintOp> PaintCell(const CellPaintInput& input);

   // the 9 x 9 expander box of a group row
   ListRect GetExpanderBox(const ListRect& row);
}
