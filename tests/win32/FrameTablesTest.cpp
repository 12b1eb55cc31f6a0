// What the frame and its first views compute without a window: the hotspot
// table, block captions, string rows, the commands off the strip and the
// geometry of the command strip and dialog resizing.
#include "FrameCommands.hpp"
#include "GameStringsText.hpp"
#include "HotspotTable.hpp"
#include "Resource.hpp"

#include "toolkit/CommandStripLayout.hpp"
#include "toolkit/DialogResize.hpp"
#include "toolkit/Window.hpp"

#include <gtest/gtest.h>


namespace
{
   // The table holds 38 rows, and index 38 is an end marker with a null name, not a hotspot. The
   // name counts levels from one while the location counts from zero: row 0 is "Level 1" in its
   // name and "Level 0" in its location.
   TEST(HotspotTableTest, RowsAsTabled)
   {
      ASSERT_EQ(GetHotspotCount(), 38u);
      EXPECT_EQ(g_hotspots[38].name, nullptr);

      // Rows 24 and 28 both name "Level stairs" but lie on levels 4 and 5, so a hotspot is known
      // by its row index, not by its name.
      const struct
      {
         unsigned int row;
         const wchar_t* name;
         const wchar_t* location;
      } rows[] = {
         { 0, L"Level 1: Entrance of the Abyss", L"Level 0, Pos 32.0/2.0" },
         { 8, L"Level 1: 's Grave (near 22)", L"Level 0, Pos 49.5/41.5" },
         { 10, L"Level 2: Brawnclan (3)", L"Level 1, Pos 13.5/28.5" },
         { 24, L"Level 5: Level stairs", L"Level 4, Pos 34.5/47.5" },
         { 28, L"Level 6: Level stairs", L"Level 5, Pos 57.5/31.5" },
         { 33, L"Level 8: Monster pit?", L"Level 7, Pos 23.0/49.5" },
         { 37, L"Ethereal Void: Red Pathway End", L"Level 8, Pos 7.5/51.5" },
      };
      for (const auto& row : rows)
      {
         EXPECT_STREQ(g_hotspots[row.row].name, row.name) << row.row;
         // FormatHotspotLocation writes the level, then x and y with one decimal each: 32 becomes
         // "32.0" and 49.5 stays "49.5".
         EXPECT_EQ(FormatHotspotLocation(g_hotspots[row.row]), row.location) << row.row;
      }

      // levels never go down along the list and stay within the nine levels
      for (unsigned int row = 1; row < GetHotspotCount(); ++row)
      {
         // Comparing each row with the one before proves the whole list is sorted by level, and
         // the bound of 8 keeps every row within levels 0 to 8.
         EXPECT_GE(g_hotspots[row].level, g_hotspots[row - 1].level) << row;
         EXPECT_LE(g_hotspots[row].level, 8u) << row;
      }
   }

   // A caption is the block's kind, then "Block", the number as at least four lowercase hex
   // digits, and the decimal in parentheses: 24 gives 0018 and 3600 gives 0e10. The boundary cases
   // mark the ranges. 3072 to 3583 are cutscenes, 3584 to 3839 are conversations with a partner,
   // and 3840 to 4095 are generic conversations. 0, 25, 3000, 3071 and 4096 all fall back to
   // Unknown.
   TEST(GameStringsTextTest, BlockCaptions)
   {
      const struct
      {
         unsigned int block;
         const wchar_t* partner;
         const wchar_t* caption;
      } cases[] = {
         { 1, L"", L"Basic Game Strings, Block 0001 (1)" },
         { 2, L"", L"Character creation strings, mantras, Block 0002 (2)" },
         { 3, L"", L"Wall text/scroll/book/book title strings, Block 0003 (3)" },
         { 4, L"", L"Object descriptions, Block 0004 (4)" },
         { 5, L"", L"Object \"look\" descriptions, object quality states, Block 0005 (5)" },
         { 6, L"", L"Spell names, Block 0006 (6)" },
         { 7, L"", L"Conversation partner names, Block 0007 (7)" },
         { 8, L"", L"Text on walls, signs, Block 0008 (8)" },
         { 9, L"", L"Text trap messages, Block 0009 (9)" },
         { 10, L"", L"Wall/floor description text, Block 000a (10)" },
         { 24, L"", L"Debugging strings, Block 0018 (24)" },
         { 25, L"", L"Unknown Block 0019 (25)" },
         { 0, L"", L"Unknown Block 0000 (0)" },
         { 3000, L"", L"Unknown Block 0bb8 (3000)" },
         { 3071, L"", L"Unknown Block 0bff (3071)" },
         { 3072, L"", L"Cutscenes Block 0c00 (3072)" },
         { 3583, L"", L"Cutscenes Block 0dff (3583)" },
         { 3584, L"Nobody", L"Conversation [Nobody] Block 0e00 (3584)" },
         { 3600, L"Bragit", L"Conversation [Bragit] Block 0e10 (3600)" },
         { 3839, L"", L"Conversation [] Block 0eff (3839)" },
         { 3840, L"", L"Conversation (generic) Block 0f00 (3840)" },
         { 4095, L"", L"Conversation (generic) Block 0fff (4095)" },
         { 4096, L"", L"Unknown Block 1000 (4096)" },
      };
      // An empty partner is put in as it is: 3839 still gives "Conversation []", not the generic
      // caption.
      for (const auto& c : cases)
         EXPECT_EQ(FormatBlockCaption(c.block, c.partner), c.caption) << c.block;
   }

