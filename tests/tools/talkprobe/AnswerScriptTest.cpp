// The answers given on the command line, split and handed out in order.

#include "tools/talkprobe/AnswerScript.hpp"

#include <gtest/gtest.h>

using Talkprobe::AnswerScript;

// Every comma splits, and every empty item is kept. An empty list gives no items, "," gives two
// empty items, and spaces stay inside an item.
TEST(AnswerScriptTest, SplitsAtEveryComma)
{
   struct
   {
      const char* list;
      std::vector<std::string> items;
   } cases[] =
   {
      { "", {} },
      { "1", { "1" } },
      { "2,ember,1", { "2", "ember", "1" } },
      { "1,,2", { "1", "", "2" } },
      { ",", { "", "" } },
      { "a b,c", { "a b", "c" } },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.list);
      EXPECT_EQ(c.items, Talkprobe::SplitList(c.list));
   }
}

TEST(AnswerScriptTest, HandsOutTheItemsInOrder)
{
   // Items are taken in order, whichever call asks. MenuLine and QuestionText each take the next
   // item, and the empty last item is a valid typed text. Once no item is unused, both calls throw
   // AnswersExhausted.
   AnswerScript script({ "2", "ember", "12", "" });
   EXPECT_TRUE(script.AnswersQuestions());
   EXPECT_EQ(4u, script.GetUnusedCount());
   EXPECT_EQ("2", script.MenuLine(2));
   EXPECT_EQ("ember", script.QuestionText());
   EXPECT_EQ("12", script.MenuLine(12));
   EXPECT_EQ(1u, script.GetUnusedCount());
   EXPECT_EQ("", script.QuestionText());
   EXPECT_EQ(0u, script.GetUnusedCount());
   EXPECT_THROW(script.MenuLine(3), Talkprobe::AnswersExhausted);
   EXPECT_THROW(script.QuestionText(), Talkprobe::AnswersExhausted);
}

// MenuLine(n) accepts only plain decimal digits for a number from 1 to n. A sign, a leading space,
// a word or a number too large for the type is refused. With n equal to 0, no item fits.
TEST(AnswerScriptTest, RefusesAnItemThatAnswersNoMenu)
{
   struct
   {
      const char* item;
      size_t answerCount;
   } cases[] =
   {
      { "0", 3 }, { "4", 3 }, { "ember", 3 }, { "", 3 }, { "-1", 3 }, { "+1", 3 }, { " 1", 3 },
      { "99999999999999999999", 3 }, { "1", 0 },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.item);
      AnswerScript script({ c.item });
      try
      {
         script.MenuLine(c.answerCount);
         ADD_FAILURE() << "accepted";
      }
      catch (const Talkprobe::AnswerMismatch& mismatch)
      {
         // The message names the item by its place, counted from 1, and by its text in quotes.
         EXPECT_NE(std::string::npos, mismatch.message.find("item 1 (\"" + std::string(c.item) + "\")"))
            << mismatch.message;
      }
      // a refused item stays unused
      EXPECT_EQ(1u, script.GetUnusedCount());
   }
}
