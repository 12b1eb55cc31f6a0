/*
 * Tests GameStrings through GameStringsImporter: Load writes a strings pack to memory with
 * GameKit::StringsWriter and has the importer read it, so each test builds its own blocks. Lookups
 * go by block id and index. Missing blocks or indices are reported to the sink given to the
 * constructor, and a second load replaces only the blocks it carries.
 */
#include "base/Uw2Decode.hpp"
#include "import/GameStringsImporter.hpp"
#include "gamekit/StringsWriter.hpp"
#include "underworld/GameStrings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
   void Load(GameStrings& strings, const GameKit::StringBlocks& blocks)
   {
      GameStringsImporter importer(strings);
      // The pack is written to memory and read back through GetRWops, so no file on disk is
      // needed.
      importer.LoadStringsPak(Base::MakeOwnedMemoryFile(GameKit::StringsWriter::Write(blocks)).GetRWops());
   }
}

TEST(GameStrings, LooksUpStringsByBlockAndIndex)
{
   GameStrings strings;
   // Block 0x0e00 is written with no strings, to check that an empty block still counts as
   // present.
   Load(strings, { { 0x0001, { "first", "second" } }, { 0x0e00, {} } });

   EXPECT_TRUE(strings.IsBlockAvail(0x0001));
   EXPECT_TRUE(strings.IsBlockAvail(0x0e00)); // an empty block is available
   EXPECT_FALSE(strings.IsBlockAvail(0x0002));
   EXPECT_EQ((std::set<Uint16>{ 0x0001, 0x0e00 }), strings.GetStringBlockSet());

   EXPECT_EQ("second", strings.GetString(0x0001, 1));
   EXPECT_EQ((std::vector<std::string>{ "first", "second" }), strings.GetStringBlock(0x0001));
   EXPECT_TRUE(strings.GetStringBlock(0x0e00).empty());
}

// the messages go to the sink the strings were given, and nowhere else
TEST(GameStrings, ReportsMissingBlocksAndIndices)
{
   std::string messages;
   GameStrings strings([&messages](const std::string& text) { messages += text; });
   Load(strings, { { 0x0c03, { "a", "b" } } });

   struct Case { const char* name; std::function<std::string()> lookup; const char* message; };
   const Case cases[] =
   {
      { "index at the count", [&] { return strings.GetString(0x0c03, 2); }, "string 2 in block 0c03 cannot be found\n" },
      { "unknown block", [&] { return strings.GetString(0x0abc, 0); }, "string block 0abc cannot be found\n" },
      { "unknown block list", [&] { return std::to_string(strings.GetStringBlock(0x0007).size()); },
         "string block 0007 cannot be found\n" },
   };

   for (const Case& c : cases)
   {
      messages.clear();
      testing::internal::CaptureStdout();
      std::string result = c.lookup();
      EXPECT_EQ("", testing::internal::GetCapturedStdout()) << c.name;
      EXPECT_EQ(c.message, messages) << c.name;
      // A failed lookup yields an empty string; the block-list case yields a size of 0, which the
      // lambda turns into "0".
      EXPECT_TRUE(result.empty() || result == "0") << c.name;
   }

   // the missing block's list is one shared empty list
   const std::vector<std::string>* first = &strings.GetStringBlock(1);
   const std::vector<std::string>* second = &strings.GetStringBlock(2);
   EXPECT_EQ(first, second);

   // strings without a sink report nothing
   GameStrings quiet;
   Load(quiet, {});
   testing::internal::CaptureStdout();
   EXPECT_EQ("", quiet.GetString(5, 0));
   EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST(GameStrings, SecondLoadReplacesOnlyItsBlocks)
{
   GameStrings strings;
   Load(strings, { { 1, { "one" } }, { 2, { "two", "zwei" } } });
   // Block 2 is in both loads: its two strings give way to the one of the second load, while block
   // 1, only in the first, is kept.
   Load(strings, { { 2, { "deux" } }, { 3, { "trois" } } });

   EXPECT_EQ((std::vector<std::string>{ "one" }), strings.GetStringBlock(1));
   EXPECT_EQ((std::vector<std::string>{ "deux" }), strings.GetStringBlock(2));
   EXPECT_EQ((std::vector<std::string>{ "trois" }), strings.GetStringBlock(3));
}
