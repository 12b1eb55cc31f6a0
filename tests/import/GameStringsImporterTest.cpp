#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "base/Uw2Decode.hpp"
#include "import/GameStringsImporter.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/StringsWriter.hpp"
#include "underworld/GameStrings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace
{
   using Bytes = std::vector<Uint8>;
   using Node = std::array<Uint8, 4>; // symbol, unused, left, right
   constexpr Uint8 c_none = 255;

   /// a block as stored: string offsets and the coded data after them
   struct RawBlock
   {
      Uint16 number;
      std::vector<Uint16> offsets;
      Bytes data;
   };

   void Put16(Bytes& out, Uint32 value)
   {
      out.push_back(static_cast<Uint8>(value));
      out.push_back(static_cast<Uint8>(value >> 8));
   }

   void Put32(Bytes& out, Uint32 value)
   {
      Put16(out, value & 0xFFFF);
      Put16(out, value >> 16);
   }

   Bytes BuildPak(const std::vector<Node>& nodes, const std::vector<RawBlock>& blocks)
   {
      Bytes out;
      Put16(out, static_cast<Uint32>(nodes.size()));
      for (const Node& node : nodes)
         out.insert(out.end(), node.begin(), node.end());

      Put16(out, static_cast<Uint32>(blocks.size()));
      Uint32 offset = static_cast<Uint32>(out.size() + 6 * blocks.size());
      for (const RawBlock& block : blocks)
      {
         Put16(out, block.number);
         Put32(out, offset);
         offset += static_cast<Uint32>(2 + 2 * block.offsets.size() + block.data.size());
      }

      for (const RawBlock& block : blocks)
      {
         Put16(out, static_cast<Uint32>(block.offsets.size()));
         for (Uint16 stringOffset : block.offsets)
            Put16(out, stringOffset);
         out.insert(out.end(), block.data.begin(), block.data.end());
      }
      return out;
   }

   /// the tree of two symbols: bit 0 gives "a", bit 1 ends the string
   const std::vector<Node> c_treeA = { { 'a', 0, c_none, c_none }, { '|', 0, c_none, c_none }, { 0, 0, 0, 1 } };

   void Load(GameStrings& strings, const Bytes& pak)
   {
      GameStringsImporter importer(strings);
      importer.LoadStringsPak(Base::MakeOwnedMemoryFile(pak).GetRWops());
   }

   std::string LoadError(const Bytes& pak)
   {
      GameStrings strings;
      try
      {
         Load(strings, pak);
      }
      catch (const Base::Exception& e)
      {
         return e.what();
      }
      return "no exception";
   }

   /// The decoding rules bit by bit, as plainly as they read, to check the
   /// importer's table-driven decoder against. Valid trees only.
   std::vector<std::string> ReferenceDecode(const Bytes& pak, Uint16 blockNumber)
   {
      auto byteAt = [&](size_t pos) -> unsigned int { return pos < pak.size() ? pak[pos] : 0u; };
      auto word = [&](size_t pos) { return byteAt(pos) | (byteAt(pos + 1) << 8); };
      size_t numNodes = word(0);
      size_t directory = 2 + 4 * numNodes + 2;
      size_t blockOffset = 0;
      for (size_t i = 0; i < word(2 + 4 * numNodes); i++)
      {
         if (word(directory + 6 * i) == blockNumber)
            blockOffset = word(directory + 6 * i + 2) | (word(directory + 6 * i + 4) << 16);
      }

      std::vector<std::string> result;
      size_t count = word(blockOffset);
      for (size_t index = 0; index < count; index++)
      {
         size_t pos = blockOffset + 2 + 2 * count + word(blockOffset + 2 + 2 * index);
         std::string text;
         unsigned int buffer = 0;
         int bitsLeft = 0;
         bool atEnd = false;
         while (!atEnd)
         {
            size_t node = numNodes - 1;
            while (byteAt(2 + 4 * node + 2) != 255 && byteAt(2 + 4 * node + 3) != 255)
            {
               if (bitsLeft == 0)
               {
                  if (pos >= pak.size()) { atEnd = true; break; }
                  buffer = pak[pos++];
                  bitsLeft = 8;
               }
               bitsLeft--;
               node = byteAt(2 + 4 * node + 2 + ((buffer >> bitsLeft) & 1));
            }
            if (atEnd || byteAt(2 + 4 * node) == '|')
               break;
            text += static_cast<char>(byteAt(2 + 4 * node));
         }
         result.push_back(text);
      }
      return result;
   }

   std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxLength, bool skewed)
   {
      std::string text(random() % (maxLength + 1), ' ');
      for (char& ch : text)
      {
         size_t pick = random() % alphabet.size();
         if (skewed)
         {
            // geometric frequencies give codes much longer than ten bits
            pick = 0;
            while (pick + 1 < alphabet.size() && random() % 2 == 0)
               pick++;
         }
         ch = alphabet[pick];
      }
      return text;
   }
}

