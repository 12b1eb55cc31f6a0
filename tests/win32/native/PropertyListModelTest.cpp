// The property list's rows, storage and painting geometry.
#include "gxscope/PropertyListModel.hpp"
#include "gxscope/PropertyListPainting.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace PropertyList;

namespace
{
   // Tables end with an entry whose id is -1. Groups are listed out of id order, yet rows come out
   // by id, 1 before 5. Re-adding group 1 with 0 in the third field leaves its item 20 out of the
   // rows.
   const PropertyGroupEntry c_groups[] = {
      { 5, L"Later", 1 },
      { 1, L"First", 1 },
      { -1, nullptr, 0 },
   };

   // The second field is the item's group id. Within a group, items come out by id (10 before 20)
   // whatever their order in the table.
   const PropertyItemEntry c_items[] = {
      { 20, 1, editorText, nullptr, L"b", L"" },
      { 10, 1, editorText, nullptr, L"a", L"" },
      { 30, 5, editorText, nullptr, L"c", L"" },
      // a group that does not exist: never shown
      { 40, 9, editorText, nullptr, L"orphan", L"" },
      { -1, -1, editorText, nullptr, nullptr, nullptr },
   };

   // Each empty table holds only the -1 end entry.
   const PropertyGroupEntry c_noGroups[] = { { -1, nullptr, 0 } };
   const PropertyItemEntry c_noItems[] = { { -1, -1, editorText, nullptr, nullptr, nullptr } };

   // Returns each row as (is group row, id), where the id is a group id or an item id.
   std::vector<std::pair<bool, int>> Rows(const PropertyRowModel& model)
   {
      std::vector<std::pair<bool, int>> rows;
      for (std::size_t row = 0; row < model.GetRowCount(); ++row)
         rows.emplace_back(model.IsGroupRow(row), model.GetRowId(row));
      return rows;
   }

   using RowList = std::vector<std::pair<bool, int>>;

   TEST(PropertyRowModelTest, RowsForTables)
   {
      const struct
      {
         const char* name;
         const PropertyGroupEntry* groups;
         const PropertyItemEntry* items;
         // With no groups, items whose group is missing produce no rows at all. With no items, the
         // groups still show.
         RowList rows;
      } cases[] = {
         { "full", c_groups, c_items, { { true, 1 }, { false, 10 }, { false, 20 }, { true, 5 }, { false, 30 } } },
         { "no items", c_groups, c_noItems, { { true, 1 }, { true, 5 } } },
         { "no groups", c_noGroups, c_items, {} },
         { "nothing", c_noGroups, c_noItems, {} },
      };
      for (const auto& c : cases)
      {
         // Each case uses a fresh model, and UpdateRows runs after both tables are added so the
         // rows reflect them.
         PropertyRowModel model;
         model.AddGroups(c.groups);
         model.AddItems(c.items);
         model.UpdateRows();
         EXPECT_EQ(Rows(model), c.rows) << c.name;
      }
   }

   TEST(PropertyRowModelTest, CollapseRemovesExactlyTheGroupsItems)
   {
      PropertyRowModel model;
      model.AddGroups(c_groups);
      model.AddItems(c_items);
      model.UpdateRows();

      // ExpandGroup takes a group id, while IsGroupExpanded and ExpandGroupByRow take a row index.
      // After collapsing group 1, row 0 is group 1 (collapsed) and row 1 is group 5 (expanded).
      ASSERT_TRUE(model.ExpandGroup(1, false));
      EXPECT_EQ(Rows(model), (RowList{ { true, 1 }, { true, 5 }, { false, 30 } }));
      EXPECT_FALSE(model.IsGroupExpanded(0));
      EXPECT_TRUE(model.IsGroupExpanded(1));

      // Row 1 is group 5, so this collapses it and leaves only the two group rows.
      ASSERT_TRUE(model.ExpandGroupByRow(1, false));
      EXPECT_EQ(Rows(model), (RowList{ { true, 1 }, { true, 5 } }));

      ASSERT_TRUE(model.ExpandGroup(1, true));
      // Re-expanding group 1 brings back items 10 and 20, four rows in all.
      EXPECT_EQ(model.GetRowCount(), 4u);
      // An unknown group id returns false.
      EXPECT_FALSE(model.ExpandGroup(7, true));
      // an item row names no group
      EXPECT_FALSE(model.ExpandGroupByRow(1, false));
      // Row 1 is now item 10, which reports as not expanded.
      EXPECT_FALSE(model.IsGroupExpanded(1));
   }

