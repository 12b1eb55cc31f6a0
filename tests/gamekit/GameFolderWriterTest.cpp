/*
 * Tests GameFolderWriter by writing content as a folder, or as a zip packed with ZipWriter, into a
 * temporary folder, then reading it back through the game's own loaders. ResourceManager must
 * detect the expected variant and prefix. The strings, the conversation globals and every cnv.ark
 * member must then match the content. BuildFiles returns the files in memory, and the second test
 * inspects them to confirm that the second game's archive compresses its members.
 */
#include "base/ArchiveFile.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "import/GameStringsImporter.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/GameFolderWriter.hpp"
#include "gamekit/ZipWriter.hpp"
#include "underworld/ConvGlobals.hpp"
#include "underworld/GameStrings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;

   // Every path setting points at the one folder, so detection can only find the written game.
   Base::Settings MakeSettings(const std::string& path)
   {
      Base::Settings settings;
      settings.SetValue(Base::settingUnderworldPath, path);
      settings.SetValue(Base::settingUw1Path, path);
      settings.SetValue(Base::settingUw2Path, path);
      settings.SetValue(Base::settingGxdataPath, path);
      return settings;
   }

   // Slot 3 holds 600 identical bytes, which compress well, and 6 conversation slots leave 0, 2, 4
   // and 5 empty. The globals cover slots 0, 1 and 3 with 0, 3 and 2 words.
   GameKit::GameFolderContent MakeContent(GameKit::GameVariant variant)
   {
      GameKit::GameFolderContent content;
      content.m_variant = variant;
      content.m_conversations[1] = Bytes{ 0x28, 0x08, 0, 0, 'h', 'e', 'l', 'l', 'o', 'o', 'o', 'o', 'o' };
      content.m_conversations[3] = Bytes(600, 0x16);
      content.m_conversationSlots = 6;
      content.m_strings = { { 0x0001, { "bye" } }, { 0x0e01, { "Hail, stranger.", "Who art thou?" } } };
      content.m_globals = { { 0, {} }, { 1, { 0, 0, 0 } }, { 3, { 0, 0 } } };
      return content;
   }
}

TEST(GameFolderWriter, WritesFoldersTheGameIsDetectedIn)
{
   struct Case { GameKit::GameVariant variant; Base::GameType type; const char* prefix; bool packed; };
   const Case cases[] =
   {
      { GameKit::variantUw1, Base::gameUw1, "uw1", false },
      { GameKit::variantUwDemo, Base::gameUw1, "uw_demo", false },
      { GameKit::variantUw2, Base::gameUw2, "uw2", false },
      { GameKit::variantUw1, Base::gameUw1, "uw1", true },
      { GameKit::variantUwDemo, Base::gameUw1, "uw_demo", true },
      { GameKit::variantUw2, Base::gameUw2, "uw2", true },
   };

   for (const Case& c : cases)
   {
      SCOPED_TRACE(std::string(c.prefix) + (c.packed ? " zip" : " folder"));
      GameKit::GameFolderContent content = MakeContent(c.variant);

      TestSupport::TempFolder folder;
      if (c.packed)
      {
         GameKit::ZipWriter zip;
         GameKit::GameFolderWriter::Pack(content, zip);
         ASSERT_TRUE(zip.WriteTo(folder.Path() + "game.zip"));
      }
      else
         GameKit::GameFolderWriter::Write(content, folder.Path());

      Base::Settings settings = MakeSettings(folder.Path());
      Base::ResourceManager manager(settings);
      // DetectGame stores the game type and prefix in the settings, which the next lines check.
      ASSERT_TRUE(manager.DetectGame(settings));
      EXPECT_EQ(c.type, settings.GetGameType());
      EXPECT_EQ(c.prefix, settings.GetString(Base::settingGamePrefix));

      GameStrings strings;
      GameStringsImporter(strings).LoadStringsPakFile(manager);
      for (const auto& [block, texts] : content.m_strings)
         EXPECT_EQ(texts, strings.GetStringBlock(block));

      ConvGlobals globals;
      ConvGlobalsImporter().LoadConvGlobals(globals, manager, "data/babglobs.dat");
      // The globals reach slot 3, so the file has 4 slots.
      ASSERT_EQ(4u, globals.GetSlotCount());
      EXPECT_EQ(3u, globals.GetGlobals(1).size());
      EXPECT_EQ(2u, globals.GetGlobals(3).size());

      Base::ArchiveFile ark(manager.GetResourceFile(0, "data/cnv.ark"), c.variant == GameKit::variantUw2);
      ASSERT_EQ(6u, ark.GetNumFiles());
      for (unsigned int slot = 0; slot < 6; slot++)
      {
         auto iter = content.m_conversations.find(static_cast<Uint16>(slot));
         // All 6 slots exist in the archive, but only those with content are available.
         ASSERT_EQ(iter != content.m_conversations.end(), ark.IsAvailable(slot)) << slot;
         if (iter == content.m_conversations.end())
            continue;

         Base::File member = ark.GetFile(slot);
         Bytes bytes(iter->second.size());
         // For the second game the member is compressed on disk, so equal bytes show that the
         // archive reader restores it.
         ASSERT_EQ(bytes.size(), member.ReadBuffer(bytes.data(), bytes.size()));
         EXPECT_EQ(iter->second, bytes) << slot;
      }
   }
}

TEST(GameFolderWriter, SecondGameCompressesItsConversations)
{
   GameKit::GameFolderWriter::FileMap files = GameKit::GameFolderWriter::BuildFiles(MakeContent(GameKit::variantUw2));
   const Bytes& ark = files.at("data/cnv.ark");
   // the flags word of slot 3: compressed
   size_t flagsOffset = 6 + 4 * 6 + 4 * 3;
   EXPECT_EQ(2, ark[flagsOffset] & 2);
   // The 600 repeated bytes shrink well below their size, while the first game stores them raw, so
   // its archive exceeds 600 bytes.
   EXPECT_LT(ark.size(), 600u);

   GameKit::GameFolderWriter::FileMap first = GameKit::GameFolderWriter::BuildFiles(MakeContent(GameKit::variantUw1));
   EXPECT_GT(first.at("data/cnv.ark").size(), 600u);
}
