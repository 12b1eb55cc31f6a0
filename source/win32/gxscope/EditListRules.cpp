/*
 * Holds the edit list's rules that need no window: the cell editor's rectangle, and what the
 * parent's end-of-edit answer means.
 */
#include "EditListRules.hpp"

ListRect GetEditListEditorRect(const ListRect& labelRect, const std::vector<int>& columnWidths, int column)
{
   ListRect rect = labelRect;
   // Column 0 keeps the label's left and right edges; only the bottom is moved up.
   if (column != 0)
   {
      int left = ColumnLeft(columnWidths, column);
      int width = column >= 0 && column < static_cast<int>(columnWidths.size()) ? columnWidths[column] : 0;
      rect.left = left + 3;
      rect.right = left + width;
   }
   rect.bottom -= 1;
   return rect;
}

EditListCommitAnswer GetEditListCommitAnswer(long long answer)
{
   if (answer == 0)
      return commitRefused;
   // For example, 1 gives commitAcceptedWrite, while 2 or -1 give commitAccepted.
   return answer == 1 ? commitAcceptedWrite : commitAccepted;
}
