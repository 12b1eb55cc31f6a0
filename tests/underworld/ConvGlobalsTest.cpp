/*
 * Tests ConvGlobals, a store of word lists by conversation slot. InsertGlobals puts a list in at a
 * slot, shifts every later slot up by one and makes empty gap slots up to it; the record form
 * inserts a file's records in one call. GetGlobals reads or writes a slot and throws
 * Base::RuntimeException past the count. GetSlotCount counts gaps too, while GetStoredSlots lists
 * only slots that were named or written, and a record's third field asks for zeros after its
 * values that reads fill in.
 */
#include "base/Exception.hpp"
#include "underworld/ConvGlobals.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using Words = std::vector<Uint16>;

TEST(ConvGlobals, InsertsAtTheSlotAndFillsGaps)
{
   ConvGlobals globals;
   EXPECT_EQ(0u, globals.GetSlotCount());

   globals.InsertGlobals(0, { 1 });
   globals.InsertGlobals(1, { 2, 2 });
   // Slot 4 lies past the two filled slots, so slots 2 and 3 are made empty and the count becomes
   // 5.
   globals.InsertGlobals(4, { 4 });
   ASSERT_EQ(5u, globals.GetSlotCount());
   EXPECT_EQ(Words{ 1 }, globals.GetGlobals(0));
   EXPECT_EQ((Words{ 2, 2 }), globals.GetGlobals(1));
   EXPECT_TRUE(globals.GetGlobals(2).empty());
   EXPECT_TRUE(globals.GetGlobals(3).empty());
   EXPECT_EQ(Words{ 4 }, globals.GetGlobals(4));

   // a slot that is already filled: the new entry goes in front of it
   globals.InsertGlobals(1, { 7 });
   // Every slot from 1 on moves up by one: {2, 2} to slot 2 and {4} to slot 5.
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

   // Slot 1 is just past the single slot and 1000 far past it; both the const and the writable
   // GetGlobals must throw, the const one with the assertion text.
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

namespace
{
   // Copies every slot's list, gaps included, so that two stores can be compared whole.
   std::vector<Words> Slots(const ConvGlobals& globals)
   {
      std::vector<Words> slots;
      for (size_t slot = 0; slot < globals.GetSlotCount(); ++slot)
         slots.push_back(globals.GetGlobals(slot));
      return slots;
   }

   /// records told apart by their one value
   std::vector<ConvGlobals::SlotRecord> Records(const std::vector<size_t>& slots)
   {
      std::vector<ConvGlobals::SlotRecord> records;
      for (size_t index = 0; index < slots.size(); ++index)
         records.push_back({ slots[index], { static_cast<Uint16>(100 + index) } });
      return records;
   }
}

// The records of a file at once end as they would one after the other, in
// ascending order, with repeats, gaps and on a store that holds entries; few
// records and many, near and far slots.
TEST(ConvGlobals, RecordsAtOnceEndAsOneByOne)
{
   // The fixed seed 7 keeps the random slot lists the same on every run.
   std::mt19937 random(7);
   std::vector<size_t> manySlots;
   for (int index = 0; index < 300; ++index)
      manySlots.push_back(random() % 40);
   std::vector<size_t> fewFarSlots;
   for (int index = 0; index < 20; ++index)
      fewFarSlots.push_back(random() % 2 == 0 ? random() % 8 : 65000 + random() % 535);
   std::vector<size_t> manyFarSlots;
   for (int index = 0; index < 600; ++index)
      manyFarSlots.push_back(random() % 2 == 0 ? random() % 40 : 1000 + random() % 1000);

   struct Case { const char* name; std::vector<size_t> before; std::vector<size_t> slots; };
   const Case cases[] =
   {
      { "nothing", {}, {} },
      { "ascending", {}, { 0, 1, 2, 3 } },
      { "gaps", {}, { 1, 4, 9 } },
      { "repeats go in front", {}, { 0, 1, 1, 1, 0, 2 } },
      { "descending", {}, { 5, 3, 1, 0 } },
      { "on a filled store", { 0, 1, 2 }, { 1, 6, 0, 3 } },
      { "random", { 0, 3 }, manySlots },
      { "few and far", {}, fewFarSlots },
      { "few and far on a filled store", { 0, 1, 2, 5 }, fewFarSlots },
      { "many and far", {}, manyFarSlots },
   };

   for (const Case& c : cases)
   {
      ConvGlobals oneByOne;
      ConvGlobals atOnce;
      // Both stores get the same starting entries, each slot holding its own number, before the
      // records go in.
      for (size_t slot : c.before)
      {
         oneByOne.InsertGlobals(slot, { static_cast<Uint16>(slot) });
         atOnce.InsertGlobals(slot, { static_cast<Uint16>(slot) });
      }
      for (ConvGlobals::SlotRecord& record : Records(c.slots))
         oneByOne.InsertGlobals(record.conversationSlot, record.globals);
      atOnce.InsertGlobals(Records(c.slots));

      EXPECT_EQ(Slots(oneByOne), Slots(atOnce)) << c.name;
   }
}

TEST(ConvGlobals, OnlyNamedSlotsAreStored)
{
   // a record of slot 65535 makes all slots before it, empty and not stored
   ConvGlobals globals;
   globals.InsertGlobals({ { 65535, { 5 } }, { 3, { 3 } } });
   // Filling slot 65535 makes the count 65536; the record for slot 3 then goes in front and moves
   // it to 65536, so the count ends at 65537.
   ASSERT_EQ(65537u, globals.GetSlotCount());
   ASSERT_EQ(2u, globals.GetStoredSlots().size());
   EXPECT_EQ(3u, globals.GetStoredSlots()[0].slot);
   EXPECT_EQ(65536u, globals.GetStoredSlots()[1].slot);
   const ConvGlobals& reading = globals;
   EXPECT_EQ(Words{ 5 }, reading.GetGlobals(65536));
   EXPECT_TRUE(reading.GetGlobals(65535).empty());
   EXPECT_EQ(2u, reading.GetStoredSlots().size());

   // writing an empty slot stores it
   globals.GetGlobals(69).push_back(9);
   ASSERT_EQ(3u, globals.GetStoredSlots().size());
   // Stored slots stay in slot order, so 69 sits between 3 and 65536.
   EXPECT_EQ(69u, globals.GetStoredSlots()[1].slot);
}

TEST(ConvGlobals, ZerosAfterARecordsValuesAreMadeWhenAskedFor)
{
   ConvGlobals globals;
   // The first record puts {7, 8} with a count of 5 at slot 1 behind a gap at 0; the second goes
   // in at 0, pushing the gap to 1 and the values to 2.
   globals.InsertGlobals({ { 1, { 7, 8 }, 5 }, { 0, {}, 3 } });
   ASSERT_EQ(3u, globals.GetSlotCount());
   // stored: the values alone
   ASSERT_EQ(2u, globals.GetStoredSlots().size());
   EXPECT_TRUE(globals.GetStoredSlots()[0].globals.empty());
   EXPECT_EQ((Words{ 7, 8 }), globals.GetStoredSlots()[1].globals);

   const ConvGlobals& reading = globals;
   EXPECT_EQ((Words{ 0, 0, 0 }), reading.GetGlobals(0));
   EXPECT_EQ((Words{ 7, 8, 0, 0, 0 }), reading.GetGlobals(2));
   // The count is the record's third field, 5, not the two stored values; the gap slot counts 0.
   EXPECT_EQ(5u, reading.GetGlobalCount(2));
   EXPECT_EQ(0u, reading.GetGlobalCount(1));

   // written, the slot keeps its zeros and what was written
   globals.GetGlobals(2)[4] = 9;
   EXPECT_EQ((Words{ 7, 8, 0, 0, 9 }), globals.GetStoredSlots()[1].globals);
   EXPECT_EQ((Words{ 7, 8, 0, 0, 9 }), reading.GetGlobals(2));
}