TEST(GameStringsImporter, RoundTripsWrittenStrings)
{
   std::string alphabet;
   for (int ch = 1; ch < 256 && alphabet.size() < 127; ch += 2)
      if (ch != '|')
         alphabet += static_cast<char>(ch);

   std::mt19937 random(1234);
   for (bool skewed : { false, true })
   {
      GameKit::StringBlocks blocks;
      for (int block = 0; block < 40; block++)
      {
         auto& strings = blocks[static_cast<Uint16>(block * 37 + 1)];
         // some strings longer than the runs in which the decoder gathers
         // its characters
         for (int index = 0; index < 30; index++)
            strings.push_back(RandomText(random, alphabet, index % 6 == 0 ? 1200 : 60, skewed));
      }
      blocks[0xffff] = {};
      blocks[0x0100] = { "", "", "" };

      GameStrings strings;
      Load(strings, GameKit::StringsWriter::Write(blocks));
      for (const auto& [number, texts] : blocks)
      {
         ASSERT_TRUE(strings.IsBlockAvail(number));
         EXPECT_EQ(texts, strings.GetStringBlock(number)) << "block " << number << (skewed ? " skewed" : "");
      }
      EXPECT_EQ(blocks.size(), strings.GetStringBlockSet().size());
   }
}

TEST(GameStringsImporter, TableDecoderMatchesTheBitRules)
{
   // valid trees, random coded bits: strings end at "|" or at the end of the file
   std::mt19937 random(99);
   for (int round = 0; round < 200; round++)
   {
      GameKit::StringBlocks source = { { 5, { RandomText(random, "abcdefghijklmnopqrstuvw", 20, true) } } };
      Bytes pak = GameKit::StringsWriter::Write(source);
      Bytes data(random() % 60);
      for (Uint8& value : data)
         value = static_cast<Uint8>(random());
      std::vector<Uint16> offsets;
      for (size_t i = 0, n = random() % 8; i < n; i++)
         offsets.push_back(static_cast<Uint16>(random() % (data.size() + 3)));

      // rebuild the file with the written tree and the random block
      size_t numNodes = pak[0] | (pak[1] << 8);
      std::vector<Node> nodes;
      for (size_t node = 0; node < numNodes; node++)
         nodes.push_back({ pak[2 + 4 * node], pak[3 + 4 * node], pak[4 + 4 * node], pak[5 + 4 * node] });
      Bytes randomPak = BuildPak(nodes, { { 5, offsets, data } });

      GameStrings strings;
      Load(strings, randomPak);
      ASSERT_EQ(ReferenceDecode(randomPak, 5), strings.GetStringBlock(5)) << "round " << round;
   }
}

