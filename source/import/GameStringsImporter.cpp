#include "import/GameStringsImporter.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "underworld/GameStrings.hpp"

#include <SDL_endian.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
   /// zero bytes kept after the file data, so that peeking at the next bits
   /// never needs a bounds check
   constexpr size_t c_padding = 8;
}

GameStringsImporter::GameStringsImporter(GameStrings& gameStrings)
   : m_gameStrings(gameStrings)
{
}

void GameStringsImporter::LoadStringsPakFile(Base::ResourceManager& resourceManager)
{
   LoadStringsPak(resourceManager.GetResourceFile(0, "data/strings.pak"));
}

void GameStringsImporter::LoadStringsPakFile(const std::string& filename)
{
   Base::SDL_RWopsPtr rwops = Base::MakeRWopsPtr(SDL_RWFromFile(filename.c_str(), "rb"));
   if (rwops == nullptr)
      throw Base::Exception("could not open file strings.pak");

   LoadStringsPak(rwops);
}

void GameStringsImporter::LoadStringsPak(Base::SDL_RWopsPtr rwops)
{
   ReadFile(rwops);
   m_blockDirectory.clear();
   m_nodeList.clear();
   m_decodedSize = 0;
   m_decodedLimit = std::min(c_maxDecodedSize,
      c_maxDecodedPerFileByte * (static_cast<size_t>(m_fileLength) + 64));

   size_t position = 0;
   Uint16 numNodes = Read16At(position);
   position += 2;

   // a child index is a byte, and 255 means none: a descent from the root
   // visits nodes 0 to 254 and the root alone, so only those are kept, and
   // a count of 65,535 costs nothing. Nodes past the end of the file read
   // as zeros.
   m_nodeCount = numNodes;
   size_t keptNodes = std::min<size_t>(numNodes, c_noChild + 1);
   m_nodeList.reserve(keptNodes + 1);
   for (size_t index = 0; index < keptNodes; ++index)
      m_nodeList.push_back(ReadNodeAt(position + 4 * index));
   if (numNodes > keptNodes)
      m_nodeList.push_back(ReadNodeAt(position + 4 * (static_cast<size_t>(numNodes) - 1)));
   position = 2 + 4 * static_cast<size_t>(numNodes);

   Uint16 numBlocks = Read16At(position);
   position += 2;

   for (Uint16 block = 0; block < numBlocks; block++)
   {
      // entries wholly past the end of the file all read as block 0 at
      // offset 0; one stands for all of them, so that a count the file
      // cannot back costs nothing
      if (position >= static_cast<size_t>(m_fileLength))
      {
         m_blockDirectory[0] = 0;
         break;
      }

      // a block number that occurs twice keeps the later offset
      m_blockDirectory[Read16At(position)] = Read32At(position + 2);
      position += 6;
   }

   // the table is built for the first string that has bits in the file
   m_decodeTable.reset();
   m_recentStrings.fill(RecentString{});

   for (const auto& [blockNumber, offset] : m_blockDirectory)
   {
      if (!m_gameStrings.IsBlockAvail(blockNumber))
      {
         m_gameStrings.m_stringBlockSet.insert(blockNumber);
         m_gameStrings.m_allStrings[blockNumber].clear();
      }

      LoadStringBlock(offset, m_gameStrings.m_allStrings[blockNumber]);
   }

   m_file.Close();
}

void GameStringsImporter::ReadFile(Base::SDL_RWopsPtr rwops)
{
   if (rwops == nullptr)
      throw Base::Exception("could not open file strings.pak");

   m_file = Base::File(rwops);

   // the whole file is decoded, so it is read into memory at once; the zero
   // bytes after it stand for the zeros that reads past the end deliver. The
   // buffer grows with the data the stream delivers, not with the length it
   // claims: a zip member may claim more than it holds.
   m_file.Seek(0, Base::seekBegin);
   m_fileData = m_file.ReadUpTo(SIZE_MAX);

   m_fileLength = static_cast<long>(m_fileData.size());
   m_fileData.resize(m_fileData.size() + c_padding, 0);
}

Uint8 GameStringsImporter::Read8At(size_t position) const
{
   return position < static_cast<size_t>(m_fileLength) ? m_fileData[position] : 0;
}

GameStringsImporter::HuffmanNode GameStringsImporter::ReadNodeAt(size_t position) const
{
   return HuffmanNode{ Read8At(position), Read8At(position + 1), Read8At(position + 2), Read8At(position + 3) };
}

Uint16 GameStringsImporter::Read16At(size_t position) const
{
   size_t length = static_cast<size_t>(m_fileLength);
   if (position >= length)
      return 0;

   // like a stream read, the bytes before the end are taken, the rest is 0
   return static_cast<Uint16>(m_fileData[position] | (m_fileData[position + 1] << 8));
}