   // For blocks 3584 to 3839 the partner is the block number less 3568, an index into block 7. So
   // 3584 gives 16, 3600 gives 32 and 3839 gives 271. Blocks 3583 and 3840 lie outside the range,
   // and the call returns false for them.
   TEST(GameStringsTextTest, PartnerNameComesFromBlockSevenAtIdLess3568)
   {
      const struct
      {
         unsigned int block;
         bool conversation;
         unsigned int partner;
      } cases[] = {
         { 3583, false, 0 }, { 3584, true, 16 }, { 3600, true, 32 }, { 3839, true, 271 }, { 3840, false, 0 },
      };
      for (const auto& c : cases)
      {
         unsigned int partner = 0;
         EXPECT_EQ(GetConversationPartnerIndex(c.block, partner), c.conversation) << c.block;
         // The partner index is only checked when the call reports a conversation.
         if (c.conversation)
         {
            EXPECT_EQ(partner, c.partner) << c.block;
         }
      }
   }

   // A number gets at least four hex digits and more when it needs them: 65535 is "ffff", and
   // 70000 takes five, "11170", so nothing is cut off.
   TEST(GameStringsTextTest, RowsShowNumbersAndLineFeeds)
   {
      EXPECT_EQ(FormatStringNumber(0), L"0000 (0)");
      EXPECT_EQ(FormatStringNumber(26), L"001a (26)");
      EXPECT_EQ(FormatStringNumber(65535), L"ffff (65535)");
      EXPECT_EQ(FormatStringNumber(70000), L"11170 (70000)");

      // Only line feeds become the two characters backslash and n. Tabs and carriage returns pass
      // through unchanged, and an empty text stays empty.
      const struct
      {
         const wchar_t* text;
         const wchar_t* shown;
      } cases[] = {
         { L"", L"" },
         { L"plain", L"plain" },
         { L"one\ntwo\nthree", L"one\\ntwo\\nthree" },
         { L"\n\n", L"\\n\\n" },
         { L"tab\tstays\r", L"tab\tstays\r" },
      };
      for (const auto& c : cases)
         EXPECT_EQ(EscapeLineFeeds(c.text), c.shown);
   }

   TEST(FrameCommandsTest, CommandsOffTheStripAndTheFrameTitle)
   {
      // commands without a strip entry
      EXPECT_EQ(FindFrameCommand(57600), nullptr);
      EXPECT_EQ(FindFrameCommand(57649), nullptr);
      // The frame's title string loads from the frame's resource id.
      EXPECT_EQ(Toolkit::LoadString(IDR_MAINFRAME), L"Grottix Debugger");
   }

   // LayoutStrip gets fixed widths here: 50 per button, 30 when compact, and 50 per title. So the
   // counts and sizes below follow from the layout rules alone. Each part other than a group must
   // lie within the strip height, overlap no earlier part, and be the part HitTestStrip finds at
   // its centre.
   TEST(CommandStripLayoutTest, PartsDoNotOverlapAndHitTestFindsThem)
   {
      Toolkit::StripContent content = BuildFrameStripContent();
      auto width = [](UINT, bool compact) { return compact ? 30 : 50; };
      auto titleWidth = [](UINT) { return 50; };
      for (std::size_t tab = 0; tab < content.tabs.size(); ++tab)
      {
         std::vector<Toolkit::StripPart> parts = Toolkit::LayoutStrip(content, tab, 1600, width, titleWidth);
         std::vector<Toolkit::StripPart> targets;
         std::size_t buttons = 0;
         for (const Toolkit::StripPart& part : parts)
         {
            // Group parts are left out of the overlap and hit checks.
            if (part.kind == Toolkit::partGroup)
               continue;
            buttons += part.kind == Toolkit::partButton ? 1 : 0;
            EXPECT_GE(part.rect.top, 0);
            EXPECT_LE(part.rect.bottom, Toolkit::c_stripHeight);
            for (const Toolkit::StripPart& other : targets)
            {
               RECT overlap = {};
               EXPECT_FALSE(::IntersectRect(&overlap, &part.rect, &other.rect)) << part.value << " " << other.value;
            }
            targets.push_back(part);
            POINT centre = { (part.rect.left + part.rect.right) / 2, (part.rect.top + part.rect.bottom) / 2 };
            const Toolkit::StripPart* hit = Toolkit::HitTestStrip(parts, centre);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->kind, part.kind);
            EXPECT_EQ(hit->value, part.value);
         }
         // Tab 0 lays out 29 buttons and every other tab lays out 5.
         EXPECT_EQ(buttons, tab == 0 ? 29u : 5u);
      }
      // At 1200 wide, the point 1190,100 on tab 1 lies on no part, so HitTestStrip returns
      // nullptr.
      POINT nowhere = { 1190, 100 };
      EXPECT_EQ(Toolkit::HitTestStrip(Toolkit::LayoutStrip(content, 1, 1200, width, titleWidth), nowhere), nullptr);
      // a tab index out of range lays out the top row only
      for (const auto& part : Toolkit::LayoutStrip(content, 9, 1200, width, titleWidth))
         EXPECT_NE(part.kind, Toolkit::partButton);

