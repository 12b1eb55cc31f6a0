// The line table: positions to lines and lines to their ranges.

#include "conv/LineTable.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(LineTableTest, EveryPositionHasTheLineItWasGivenAndALineItsRanges)
{
   Conv::LineTable table;
   table.SetText("void main()\n{\n   say(\"Hi\");\n   exit;\n} // end-function\n");
   table.Add(1, 0, 1);
   table.Add(1, 1, 2);   // follows the line's last range: the range grows
   table.Add(3, 3, 3);
   table.Add(5, 7, 3);
   table.Add(1, 10, 1);  // the line's code again, further on
   table.Add(4, 6, 1);

   struct
   {
      Uint32 position;
      std::optional<unsigned int> line;
   } positions[] =
   {
      { 0, 1 }, { 2, 1 }, { 3, 3 }, { 5, 3 }, { 6, 4 }, { 7, 5 }, { 9, 5 }, { 10, 1 }, { 11, std::nullopt },
      { 70000, std::nullopt },
   };
   // Position 11 lies past every range, so it and any higher position have no line.
   for (const auto& c : positions)
      EXPECT_EQ(c.line, table.LineAt(c.position)) << c.position;

   EXPECT_EQ((std::vector<Conv::CodeRange>{ { 0, 3 }, { 10, 11 } }), table.RangesOf(1));
   EXPECT_EQ((std::vector<Conv::CodeRange>{ { 3, 6 } }), table.RangesOf(3));
   EXPECT_TRUE(table.RangesOf(2).empty());
   EXPECT_EQ((std::vector<unsigned int>{ 1, 3, 4, 5 }), table.CodeLines());

   // LineCount counts the five text lines, numbered from 1; LineText drops the newline and gives
   // empty text for 0 or 6.
   EXPECT_EQ(5u, table.LineCount());
   EXPECT_EQ("   say(\"Hi\");", table.LineText(3));
   EXPECT_EQ("", table.LineText(6));
   EXPECT_EQ("", table.LineText(0));
}

TEST(LineTableTest, APositionBelongsToOneLineOnly)
{
   Conv::LineTable table;
   table.Add(2, 4, 2);
   // Both adds overlap the range 4 to 6 and throw; LineAt(5) shows that the refused adds changed
   // nothing.
   EXPECT_THROW(table.Add(3, 5, 1), Base::RuntimeException);
   EXPECT_THROW(table.Add(2, 4, 1), Base::RuntimeException);
   EXPECT_EQ(std::optional<unsigned int>(2), table.LineAt(5));
}