Uint32 GameStringsImporter::Read32At(size_t position) const
{
   size_t length = static_cast<size_t>(m_fileLength);
   if (position >= length)
      return 0;

   return static_cast<Uint32>(m_fileData[position]) |
      (static_cast<Uint32>(m_fileData[position + 1]) << 8) |
      (static_cast<Uint32>(m_fileData[position + 2]) << 16) |
      (static_cast<Uint32>(m_fileData[position + 3]) << 24);
}

void GameStringsImporter::LoadStringBlock(size_t blockOffset, std::vector<std::string>& strings)
{
   strings.clear();

   Uint16 numStrings = Read16At(blockOffset);
   size_t dataStart = blockOffset + 2 + 2 * static_cast<size_t>(numStrings);

   // the block holds the strings whose offset word starts inside the file: a
   // count that the file cannot back costs nothing
   size_t offsetsStart = blockOffset + 2;
   size_t fileLength = static_cast<size_t>(m_fileLength);
   size_t backed = offsetsStart < fileLength ? (fileLength - offsetsStart + 1) / 2 : 0;
   numStrings = static_cast<Uint16>(std::min<size_t>(numStrings, backed));

   strings.resize(numStrings);
   for (Uint16 index = 0; index < numStrings; index++)
   {
      Uint16 stringOffset = Read16At(blockOffset + 2 + 2 * static_cast<size_t>(index));
      DecodeString(dataStart + stringOffset, strings[index]);
   }
}

void GameStringsImporter::DecodeString(size_t startOffset, std::string& text)
{
   text.clear();

   if (m_nodeList.empty())
      throw Base::Exception("strings.pak: invalid huffman tree (no nodes)");

   // a root that is a leaf decodes its symbol without consuming bits: only a
   // "|" leaf lets a string end
   const HuffmanNode& root = m_nodeList.back();
   bool rootIsLeaf = root.IsLeaf();
   if (rootIsLeaf && root.m_symbol != '|')
      throw Base::Exception("strings.pak: invalid huffman tree (a single symbol that never ends a string)");

   ChargeDecodedSize(sizeof(std::string));

   // the root's "|" ends every string at once, and a string that starts at
   // or past the end of the file has no bits: such strings are empty
   if (rootIsLeaf || startOffset >= static_cast<size_t>(m_fileLength))
      return;

   // strings that start at the same byte decode to the same text: one that
   // was decoded lately is copied, and charged as its decoding was
   RecentString& recent = m_recentStrings[startOffset % m_recentStrings.size()];
   if (recent.m_text != nullptr && recent.m_start == startOffset)
   {
      ChargeDecodedSize(recent.m_charged);
      text = *recent.m_text;
      return;
   }
   const size_t chargedBefore = m_decodedSize;

   const size_t totalBits = static_cast<size_t>(m_fileLength) * 8;
   size_t bitPosition = startOffset * 8;
   const Uint8* data = m_fileData.data();
   // zeroed in one go (an array of trivial entries): every entry unfilled
   if (!m_decodeTable && totalBits - bitPosition >= c_tableBits)
      m_decodeTable.reset(new TableEntry[size_t(1) << c_tableBits]());
   const TableEntry* table = m_decodeTable.get();

   // characters are gathered here and charged in runs. One window gives at
   // most 57 of them (a code takes a bit at least), and a copy writes two
   // bytes past those it takes: a run with room for 64 takes a whole
   // window's worth. Most strings fit in one run and are copied from it;
   // longer ones gather in a buffer that all strings of the load share. The
   // string itself is allocated once, at its own size.
   char run[256];
   const size_t c_windowRoom = 64;
   size_t runLength = 0;
   m_decodedText.clear();
   auto flushRun = [&]()
   {
      m_decodedText.append(run, runLength);
      ChargeDecodedSize(runLength);
      runLength = 0;
   };
   auto finish = [&]()
   {
      if (m_decodedText.empty())
      {
         ChargeDecodedSize(runLength);
         text.assign(run, runLength);
      }
      else
      {
         flushRun();
         text.assign(m_decodedText);
      }
      recent = RecentString{ startOffset, &text, m_decodedSize - chargedBefore };
   };

   for (;;)
   {
      // fast path: a 64-bit window of the next bits, looked up in the table
      // code after code while it holds at least a table's width of bits that
      // lie inside the file
      size_t available = totalBits - bitPosition;
      bool needBitwise = available < c_tableBits;
      if (!needBitwise)
      {
         // the zero padding after the file makes the 8-byte read safe
         const Uint8* bytes = data + (bitPosition >> 3);
         Uint64 window;
         std::memcpy(&window, bytes, sizeof(window));
         window = SDL_SwapBE64(window) << (bitPosition & 7);
         size_t usable = std::min<size_t>(available, 64 - 7);
         if (runLength > sizeof(run) - c_windowRoom)
            flushRun();

         while (usable >= c_tableBits)
         {
            unsigned int bits = static_cast<unsigned int>(window >> (64 - c_tableBits));
            const TableEntry& entry = table[bits];
            if (entry.m_length == 0)
            {
               if (!entry.m_filled)
               {
                  FillTableEntry(bits);
                  continue;
               }
               // a long or broken code: one character bit by bit
               needBitwise = true;
               break;
            }

            // all three bytes are copied; the count says how many are taken
            run[runLength] = static_cast<char>(entry.m_symbols[0]);
            run[runLength + 1] = static_cast<char>(entry.m_symbols[1]);
            run[runLength + 2] = static_cast<char>(entry.m_symbols[2]);
            runLength += entry.m_count;

            window <<= entry.m_length;
            usable -= entry.m_length;
            bitPosition += entry.m_length;

            if (entry.m_ends)
            {
               finish();
               return;
            }
         }
      }

      if (!needBitwise)
         continue;

      // a code walked bit by bit is charged a byte for each bit: a code may
      // be as long as the tree is deep, and strings that share such codes
      // would otherwise make the walking grow with the square of the file.
      // In a real tree only rare characters have codes this long.
      int symbol = 0;
      size_t codeStart = bitPosition;
      bool decoded = DecodeCharBitwise(bitPosition, symbol);
      ChargeDecodedSize(bitPosition - codeStart);
      // a string whose bits run to the end of the file ends there
      if (!decoded || symbol == '|')
         break;

      if (runLength == sizeof(run))
         flushRun();
      run[runLength++] = static_cast<char>(symbol);
   }

   finish();
}

