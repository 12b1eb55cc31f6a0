/*
 * Computes the strip's geometry as a flat list of parts with no window involved: the top row
 * first, then for the selected tab each group's buttons followed by the group's own frame part.
 * LayoutStrip tries denser button styles in turn until the groups fit the width, keeping the top
 * row between attempts. HitTestStrip and SplitToolTip serve the window that uses the list.
 */
#include "CommandStripLayout.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      const int c_rowButtonSize = 22;
      const int c_tabPadding = 12;
      const int c_buttonPadding = 6;
      const int c_groupPadding = 4;
      const int c_margin = 2;

      // the groups of a tab side by side; each as wide as its buttons or its title
      int LayoutGroups(std::vector<StripPart>& parts, const std::vector<StripGroup>& groups,
         const std::function<int(UINT command)>& labelWidth, const std::function<int(UINT titleId)>& titleWidth,
         StripButtonStyle style)
      {
         // Groups start at the left margin, just under the tab row. The returned x is the right
         // edge of the last group plus a margin, which LayoutStrip compares with the width.
         int x = c_margin;
         const int top = c_stripTabRowHeight + 2;
         for (std::size_t group = 0; group < groups.size(); ++group)
         {
            int left = x;
            int buttonX = x + c_groupPadding;
            int row = 0;
            int columnWidth = 0;
            for (UINT command : groups[group].commands)
            {
               if (style == buttonLarge)
               {
                  // A large button is its label plus padding, at least c_stripMinButtonWidth: a 50
                  // pixel label gives 56, a 20 pixel one gives 40.
                  int buttonWidth = std::max(c_stripMinButtonWidth, labelWidth(command) + c_buttonPadding);
                  parts.push_back({ partButton, command, { buttonX, top, buttonX + buttonWidth, top + c_stripButtonHeight } });
                  buttonX += buttonWidth + 2;
                  continue;
               }
               // three to a column
               int buttonWidth = style == buttonSmall ? c_stripSmallButtonSize
                                                      : c_stripSmallImageSize + labelWidth(command) + 3 * c_buttonPadding / 2;
               // A medium button is as wide as the small image, the label and 9 pixels of padding,
               // so a 60 pixel label gives 85. Three rows of 21 or 22 pixels from top 26 end at or
               // above 92, where the group title starts.
               int height = style == buttonSmall ? c_stripSmallButtonSize : c_stripMediumButtonHeight;
               int buttonTop = top + row * height;
               parts.push_back({ partButton, command, { buttonX, buttonTop, buttonX + buttonWidth, buttonTop + height }, style });
               columnWidth = std::max(columnWidth, buttonWidth);
               // After the third row, the next column starts past the widest button of this
               // column; a partly filled last column is closed after the loop.
               if (++row == 3)
               {
                  buttonX += columnWidth + 2;
                  row = 0;
                  columnWidth = 0;
               }
            }
            buttonX += columnWidth > 0 ? columnWidth + 2 : 0;
            // The group is at least as wide as its title plus padding. Two large buttons of 56 and
            // 40 starting from x 2 end at 106, so right is max(110, 10 + title width).
            int right = std::max(buttonX + c_groupPadding, left + titleWidth(groups[group].titleId) + 2 * c_groupPadding);
            // Pushed after its buttons, with the group's index as value; its bottom stops 2 pixels
            // above the strip's bottom edge.
            parts.push_back({ partGroup, static_cast<UINT>(group), { left, top, right, c_stripHeight - 2 } });
            x = right + c_margin;
         }
         return x;
      }
   }

   std::vector<StripPart> LayoutStrip(const StripContent& content, std::size_t selectedTab, int width,
      const std::function<int(UINT command, bool compact)>& labelWidth,
      const std::function<int(UINT titleId)>& titleWidth)
   {
      std::vector<StripPart> parts;
      int x = c_margin;
      // Centres the 22 pixel buttons in the 24 pixel tab row, so rowTop is 1.
      const int rowTop = (c_stripTabRowHeight - c_rowButtonSize) / 2;

      if (!content.appMenu.empty())
      {
         parts.push_back({ partAppMenu, 0, { x, rowTop, x + 40, rowTop + c_rowButtonSize } });
         x += 40 + c_margin;
      }
      for (UINT command : content.quickAccess)
      {
         parts.push_back({ partQuickAccess, command, { x, rowTop, x + c_rowButtonSize, rowTop + c_rowButtonSize } });
         x += c_rowButtonSize + c_margin;
      }
      x += 2 * c_margin;
      for (std::size_t tab = 0; tab < content.tabs.size(); ++tab)
      {
         int tabWidth = titleWidth(content.tabs[tab].titleId) + 2 * c_tabPadding;
         parts.push_back({ partTab, static_cast<UINT>(tab), { x, 0, x + tabWidth, c_stripTabRowHeight } });
         x += tabWidth;
      }
      if (content.helpCommand != 0)
      {
         // Help sits at the right edge but never left of the end of the last tab, so with wide
         // tabs it can lie past the width.
         int left = std::max(x, width - c_margin - c_rowButtonSize);
         parts.push_back(
            { partHelp, content.helpCommand, { left, rowTop, left + c_rowButtonSize, rowTop + c_rowButtonSize } });
      }

      if (selectedTab >= content.tabs.size())
         return parts;

      // labels on one line when that fits the width, else on two
      const std::vector<StripGroup>& groups = content.tabs[selectedTab].groups;
      // Each retry truncates the list back to the top row, dropping the previous attempt's group
      // parts.
      std::size_t topRow = parts.size();
      auto oneLine = [&](UINT command) { return labelWidth(command, false); };
      auto twoLines = [&](UINT command) { return labelWidth(command, true); };
      int right = LayoutGroups(parts, groups, oneLine, titleWidth, buttonLarge);
      if (right > width)
      {
         parts.resize(topRow);
         right = LayoutGroups(parts, groups, twoLines, titleWidth, buttonLarge);
      }
      if (right > width)
      {
         parts.resize(topRow);
         right = LayoutGroups(parts, groups, oneLine, titleWidth, buttonMedium);
      }
      // The small style is the last resort and is kept even if it still overflows.
      if (right > width)
      {
         parts.resize(topRow);
         LayoutGroups(parts, groups, oneLine, titleWidth, buttonSmall);
      }
      return parts;
   }

   const StripPart* HitTestStrip(const std::vector<StripPart>& parts, POINT point)
   {
      // Returns the first part that contains the point, in layout order.
      for (const StripPart& part : parts)
      {
         // groups are frames around their buttons, not targets
         if (part.kind != partGroup && ::PtInRect(&part.rect, point))
            return &part;
      }
      return nullptr;
   }

   void SplitToolTip(const std::wstring& text, std::wstring& description, std::wstring& shortName)
   {
      std::size_t lineBreak = text.find(L'\n');
      description = text.substr(0, lineBreak);
      // Without a line break the whole text is the description and the short name is empty.
      shortName = lineBreak == std::wstring::npos ? std::wstring() : text.substr(lineBreak + 1);
   }
}
