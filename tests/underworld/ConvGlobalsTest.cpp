#include "base/Exception.hpp"
#include "underworld/ConvGlobals.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Words = std::vector<Uint16>;

TEST(ConvGlobals, InsertsAtTheSlotAndFillsGaps)
{
   ConvGlobals globals;
   EXPECT_EQ(0u, globals.GetSlotCount());

   globals.InsertGlobals(0, { 1 });
   globals.InsertGlobals(1, { 2, 2 });
   globals.InsertGlobals(4, { 4 });
   ASSERT_EQ(5u, globals.GetSlotCount());
   EXPECT_EQ(Words{ 1 }, globals.GetGlobals(0));
   EXPECT_EQ((Words{ 2, 2 }), globals.GetGlobals(1));
   EXPECT_TRUE(globals.GetGlobals(2).empty());
   EXPECT_TRUE(globals.GetGlobals(3).empty());
   EXPECT_EQ(Words{ 4 }, globals.GetGlobals(4));

   // a slot that is already filled: the new entry goes in front of it
   globals.InsertGlobals(1, { 7 });
   ASSERT_EQ(6u, globals.GetSlotCount());
   EXPECT_EQ(Words{ 7 }, globals.GetGlobals(1));
   EXPECT_EQ((Words{ 2, 2 }), globals.GetGlobals(2));
   EXPECT_EQ(Words{ 4 }, globals.GetGlobals(5));
}

TEST(ConvGlobals, GlobalsAreWritableAndChecked)
{
   ConvGlobals globals;
   globals.InsertGlobals(0, { 0, 0 });
   globals.GetGlobals(0)[1] = 42;
   const ConvGlobals& constGlobals = globals;
   EXPECT_EQ(42, constGlobals.GetGlobals(0)[1]);

   for (size_t slot : { size_t(1), size_t(1000) })
   {
      try
      {
         constGlobals.GetGlobals(slot);
         FAIL() << "no assertion for slot " << slot;
      }
      catch (const Base::RuntimeException& e)
      {
         EXPECT_NE(std::string::npos, std::string(e.what()).find("assertion failed (conversationSlot < GetSlotCount())"));
      }
      EXPECT_THROW(globals.GetGlobals(slot), Base::RuntimeException);
   }
}