TEST(GameStringsImporter, DecodesEdgeCasesOfTheFormat)
{
   // 300 nodes: the root, the last of them, sends bit 0 to node 254 ("b")
   // and bit 1 to node 1 ("|"); no other node is visited
   std::vector<Node> wide(300, Node{ 'x', 0, c_none, c_none });
   wide[1] = { '|', 0, c_none, c_none };
   wide[254] = { 'b', 0, c_none, c_none };
   wide[299] = { 0, 0, 254, 1 };

   struct Case { const char* name; std::vector<Node> nodes; RawBlock block; std::vector<std::string> expected; };
   const Case cases[] =
   {
      { "no strings", c_treeA, { 1, {}, {} }, {} },
      // 0x00: eight "a" and the file ends without "|"
      { "bits run to the end", c_treeA, { 1, { 0 }, { 0x00 } }, { "aaaaaaaa" } },
      { "long run to the end", c_treeA, { 1, { 0 }, { 0x00, 0x00, 0x00 } }, { std::string(24, 'a') } },
      // 0x80: the first symbol ends the string
      { "empty string", c_treeA, { 1, { 0 }, { 0x80 } }, { "" } },
      // 0x20: a a |; bits after "|" are not used; 0x40: a |
      { "strings start at own bytes", c_treeA, { 1, { 0, 1, 0 }, { 0x20, 0x40 } }, { "aa", "a", "aa" } },
      { "offset beyond the end", c_treeA, { 1, { 0, 500 }, { 0x40 } }, { "a", "" } },
      // a tree of one "|" leaf decodes without consuming bits
      { "single end leaf", { { '|', 0, c_none, c_none } }, { 1, { 0, 0, 3 }, { 0x12 } }, { "", "", "" } },
      // a node with only one child counts as a leaf
      { "half leaf", { { 'a', 0, c_none, c_none }, { '|', 0, 0, c_none }, { 0, 0, 0, 1 } },
         { 1, { 0 }, { 0x20 } }, { "aa" } },
      // 0x20: b b |
      { "root past node 255", wide, { 1, { 0 }, { 0x20 } }, { "bb" } },
   };

   for (const Case& c : cases)
   {
      GameStrings strings;
      Load(strings, BuildPak(c.nodes, { c.block }));
      EXPECT_TRUE(strings.IsBlockAvail(1)) << c.name;
      EXPECT_EQ(c.expected, strings.GetStringBlock(1)) << c.name;
   }
}

TEST(GameStringsImporter, LaterDirectoryEntryWins)
{
   Bytes pak = BuildPak(c_treeA, { { 7, { 0 }, { 0x20 } }, { 7, { 0 }, { 0x40 } } });
   GameStrings strings;
   Load(strings, pak);
   EXPECT_EQ(std::vector<std::string>{ "a" }, strings.GetStringBlock(7));
}

TEST(GameStringsImporter, RejectsBrokenTrees)
{
   const std::string outOfRange = "strings.pak: invalid huffman tree (child node out of range)";
   const std::string cycle = "strings.pak: invalid huffman tree (cycle)";
   struct Case { const char* name; std::vector<Node> nodes; Bytes data; std::string message; };
   const Case cases[] =
   {
      { "no nodes", {}, { 0x00 }, "strings.pak: invalid huffman tree (no nodes)" },
      { "no nodes, no bits", {}, {}, "strings.pak: invalid huffman tree (no nodes)" },
      { "single symbol without end", { { 'x', 0, c_none, c_none } }, { 0x00 },
         "strings.pak: invalid huffman tree (a single symbol that never ends a string)" },
      { "single symbol without end, no bits", { { 'x', 0, c_none, c_none } }, {},
         "strings.pak: invalid huffman tree (a single symbol that never ends a string)" },
      { "child beyond the table", { { 'a', 0, c_none, c_none }, { 0, 0, 0, 7 } }, { 0x80 }, outOfRange },
      { "child beyond the table deep", { { 'a', 0, c_none, c_none }, { 0, 0, 0, 9 }, { 0, 0, 0, 1 } }, { 0xC0 }, outOfRange },
      // the root's right child is the root itself
      { "root cycle", { { 'a', 0, c_none, c_none }, { 0, 0, 0, 1 } }, { 0xFF, 0xFF }, cycle },
      { "two node cycle", { { 'a', 0, c_none, c_none }, { 0, 0, 0, 2 }, { 0, 0, 0, 1 } }, { 0xFF, 0xFF }, cycle },
      // 00010: three turns of the root's loop, then "a" five nodes deep in
      // a tree of four; the table's bits hold it, and it is refused there too
      { "cycle that reaches a leaf", { { 'a', 0, c_none, c_none }, { '|', 0, c_none, c_none }, { 0, 0, 0, 1 },
         { 0, 0, 3, 2 } }, { 0x16, 0x00 }, cycle },
   };

   for (const Case& c : cases)
      EXPECT_EQ(c.message, LoadError(BuildPak(c.nodes, { { 1, { 0 }, c.data } }))) << c.name;

   // a stream that is not there (a zip member that its archive can't
   // deliver) ends like a file that can't be opened
   try
   {
      GameStrings strings;
      GameStringsImporter(strings).LoadStringsPak(Base::SDL_RWopsPtr());
      FAIL() << "no exception";
   }
   catch (const Base::Exception& e)
   {
      EXPECT_STREQ("could not open file strings.pak", e.what());
   }

   // a broken tree hurts only when a string is decoded
   EXPECT_EQ("no exception", LoadError(BuildPak({}, { { 1, {}, {} } })));
}

