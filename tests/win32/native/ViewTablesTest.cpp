// The player info values and their formats, the object list's cells and the
// edit list's rules.
#include "gxscope/EditListRules.hpp"
#include "gxscope/NumberParse.hpp"
#include "gxscope/ObjectListTable.hpp"
#include "gxscope/PlayerInfoTable.hpp"

#include <gtest/gtest.h>

namespace
{
   // Parsing skips leading spaces, stops at the first character it cannot use and gives 0 when
   // there are no digits; "-1" wraps to 4294967295, anything larger saturates at 4294967295, and
   // "0x" is taken as a prefix only in base 16, so "0x10" in base 10 stops after the "0".
   TEST(NumberParseTest, UnsignedByTheCRules)
   {
      const struct
      {
         const wchar_t* text;
         int base;
         unsigned int value;
      } cases[] = {
         { L"12", 10, 12 },
         { L"12abc", 10, 12 },
         { L"", 10, 0 },
         { L"abc", 10, 0 },
         { L"  7", 10, 7 },
         { L"-1", 10, 4294967295u },
         { L"-2", 10, 4294967294u },
         { L"4294967295", 10, 4294967295u },
         { L"4294967296", 10, 4294967295u },
         { L"99999999999999999999999", 10, 4294967295u },
         { L"--1", 10, 0 },
         { L"0x0123", 16, 0x123 },
         { L"0123", 16, 0x123 },
         { L"ff", 16, 0xff },
         { L"0x", 16, 0 },
         { L"0x10", 10, 0 },
         { L"1ffffffff", 16, 4294967295u },
      };
      for (const auto& c : cases)
         EXPECT_EQ(ParseUnsigned32(c.text, c.base), c.value) << "'" << testing::PrintToString(std::wstring(c.text)) << "'";
   }

   TEST(PlayerInfoValuesTest, FormatsBeforeAndAfterValues)
   {
      PlayerInfoValues values;
      // Before any value is set, a position shows as "0.00" and an attribute as "0"; the cases map
      // ids 0 to 3 to positions and ids 4 to 45 to attribute id - 4.
      EXPECT_EQ(values.Format(0), L"0.00");
      EXPECT_EQ(values.Format(9), L"0");
      values.SetPosition(3, 1.5);
      values.SetPosition(1, 123.456);
      values.SetAttribute(5, 42);
      EXPECT_EQ(values.Format(3), L"1.50");
      // Positions are rounded to two decimals, so 123.456 shows as "123.46".
      EXPECT_EQ(values.Format(1), L"123.46");
      EXPECT_EQ(values.Format(9), L"42");
      // Ids past 45 and negative ids format as empty text.
      EXPECT_EQ(values.Format(46), L"");
      EXPECT_EQ(values.Format(-1), L"");
   }

   TEST(PlayerInfoValuesTest, StoreParsesAndCaches)
   {
      const struct
      {
         int id;
         const wchar_t* text;
         bool isPosition;
         unsigned int index;
         double posValue;
         unsigned int attrValue;
         const wchar_t* shown;
      } cases[] = {
         // a position is sent but keeps its old text until the next refresh
         { 0, L"12.5", true, 0, 12.5, 0, L"0.00" },
         { 3, L"abc", true, 3, 0.0, 0, L"0.00" },
         { 9, L"12abc", false, 5, 0.0, 12, L"12" },
         { 10, L"-1", false, 6, 0.0, 4294967295u, L"4294967295" },
         { 45, L"", false, 41, 0.0, 0, L"0" },
         { 4, L"12.5", false, 0, 0.0, 12, L"12" },
      };
      for (const auto& c : cases)
      {
         PlayerInfoValues values;
         // The attribute is pre-set to 77 so the case shows whether Store replaces the cached
         // value.
         values.SetAttribute(c.index, 77);
         PlayerInfoWrite write{};
         ASSERT_TRUE(values.Store(c.id, c.text, write)) << c.id;
         EXPECT_EQ(write.isPosition, c.isPosition) << c.id;
         EXPECT_EQ(write.index, c.index) << c.id;
         EXPECT_DOUBLE_EQ(write.posValue, c.posValue) << c.id;
         EXPECT_EQ(write.attrValue, c.attrValue) << c.id;
         EXPECT_EQ(values.Format(c.id), c.shown) << c.id;
      }
      PlayerInfoValues values;
      PlayerInfoWrite write{};
      // Id 46 is outside the table and is refused.
      EXPECT_FALSE(values.Store(46, L"1", write));
   }

