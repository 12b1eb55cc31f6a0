#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "base/Uw2Decode.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "support/StallingStream.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/GlobalsWriter.hpp"
#include "gamekit/ZipWriter.hpp"
#include "underworld/ConvGlobals.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
   using Words = std::vector<Uint16>;
   using Records = std::vector<GameKit::GlobalsRecord>;

   std::vector<Words> Slots(const ConvGlobals& globals)
   {
      std::vector<Words> slots;
      for (size_t slot = 0; slot < globals.GetSlotCount(); slot++)
         slots.push_back(globals.GetGlobals(slot));
      return slots;
   }

   void LoadBytes(ConvGlobals& globals, const std::vector<Uint8>& bytes, bool initialFile)
   {
      Base::File file = Base::MakeOwnedMemoryFile(bytes);
      ConvGlobalsImporter().LoadConvGlobals(globals, file, initialFile);
   }

   /// a game folder and a resource manager over it
   struct GameFolder
   {
      GameFolder()
      {
         settings.SetValue(Base::settingUnderworldPath, folder.Path());
         settings.SetValue(Base::settingUw1Path, folder.Path());
         settings.SetValue(Base::settingUw2Path, folder.Path());
         settings.SetValue(Base::settingGxdataPath, folder.Path());
      }

      Base::ResourceManager& Manager()
      {
         manager = std::make_unique<Base::ResourceManager>(settings);
         return *manager;
      }

      TestSupport::TempFolder folder;
      Base::Settings settings;
      std::unique_ptr<Base::ResourceManager> manager;
   };

   const Records c_records = { { 0, { 1, 2, 3 } }, { 1, {} }, { 2, { 10, 20, 30, 40, 50 } } };
}

TEST(ConvGlobalsImporter, TheFileNameChoosesTheLayout)
{
   GameFolder game;
   game.folder.WriteFile("data/babglobs.dat", GameKit::GlobalsWriter::WriteInitial(c_records));
   game.folder.WriteFile("save1/bglobals.dat", GameKit::GlobalsWriter::WriteSaved(c_records));
   game.folder.WriteFile("mybabglobs.dat.bak", GameKit::GlobalsWriter::WriteInitial(c_records));

   struct Case { const char* fileName; std::vector<Words> expected; };
   const Case cases[] =
   {
      { "data/babglobs.dat", { Words(3, 0), {}, Words(5, 0) } },
      { "save1/bglobals.dat", { { 1, 2, 3 }, {}, { 10, 20, 30, 40, 50 } } },
      // the name test finds the text anywhere in the name
      { "mybabglobs.dat.bak", { Words(3, 0), {}, Words(5, 0) } },
   };

   for (const Case& c : cases)
   {
      ConvGlobals globals;
      ConvGlobalsImporter().LoadConvGlobals(globals, game.Manager(), c.fileName);
      EXPECT_EQ(c.expected, Slots(globals)) << c.fileName;
   }
}

TEST(ConvGlobalsImporter, MissingFileThrows)
{
   GameFolder game;
   ConvGlobals globals;
   try
   {
      ConvGlobalsImporter().LoadConvGlobals(globals, game.Manager(), "save9/bglobals.dat");
      FAIL() << "no exception";
   }
   catch (const Base::FileSystemException& e)
   {
      EXPECT_STREQ("couldn't find uw game file", e.what());
   }
}

TEST(ConvGlobalsImporter, InsertsRecordsAtTheirSlots)
{
   // slots jump from 1 to 4: slots 2 and 3 are empty
   ConvGlobals globals;
   LoadBytes(globals, GameKit::GlobalsWriter::WriteSaved({ { 0, { 5 } }, { 1, { 6 } }, { 4, { 7, 8 } } }), false);
   EXPECT_EQ((std::vector<Words>{ { 5 }, { 6 }, {}, {}, { 7, 8 } }), Slots(globals));

   // the store is not cleared; a record for a filled slot goes in front of it
   LoadBytes(globals, GameKit::GlobalsWriter::WriteSaved({ { 1, { 9 } } }), false);
   EXPECT_EQ((std::vector<Words>{ { 5 }, { 9 }, { 6 }, {}, {}, { 7, 8 } }), Slots(globals));
}

