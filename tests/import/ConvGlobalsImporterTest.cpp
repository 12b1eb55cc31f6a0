#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "base/Uw2Decode.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "support/TempFolder.hpp"
#include "tools/gamekit/GlobalsWriter.hpp"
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