   TEST(PlayerInfoValuesTest, Verify)
   {
      // A position accepts decimal text and empty text but not "-1"; an attribute accepts whole
      // numbers only.
      EXPECT_TRUE(PlayerInfoValues::Verify(0, L"12.5"));
      EXPECT_TRUE(PlayerInfoValues::Verify(0, L""));
      EXPECT_FALSE(PlayerInfoValues::Verify(0, L"-1"));
      EXPECT_TRUE(PlayerInfoValues::Verify(9, L"12"));
      EXPECT_FALSE(PlayerInfoValues::Verify(9, L"12.5"));
   }

   // the object list's formats, as the debug client's column table gives them
   std::vector<ObjectListColumnFormat> Formats()
   {
      // Per column, the cases show the flag choosing hex and the number giving the minimum digit
      // count: column 5 has 2 and still shows "18fa1" for 102305.
      return { { true, 4 }, { true, 4 }, { false, 0 }, { true, 4 }, { true, 3 }, { true, 2 }, { true, 3 },
         { false, 1 }, { false, 1 }, { false, 1 }, { false, 1 }, { true, 1 }, { true, 1 }, { false, 1 },
         { false, 1 } };
   }

   // position 1 item 0x0123, 2 empty (65535), 3 unallocated; values are
   // position * 100 + column; position 0 reads 0 as the debug client gives it
   class FakeSource : public IObjectListSource
   {
   public:
      // Position 3 is always unallocated, and clearing available makes every position unallocated.
      bool IsItemInfoAvail(unsigned int pos) override { return pos != 3 && available; }
      unsigned int GetItemInfo(unsigned int pos, unsigned int column) override
      {
         ++reads;
         if (pos == 0)
            return 0;
         // Position 2 holds 0xffff, which the table shows as an empty slot.
         if (column == c_columnItemId)
            return pos == 1 ? 0x123 : pos == 2 ? 0xffff : pos;
         return pos * 100 + column;
      }
      std::wstring GetItemName(unsigned int itemId) override
      {
         return L"item " + std::to_wstring(itemId);
      }

      bool available = true;
      unsigned int reads = 0;
   };

   TEST(ObjectListTableTest, BlankBeforeTheFirstRefresh)
   {
      ObjectListTable table(Formats());
      EXPECT_FALSE(table.HasData());
      EXPECT_EQ(table.GetCellText(1, 0), L"");
      EXPECT_EQ(table.GetCellText(1, 1), L"");
      int image = 0;
      EXPECT_FALSE(table.GetImage(1, image));
   }