TEST(ConvGlobalsImporter, TruncatedRecordsReadAsZeros)
{
   std::vector<Uint8> saved = GameKit::GlobalsWriter::WriteSaved({ { 0, { 1 } }, { 1, { 2, 3, 4 } } });

   // 16 bytes: (0, 1, [1]) and (1, 3, [2, 3, 4]); each case cuts bytes off the end
   struct Case { size_t cut; std::vector<Words> expected; };
   const Case cases[] =
   {
      { 0, { { 1 }, { 2, 3, 4 } } },
      { 2, { { 1 }, { 2, 3, 0 } } },
      { 6, { { 1 }, { 0, 0, 0 } } },   // all values of the last record missing
      { 8, { { 1 }, {} } },            // its count missing
      { 10, { { 1 } } },
      { 12, { { 0 } } },
      { 16, {} },
   };

   for (const Case& c : cases)
   {
      ConvGlobals globals;
      std::vector<Uint8> bytes(saved.begin(), saved.begin() + static_cast<long>(saved.size() - c.cut));
      LoadBytes(globals, bytes, false);
      EXPECT_EQ(c.expected, Slots(globals)) << "cut " << c.cut;
   }
}

// A count beyond the conversation stack would take memory that no
// conversation can use: the file is refused with the slot named.
TEST(ConvGlobalsImporter, CountBeyondTheStackIsRefused)
{
   struct Case { const char* fileName; std::vector<Uint8> bytes; const char* message; };
   const Case cases[] =
   {
      { "data/babglobs.dat", { 0, 0, 2, 0, 7, 0, 0xff, 0xff }, "slot 7 has 65535 globals" },
      { "save1/bglobals.dat", { 3, 1, 0x01, 0x10 }, "slot 259 has 4097 globals" },
   };

   for (const Case& c : cases)
   {
      GameFolder game;
      game.folder.WriteFile(c.fileName, c.bytes);
      ConvGlobals globals;
      try
      {
         ConvGlobalsImporter().LoadConvGlobals(globals, game.Manager(), c.fileName);
         ADD_FAILURE() << "no exception for " << c.fileName;
      }
      catch (const Base::Exception& e)
      {
         EXPECT_EQ(std::string("error loading conv. globals file: ") + c.fileName + ": " + c.message +
            ", more than the conversation stack holds (4096 words)", e.what());
      }
   }

   // the most a stack holds is loaded
   ConvGlobals globals;
   LoadBytes(globals, { 0, 0, 0x00, 0x10 }, true);
   EXPECT_EQ((std::vector<Words>{ Words(4096, 0) }), Slots(globals));
}