bool GameStringsImporter::DecodeCharBitwise(size_t& bitPosition, int& symbol) const
{
   const size_t numNodes = m_nodeCount;
   const size_t totalBits = static_cast<size_t>(m_fileLength) * 8;

   size_t node = m_nodeList.size() - 1;
   size_t steps = 0;
   while (!m_nodeList[node].IsLeaf())
   {
      if (bitPosition >= totalBits)
         return false;

      // bits are taken from the most significant bit of each byte downwards
      unsigned int bit = (m_fileData[bitPosition >> 3] >> (7 - (bitPosition & 7))) & 1;
      bitPosition++;

      size_t next = static_cast<size_t>(bit != 0 ? m_nodeList[node].m_right : m_nodeList[node].m_left);
      if (next >= numNodes)
         throw Base::Exception("strings.pak: invalid huffman tree (child node out of range)");

      // a descent that visits more nodes than the tree has runs in a circle
      if (++steps > numNodes)
         throw Base::Exception("strings.pak: invalid huffman tree (cycle)");

      node = next;
   }

   symbol = m_nodeList[node].m_symbol;
   return true;
}

void GameStringsImporter::FillTableEntry(unsigned int bits)
{
   TableEntry& entry = m_decodeTable[bits];
   entry = TableEntry{ { 0, 0, 0 }, 0, 0, false, true };
   const size_t numNodes = m_nodeCount;
   const size_t root = m_nodeList.size() - 1;

   unsigned int used = 0;
   while (entry.m_count < c_tableSymbols && !entry.m_ends)
   {
      // one code from the root, along the bits after those used; a code
      // longer than the bits left, or one that meets a broken node, isn't
      // taken
      size_t node = root;
      unsigned int depth = 0;
      bool taken = true;
      while (taken && !m_nodeList[node].IsLeaf())
      {
         // a descent longer than the tree has nodes runs in a circle
         if (used + depth == c_tableBits || depth + 1 > numNodes)
         {
            taken = false;
            break;
         }
         unsigned int bit = (bits >> (c_tableBits - 1 - (used + depth))) & 1;
         node = static_cast<size_t>(bit != 0 ? m_nodeList[node].m_right : m_nodeList[node].m_left);
         taken = node < numNodes;
         depth++;
      }
      if (!taken)
         break;

      used += depth;
      if (m_nodeList[node].m_symbol == '|')
         entry.m_ends = true;
      else
         entry.m_symbols[entry.m_count++] = m_nodeList[node].m_symbol;
   }

   // without a code in the bits, the length stays 0: bit by bit
   entry.m_length = static_cast<Uint8>(used);
}

void GameStringsImporter::ChargeDecodedSize(size_t size)
{
   m_decodedSize += size;
   if (m_decodedSize > m_decodedLimit)
      throw Base::Exception("strings.pak: the decoded strings exceed the size limit");
}