   TEST(ObjectListTableTest, CellTexts)
   {
      ObjectListTable table(Formats());
      FakeSource source;
      table.Refresh(source);
      // 1023 allocated positions, 13 columns read each
      EXPECT_EQ(source.reads, 1023u * 13u);

      const struct
      {
         unsigned int row;
         unsigned int column;
         const wchar_t* text;
      } cases[] = {
         { 0, 0, L"0000" }, { 0, 1, L"0x0000" }, { 0, 2, L"item 0" }, { 0, 4, L"000" }, { 0, 7, L"0" },
         { 1, 0, L"0001" }, { 1, 1, L"0x0123" }, { 1, 2, L"item 291" }, { 1, 3, L"0067" }, { 1, 4, L"068" },
         { 1, 5, L"69" }, { 1, 6, L"06a" }, { 1, 7, L"107" }, { 1, 11, L"6f" }, { 1, 14, L"114" },
         { 2, 0, L"0002" }, { 2, 1, L"none" }, { 2, 2, L"" }, { 2, 3, L"" }, { 2, 14, L"" },
         { 3, 0, L"0003" }, { 3, 1, L""}, { 3, 2, L"unallocated" }, { 3, 7, L"" },
         { 1023, 0, L"03ff" }, { 1023, 1, L"0x03ff" }, { 1023, 5, L"18fa1" },
         { 1, 15, L"" },
      };
      for (const auto& c : cases)
         EXPECT_EQ(table.GetCellText(c.row, c.column), c.text) << c.row << "/" << c.column;

      int image = -1;
      ASSERT_TRUE(table.GetImage(1, image));
      // The image index is the row's item id.
      EXPECT_EQ(image, 0x123);
      EXPECT_FALSE(table.GetImage(3, image));
      EXPECT_TRUE(table.IsUnallocated(3));
      EXPECT_TRUE(table.IsRowEditable(1));
      EXPECT_FALSE(table.IsRowEditable(2));
   }

   TEST(ObjectListTableTest, UnallocatedRowsKeepTheirCachedValues)
   {
      ObjectListTable table(Formats());
      FakeSource source;
      table.Refresh(source);
      EXPECT_EQ(table.GetValue(5, 7), 507u);

      source.available = false;
      // A refresh with nothing available keeps the cached values but shows the row as unallocated;
      // the next refresh that has data shows them again.
      table.Refresh(source);
      EXPECT_EQ(table.GetValue(5, 7), 507u);
      EXPECT_EQ(table.GetCellText(5, 7), L"");
      EXPECT_EQ(table.GetCellText(5, 2), L"unallocated");

      source.available = true;
      table.Refresh(source);
      EXPECT_EQ(table.GetCellText(5, 7), L"507");
   }

   TEST(ObjectListTableTest, ParseEditByColumn)
   {
      ObjectListTable table(Formats());
      // Column 1 is hex and takes the value with or without "0x"; column 7 is decimal, so "0x12"
      // parses as 0.
      EXPECT_EQ(table.ParseEdit(1, L"0x0123"), 291u);
      EXPECT_EQ(table.ParseEdit(1, L"0123"), 291u);
      EXPECT_EQ(table.ParseEdit(4, L"1ff"), 0x1ffu);
      EXPECT_EQ(table.ParseEdit(7, L"12"), 12u);
      EXPECT_EQ(table.ParseEdit(7, L"0x12"), 0u);
      EXPECT_EQ(table.ParseEdit(7, L"12x"), 12u);
      EXPECT_EQ(table.ParseEdit(11, L"zz"), 0u);
   }

   TEST(EditListRulesTest, EditorRectangle)
   {
      const std::vector<int> widths{ 70, 55, 170 };
      const ListRect label{ 20, 48, 70, 64 };
      // Column 0 keeps the label's left and right; a later column starts 3 pixels past the sum of
      // the earlier widths and ends at the sum including its own, so column 1 spans 73 to 125, and
      // every editor ends one pixel above the label's bottom.
      EXPECT_EQ(GetEditListEditorRect(label, widths, 0), (ListRect{ 20, 48, 70, 63 }));
      EXPECT_EQ(GetEditListEditorRect(label, widths, 1), (ListRect{ 73, 48, 125, 63 }));
      EXPECT_EQ(GetEditListEditorRect(label, widths, 2), (ListRect{ 128, 48, 295, 63 }));
   }

   TEST(EditListRulesTest, CommitAnswers)
   {
      // 0 refuses the edit, 1 accepts it and asks for a write, and any other value, -1 included,
      // accepts it without a write.
      EXPECT_EQ(GetEditListCommitAnswer(0), commitRefused);
      EXPECT_EQ(GetEditListCommitAnswer(1), commitAcceptedWrite);
      EXPECT_EQ(GetEditListCommitAnswer(2), commitAccepted);
      EXPECT_EQ(GetEditListCommitAnswer(-1), commitAccepted);
   }
}
