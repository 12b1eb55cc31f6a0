#pragma once
// The edit list's rules that need no window: where the cell editor goes and
// what the parent's answer to the end of an edit means.

#include "ListGeometry.hpp"

#include <vector>

// the editor over a cell, from the row's label rectangle: column 0 keeps the
// label's left edge, other columns start 3 pixels into the cell; the bottom
// is one pixel up so that the grid line stays visible
ListRect GetEditListEditorRect(const ListRect& labelRect, const std::vector<int>& columnWidths, int column);

enum EditListCommitAnswer
{
   commitRefused,
   // accepted, and the text goes into the list's cell
   commitAcceptedWrite,
   // accepted, the cell is left alone
   commitAccepted,
};

// 0 refuses, 1 accepts and writes, any other value accepts
EditListCommitAnswer GetEditListCommitAnswer(long long answer);

// texts read into and out of the cell editor are cut to this length
const unsigned int c_editListMaxText = 255;