      // narrower: labels on two lines, then small images with labels beside them, then small images alone
      const struct
      {
         int width;
         Toolkit::StripButtonStyle style;
         int buttonWidth;
      } widths[] = {
         { 1900, Toolkit::buttonLarge, 56 },
         { 1600, Toolkit::buttonLarge, 40 },
         { 1100, Toolkit::buttonMedium, Toolkit::c_stripSmallImageSize + 59 },
         { 400, Toolkit::buttonSmall, Toolkit::c_stripSmallButtonSize },
      };
      // At each width all 29 buttons of tab 0 remain. Only their style and width change, and they
      // stay above the group title row. The groups must also end within the width, except at 400,
      // where that check is skipped.
      for (const auto& w : widths)
      {
         std::size_t buttons = 0;
         for (const auto& part : Toolkit::LayoutStrip(content, 0, w.width, width, titleWidth))
         {
            if (part.kind == Toolkit::partButton)
            {
               ++buttons;
               EXPECT_EQ(part.rect.right - part.rect.left, w.buttonWidth) << w.width;
               EXPECT_EQ(part.style, w.style) << w.width;
               EXPECT_LE(part.rect.bottom, Toolkit::c_stripHeight - Toolkit::c_stripGroupTitleHeight) << w.width;
            }
            if (part.kind == Toolkit::partGroup && w.width > 400)
            {
               EXPECT_LE(part.rect.right, w.width) << w.width;
            }
         }
         EXPECT_EQ(buttons, 29u) << w.width;
      }

      // SplitToolTip cuts the text at the line feed: the part before is the description and the
      // part after is the short name. An empty tip sets both to empty, overwriting what the
      // previous call left in them.
      std::wstring description;
      std::wstring shortName;
      Toolkit::SplitToolTip(L"Pause Underworld\nPause", description, shortName);
      EXPECT_EQ(description, L"Pause Underworld");
      EXPECT_EQ(shortName, L"Pause");
      Toolkit::SplitToolTip(L"", description, shortName);
      EXPECT_EQ(description, L"");
      EXPECT_EQ(shortName, L"");
   }

   // EqualRect returns a BOOL; comparing it with FALSE gives EXPECT_TRUE a plain bool.
   bool SameRect(const RECT& a, const RECT& b)
   {
      return ::EqualRect(&a, &b) != FALSE;
   }

   // ResizeRect follows the dialog's change in size, dx and dy, according to the flags.
   // resizeSizeX adds dx to the right edge (110 + 50 = 160), and resizeMoveX adds it to both edges
   // (10 + 50 = 60). The Y flags do the same with dy on the top and bottom, and with no flags the
   // rectangle stays as it is.
   TEST(DialogResizeTest, ControlsFollowTheDialog)
   {
      const RECT control = { 10, 20, 110, 70 };
      const struct
      {
         unsigned int flags;
         int dx;
         int dy;
         RECT expected;
      } cases[] = {
         { 0, 50, 30, { 10, 20, 110, 70 } },
         { Toolkit::resizeSizeX, 50, 30, { 10, 20, 160, 70 } },
         { Toolkit::resizeSizeX | Toolkit::resizeSizeY, 50, 30, { 10, 20, 160, 100 } },
         { Toolkit::resizeMoveX | Toolkit::resizeMoveY, 50, 30, { 60, 50, 160, 100 } },
         { Toolkit::resizeMoveX | Toolkit::resizeSizeY, -5, -10, { 5, 20, 105, 60 } },
         // shrunk past its size a control keeps zero size
         { Toolkit::resizeSizeX | Toolkit::resizeSizeY, -500, -500, { 10, 20, 10, 20 } },
      };
      for (const auto& c : cases)
         EXPECT_TRUE(SameRect(Toolkit::ResizeRect(control, c.flags, c.dx, c.dy), c.expected)) << c.flags;
   }
}