TEST(GameStringsImporter, SurvivesTruncatedAndOversizedFiles)
{
   Bytes pak = BuildPak(c_treeA, { { 3, { 0, 1 }, { 0x20, 0x00, 0x00 } } });

   // every cut of a valid file loads or fails with a message of its own
   for (size_t length = 0; length <= pak.size(); length++)
   {
      GameStrings strings;
      EXPECT_NO_THROW(Load(strings, Bytes(pak.begin(), pak.begin() + static_cast<long>(length)))) << length;
   }

   // 65535 strings that all decode to 32000 characters ask for 2 GB
   RawBlock huge{ 1, std::vector<Uint16>(65535, 0), Bytes(4000, 0x00) };
   EXPECT_EQ("strings.pak: the decoded strings exceed the size limit", LoadError(BuildPak(c_treeA, { huge })));
}

TEST(GameStringsImporter, OpensFilesByPathAndThroughTheResourceManager)
{
   TestSupport::TempFolder folder;
   GameKit::StringBlocks blocks = { { 0x0e01, { "hello", "world" } } };
   folder.WriteFile("data/strings.pak", GameKit::StringsWriter::Write(blocks));

   GameStrings byPath;
   GameStringsImporter(byPath).LoadStringsPakFile(folder.Path() + "data/strings.pak");
   EXPECT_EQ(blocks[0x0e01], byPath.GetStringBlock(0x0e01));

   try
   {
      GameStringsImporter(byPath).LoadStringsPakFile(folder.Path() + "missing.pak");
      FAIL() << "no exception";
   }
   catch (const Base::Exception& e)
   {
      EXPECT_STREQ("could not open file strings.pak", e.what());
   }

   Base::Settings settings;
   settings.SetValue(Base::settingUnderworldPath, folder.Path());
   settings.SetValue(Base::settingUw1Path, folder.Path());
   settings.SetValue(Base::settingUw2Path, folder.Path());
   settings.SetValue(Base::settingGxdataPath, folder.Path());
   Base::ResourceManager manager(settings);

   GameStrings byManager;
   GameStringsImporter(byManager).LoadStringsPakFile(manager);
   EXPECT_EQ(blocks[0x0e01], byManager.GetStringBlock(0x0e01));

   TestSupport::TempFolder empty;
   settings.SetValue(Base::settingUnderworldPath, empty.Path());
   settings.SetValue(Base::settingUw1Path, empty.Path());
   settings.SetValue(Base::settingUw2Path, empty.Path());
   Base::ResourceManager emptyManager(settings);
   try
   {
      GameStringsImporter(byManager).LoadStringsPakFile(emptyManager);
      FAIL() << "no exception";
   }
   catch (const Base::FileSystemException& e)
   {
      EXPECT_STREQ("couldn't find uw game file", e.what());
   }
}

