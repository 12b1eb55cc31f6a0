#pragma once
// What the command strip shows (the frame's tabs with their groups, the
// application menu, the quick access entries and the help command) and where
// its parts lie. Plain data and geometry: no window is involved.

#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace Toolkit
{
   struct StripGroup
   {
      UINT titleId; // string resource
      std::vector<UINT> commands;
   };

   struct StripTab
   {
      UINT titleId;
      std::vector<StripGroup> groups;
   };

   // an entry of the application menu; with sub-commands it is a split
   // entry whose first sub-command is its own action
   struct StripMenuEntry
   {
      UINT command;
      std::vector<UINT> subCommands;
   };

   struct StripContent
   {
      std::vector<StripTab> tabs;
      std::vector<StripMenuEntry> appMenu;
      std::vector<UINT> quickAccess;
      UINT helpCommand = 0;
   };

   // geometry of the strip
   const int c_stripTabRowHeight = 24;
   const int c_stripPanelHeight = 88;
   const int c_stripHeight = c_stripTabRowHeight + c_stripPanelHeight;
   const int c_stripImageSize = 32;
   const int c_stripSmallImageSize = 16;
   const int c_stripButtonHeight = 64;
   const int c_stripMinButtonWidth = 40;
   const int c_stripSmallButtonSize = 22;
   const int c_stripMediumButtonHeight = 21;
   const int c_stripGroupTitleHeight = 18;

   enum StripPartKind
   {
      partAppMenu,
      partQuickAccess,
      partTab,
      partHelp,
      partButton,
      partGroup,
   };

   enum StripButtonStyle
   {
      buttonLarge,
      buttonMedium,
      buttonSmall,
   };

   struct StripPart
   {
      StripPartKind kind;
      // the command of buttons, quick access entries and help; the index of tabs and groups
      UINT value;
      RECT rect;
      // how a button shows: large image over its label, small image beside
      // its label (three to a column), or the small image only
      StripButtonStyle style = buttonLarge;
   };

   // lays out the strip for a width: the top row (application menu, quick
   // access entries, tabs, help) and the groups of the selected tab.
   // labelWidth measures a label in pixels on one line, or with compact on
   // two lines. When the groups do not fit the width the labels go on two
   // lines, then small images with labels beside them three to a column, then
   // small images alone.
   std::vector<StripPart> LayoutStrip(const StripContent& content, std::size_t selectedTab, int width,
      const std::function<int(UINT command, bool compact)>& labelWidth,
      const std::function<int(UINT titleId)>& titleWidth);

   // the part under a point; null when none
   const StripPart* HitTestStrip(const std::vector<StripPart>& parts, POINT point);

   // a tool tip resource "description\nshort name" split in two
   void SplitToolTip(const std::wstring& text, std::wstring& description, std::wstring& shortName);
}