   TEST(PropertyRowModelTest, AddingAnIdAgainReplacesIt)
   {
      PropertyRowModel model;
      model.AddGroups(c_groups);
      model.AddItems(c_items);
      // AddItem and AddGroup replace by id. Item 10 moves into group 5, and group 1 is renamed;
      // with 0 in its third field, its item 20 drops from the rows.
      model.AddItem(10, PropertyItemEntry{ 10, 5, editorText, nullptr, L"moved", L"" });
      model.AddGroup(1, PropertyGroupEntry{ 1, L"Renamed", 0 });
      model.UpdateRows();
      EXPECT_EQ(Rows(model), (RowList{ { true, 1 }, { true, 5 }, { false, 10 }, { false, 30 } }));
      EXPECT_EQ(model.GetItemName(10), L"moved");
      EXPECT_EQ(model.GetGroupName(1), L"Renamed");
      // An unknown id gives an empty name.
      EXPECT_EQ(model.GetItemName(99), L"");
      EXPECT_EQ(model.GetGroupName(99), L"");
   }

   TEST(PropertyRowModelTest, RowOutOfRangeIsInvalidArgument)
   {
      PropertyRowModel model;
      model.AddGroups(c_groups);
      model.UpdateRows();
      // With only the two group rows present, index 2 is one past the end.
      EXPECT_THROW(model.GetRow(2), std::invalid_argument);
      EXPECT_THROW(model.IsGroupExpanded(2), std::invalid_argument);
      EXPECT_THROW(model.ExpandGroupByRow(100, true), std::invalid_argument);
   }

   TEST(PropertyStorageDefaultTest, EmptyUntilStored)
   {
      // An id never stored reads back as empty and overwrites whatever the output string held. A
      // second SetProperty overwrites the first, and VerifyProperty accepts any text.
      PropertyStorageDefault storage;
      std::wstring text = L"stale";
      storage.GetProperty(3, text);
      EXPECT_EQ(text, L"");
      storage.SetProperty(3, L"12");
      storage.SetProperty(3, L"13");
      storage.GetProperty(3, text);
      EXPECT_EQ(text, L"13");
      EXPECT_TRUE(storage.VerifyProperty(3, L"anything"));
   }

   TEST(ListGeometryTest, ColumnFromX)
   {
      // Column 0 spans x 1 to 100 and column 1 spans x 101 to 150. Each column's left edge is
      // excluded and its right edge included, so x 0 and x 151 hit nothing.
      const std::vector<int> widths{ 100, 50 };
      const struct
      {
         int x;
         int column;
      } cases[] = {
         { -5, -1 }, { 0, -1 }, { 1, 0 }, { 100, 0 }, { 101, 1 }, { 150, 1 }, { 151, -1 },
      };
      for (const auto& c : cases)
         EXPECT_EQ(ColumnFromX(widths, c.x), c.column) << c.x;
      EXPECT_EQ(ColumnFromX({}, 10), -1);
   }

   // a 200-pixel-wide row at y 32, name column 100 wide
   CellPaintInput Cell(int column, bool isGroup, const std::wstring& text)
   {
      CellPaintInput input;
      // The row is 16 pixels high. The name column spans x 0 to 100 and the value column x 100 to
      // 200.
      input.row = ListRect{ 0, 32, 200, 48 };
      input.nameWidth = 100;
      input.column = column;
      input.isGroup = isGroup;
      input.focused = false;
      input.readOnly = false;
      input.expanded = true;
      input.text = text;
      return input;
   }

   // Collects the fill ops of one colour, in the order they are painted.
   std::vector<ListRect> Fills(const std::vector<PaintOp>& ops, ListColour colour)
   {
      std::vector<ListRect> rects;
      for (const PaintOp& op : ops)
      {
         if (op.kind == PaintOp::kindFill && op.colour == colour)
            rects.push_back(op.rect);
      }
      return rects;
   }

   // Returns the first text op, or nullptr if the cell paints none.
   const PaintOp* TextOp(const std::vector<PaintOp>& ops)
   {
      for (const PaintOp& op : ops)
      {
         if (op.kind == PaintOp::kindText)
            return &op;
      }
      return nullptr;
   }