TEST(GameStringsImporter, CountBeyondTheFileKeepsTheBackedStrings)
{
   // one offset word at the file's end; the count claims 65535 strings
   Bytes pak = BuildPak(c_treeA, { { 1, { 0 }, {} } });
   pak[pak.size() - 4] = 0xff;
   pak[pak.size() - 3] = 0xff;

   GameStrings strings;
   Load(strings, pak);
   EXPECT_EQ(std::vector<std::string>{ "" }, strings.GetStringBlock(1));
}

TEST(GameStringsImporter, SharedBitsAreLimitedByTheFileSize)
{
   // a thousand strings that all start at the same 1000 zero bytes: eight
   // million "a" from a file of 3 KB, far more than 32 bytes a file byte
   RawBlock shared{ 1, std::vector<Uint16>(1000, 0), Bytes(1000, 0x00) };
   EXPECT_EQ("strings.pak: the decoded strings exceed the size limit", LoadError(BuildPak(c_treeA, { shared })));

   // four of them (32,000 "a" from 1 KB) stay below it, five don't
   RawBlock fewer{ 1, std::vector<Uint16>(4, 0), Bytes(1000, 0x00) };
   EXPECT_EQ("no exception", LoadError(BuildPak(c_treeA, { fewer })));
   fewer.offsets.push_back(0);
   EXPECT_EQ("strings.pak: the decoded strings exceed the size limit", LoadError(BuildPak(c_treeA, { fewer })));
}

TEST(GameStringsImporter, SharedLongCodesAreLimitedByTheFileSize)
{
   // a chain of 200 nodes: 200 zero bits walk down to "a", a one ends the
   // string. The 1000 zero bytes hold 40 such codes; a string decodes
   // 40 "a" and walks 8,000 bits one at a time.
   std::vector<Node> chain = { { 'a', 0, c_none, c_none }, { '|', 0, c_none, c_none } };
   for (Uint8 node = 2; node < 202; node++)
      chain.push_back({ 0, 0, static_cast<Uint8>(node == 2 ? 0 : node - 1), 1 });

   RawBlock one{ 1, { 0 }, Bytes(1000, 0x00) };
   GameStrings strings;
   Load(strings, BuildPak(chain, { one }));
   EXPECT_EQ(std::vector<std::string>{ std::string(40, 'a') }, strings.GetStringBlock(1));

   // a thousand strings that start a byte apart in the same bits would walk
   // four million of them for a file of 4 KB, and decode only 20,000 "a"
   RawBlock shared{ 1, {}, Bytes(1000, 0x00) };
   for (Uint16 offset = 0; offset < 1000; offset++)
      shared.offsets.push_back(offset);
   EXPECT_EQ("strings.pak: the decoded strings exceed the size limit", LoadError(BuildPak(chain, { shared })));
}

TEST(GameStringsImporter, StringsThatShareTheirStartDecodeAlike)
{
   // starts 256 bytes apart share a slot of the importer's recent strings:
   // 0x40 is "a", 0x20 is "aa"
   Bytes data(300, 0xFF);
   data[0] = 0x40;
   data[256] = 0x20;
   GameStrings strings;
   Load(strings, BuildPak(c_treeA, { { 1, { 0, 256, 0, 256 }, data } }));
   EXPECT_EQ((std::vector<std::string>{ "a", "aa", "a", "aa" }), strings.GetStringBlock(1));

   // one importer, two files: the second one's strings come from its own bits
   GameStringsImporter importer(strings);
   importer.LoadStringsPak(Base::MakeOwnedMemoryFile(BuildPak(c_treeA, { { 2, { 0, 0 }, { 0x40 } } })).GetRWops());
   importer.LoadStringsPak(Base::MakeOwnedMemoryFile(BuildPak(c_treeA, { { 2, { 0, 0 }, { 0x20 } } })).GetRWops());
   EXPECT_EQ((std::vector<std::string>{ "aa", "aa" }), strings.GetStringBlock(2));
}
