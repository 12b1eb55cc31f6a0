#pragma once
// The arithmetic of the document tabs, kept free of window code: where a
// tab's close button sits, and which tab Ctrl+Tab and Ctrl+Shift+Tab go to.

#include "PixelRect.hpp"

namespace Toolkit
{
   // room the tab control pads each side of a tab's text with: the right
   // padding holds the close button
   const int c_tabSidePadding = 18;

   // the close button of a tab: a square at the tab's right end, inside the
   // padding, centred on the tab's height; empty when the tab is too small
   PixelRect GetTabCloseBox(const PixelRect& tab);

   // the tab after current (before it with backwards), wrapping at the ends;
   // with no tab selected (-1) the first or the last; -1 when there are none
   int GetNextTab(int current, int count, bool backwards);
}