// What a file keeps follows its bytes: 4-byte records of the initial file
// that each claim the most globals a stack holds keep their counts, not 8 KB
// of zeros each, and a saved file keeps the values it holds. The zeros come
// when a slot's globals are asked for. (Time and memory: bench/import.)
TEST(ConvGlobalsImporter, AFileKeepsWhatItsBytesHold)
{
   struct Case
   {
      const char* name;
      std::vector<Uint8> bytes;
      bool initialFile;
      size_t slots;
      size_t valuesKept;
   };
   // 262,144 records of 4 bytes, a megabyte, each claiming 4096 globals
   std::vector<Uint8> claims;
   for (size_t record = 0; record < 262144; ++record)
      claims.insert(claims.end(), { static_cast<Uint8>(record), static_cast<Uint8>(record >> 8), 0x00, 0x10 });
   const Case cases[] =
   {
      { "an initial file of claims", claims, true, 262144, 0 },
      { "a saved file that ends after three values", { 5, 0, 0x00, 0x10, 1, 0, 2, 0, 3, 0 }, false, 6, 3 },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      ConvGlobals globals;
      LoadBytes(globals, c.bytes, c.initialFile);
      ASSERT_EQ(c.slots, globals.GetSlotCount());
      size_t valuesKept = 0;
      for (const ConvGlobals::Entry& entry : globals.GetStoredSlots())
      {
         valuesKept += entry.globals.size();
         EXPECT_EQ(4096u, entry.count);
      }
      EXPECT_EQ(c.valuesKept, valuesKept);

      // a conversation of the last slot gets its values and then zeros
      const ConvGlobals& reading = globals;
      Words expected(4096, 0);
      for (size_t index = 0; index < c.valuesKept; ++index)
         expected[index] = static_cast<Uint16>(index + 1);
      EXPECT_EQ(expected, reading.GetGlobals(c.slots - 1));
      EXPECT_EQ(4096u, reading.GetGlobalCount(c.slots - 1));
   }
}

// Each record moves the store on by one entry at most: a file that names the
// same slot over and over loads in time that grows with its size alone.
TEST(ConvGlobalsImporter, RepeatedSlotsLoadInOrder)
{
   Records records;
   for (Uint16 index = 0; index < 20000; ++index)
      records.push_back({ 0, { index } });

   ConvGlobals globals;
   LoadBytes(globals, GameKit::GlobalsWriter::WriteSaved(records), false);
   ASSERT_EQ(20000u, globals.GetSlotCount());
   EXPECT_EQ(Words{ 19999 }, globals.GetGlobals(0)); // the last record went in front
   EXPECT_EQ(Words{ 0 }, globals.GetGlobals(19999));
}

// A zip member whose directory claims more than its data holds: the records
// end where the data does.
TEST(ConvGlobalsImporter, MemberThatHoldsLessThanItClaimsEndsWithItsData)
{
   std::vector<Uint8> saved = GameKit::GlobalsWriter::WriteSaved(c_records);
   GameKit::ZipWriter zip;
   zip.AddMember("uw.exe", "MZ");
   zip.AddMember("data/lev.ark", "levels");
   zip.AddMember("save1/bglobals.dat", std::vector<unsigned char>(saved.begin(), saved.end()),
      GameKit::ZipWriter::methodDeflated);
   zip.ClaimSize(static_cast<unsigned long>(saved.size() + 6));

   GameFolder game;
   ASSERT_TRUE(zip.WriteTo(game.folder.Path() + "game.zip"));
   ConvGlobals globals;
   ConvGlobalsImporter().LoadConvGlobals(globals, game.Manager(), "save1/bglobals.dat");
   EXPECT_EQ((std::vector<Words>{ { 1, 2, 3 }, {}, { 10, 20, 30, 40, 50 } }), Slots(globals));
}

// A stream that stops before the length it claims: the records end with its
// data instead of repeating an empty record for ever.
TEST(ConvGlobalsImporter, StreamThatStopsEndsTheRecords)
{
   for (bool initialFile : { false, true })
   {
      std::vector<Uint8> bytes = initialFile ? GameKit::GlobalsWriter::WriteInitial(c_records) :
         GameKit::GlobalsWriter::WriteSaved(c_records);
      Base::File file(TestSupport::MakeStallingStream({ bytes.begin(), bytes.end() }, 1000000));

      ConvGlobals globals;
      ConvGlobalsImporter().LoadConvGlobals(globals, file, initialFile);
      std::vector<Words> expected = initialFile ? std::vector<Words>{ Words(3, 0), {}, Words(5, 0) } :
         std::vector<Words>{ { 1, 2, 3 }, {}, { 10, 20, 30, 40, 50 } };
      EXPECT_EQ(expected, Slots(globals)) << (initialFile ? "initial" : "saved");
   }
}