   TEST(PropertyListPaintingTest, ItemNameCell)
   {
      // A name cell paints a 14-pixel margin in the grid colour, a 1-pixel bottom line at y 47 and
      // a divider at x 98. It fills white behind the text and in the one pixel right of the
      // divider. The text starts 2 pixels into the white, at x 16, and stops 2 pixels above the
      // bottom line, at 45.
      auto ops = PaintCell(Cell(0, false, L"Strength"));
      // margin, bottom line up to x = 98, the line on column 98
      EXPECT_EQ(Fills(ops, c_gridColour), (std::vector<ListRect>{ { 0, 32, 14, 48 }, { 0, 47, 99, 48 },
                                             { 98, 32, 99, 48 } }));
      EXPECT_EQ(Fills(ops, c_white), (std::vector<ListRect>{ { 14, 32, 98, 47 }, { 99, 32, 100, 48 } }));
      const PaintOp* text = TextOp(ops);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text, L"Strength");
      EXPECT_EQ(text->rect, (ListRect{ 16, 32, 98, 45 }));
      EXPECT_EQ(text->colour, c_black);
      EXPECT_FALSE(text->bold);
   }

   TEST(PropertyListPaintingTest, ItemNameColours)
   {
      const struct
      {
         bool focused;
         bool readOnly;
         ListColour background;
         ListColour text;
      } cases[] = {
         { false, false, c_white, c_black },
         { true, false, c_focusColour, c_white },
         { true, true, c_focusColour, c_greyText },
         { false, true, c_white, c_greyText },
      };
      for (const auto& c : cases)
      {
         CellPaintInput input = Cell(0, false, L"x");
         input.focused = c.focused;
         input.readOnly = c.readOnly;
         auto ops = PaintCell(input);
         // Only the first fill of the background colour is checked, which is the area behind the
         // name. Focus turns it c_focusColour, and read-only turns the text grey.
         EXPECT_EQ(Fills(ops, c.background).front(), (ListRect{ 14, 32, 98, 47 }));
         ASSERT_NE(TextOp(ops), nullptr);
         EXPECT_EQ(TextOp(ops)->colour, c.text);
      }
   }

   TEST(PropertyListPaintingTest, ItemValueCell)
   {
      CellPaintInput input = Cell(1, false, L"12.50");
      input.focused = true;
      input.readOnly = true;
      auto ops = PaintCell(input);
      // A value cell stays white even when focused and read-only. Its lines run along y 47 and x
      // 199, and its text is indented 3 pixels, to x 103.
      EXPECT_EQ(Fills(ops, c_gridColour), (std::vector<ListRect>{ { 100, 47, 200, 48 }, { 199, 32, 200, 48 } }));
      EXPECT_EQ(Fills(ops, c_white), (std::vector<ListRect>{ { 100, 32, 199, 47 } }));
      ASSERT_NE(TextOp(ops), nullptr);
      EXPECT_EQ(TextOp(ops)->rect, (ListRect{ 103, 32, 199, 45 }));
      // values are always black
      EXPECT_EQ(TextOp(ops)->colour, c_black);
   }

   TEST(PropertyListPaintingTest, GroupRowWithExpanderBox)
   {
      for (bool expanded : { true, false })
      {
         CellPaintInput input = Cell(0, true, L"Skills");
         input.expanded = expanded;
         auto ops = PaintCell(input);
         // A group's name cell fills the whole 200-pixel row in the grid colour, across both
         // columns.
         EXPECT_EQ(Fills(ops, c_gridColour), (std::vector<ListRect>{ { 0, 32, 200, 48 } }));
         // the frame's square, the minus, and the plus's upright when collapsed
         std::vector<ListRect> black{ { 3, 35, 12, 44 }, { 5, 39, 10, 40 } };
         // The expander is a 9-pixel square from x 3 to 12 and y 35 to 44, white inside. The
         // 5-pixel minus sits at y 39, and the plus's upright at x 7 spans y 37 to 42.
         if (!expanded)
            black.push_back(ListRect{ 7, 37, 8, 42 });
         EXPECT_EQ(Fills(ops, c_black), black);
         EXPECT_EQ(Fills(ops, c_white), (std::vector<ListRect>{ { 4, 36, 11, 43 } }));
         const PaintOp* text = TextOp(ops);
         ASSERT_NE(text, nullptr);
         EXPECT_TRUE(text->bold);
         EXPECT_EQ(text->colour, c_greyText);
         // Group text is bold and grey. It starts at x 17, right of the expander, and runs to the
         // row's end.
         EXPECT_EQ(text->rect, (ListRect{ 17, 32, 200, 46 }));
      }
      // The value column of a group row paints nothing.
      EXPECT_TRUE(PaintCell(Cell(1, true, L"Skills")).empty());
   }

   TEST(PropertyListPaintingTest, ExpanderBoxHitEdges)
   {
      const ListRect box = GetExpanderBox(ListRect{ 0, 32, 200, 48 });
      // Contains includes the box's left and top edges but excludes its right and bottom edges, so
      // 11, 43 is inside while x 12 and y 44 are not.
      EXPECT_TRUE(box.Contains(3, 35));
      EXPECT_TRUE(box.Contains(11, 43));
      EXPECT_FALSE(box.Contains(12, 40));
      EXPECT_FALSE(box.Contains(5, 44));
      EXPECT_FALSE(box.Contains(2, 40));
   }
}
