#include "import/GameStringsImporter.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Trace.hpp"
#include "underworld/GameStrings.hpp"

#include <algorithm>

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

   size_t position = 0;
   Uint16 numNodes = Read16At(position);
   position += 2;

   m_nodeList.resize(numNodes);
   for (HuffmanNode& node : m_nodeList)
   {
      node.m_symbol = Read8At(position);
      node.m_unused = Read8At(position + 1);
      node.m_left = Read8At(position + 2);
      node.m_right = Read8At(position + 3);
      position += 4;
   }

   Uint16 numBlocks = Read16At(position);
   position += 2;

   for (Uint16 block = 0; block < numBlocks; block++)
   {
      // a block number that occurs twice keeps the later offset
      m_blockDirectory[Read16At(position)] = Read32At(position + 2);
      position += 6;
   }

   BuildDecodeTable();

   for (const auto& [blockNumber, offset] : m_blockDirectory)
   {
      if (!m_gameStrings.IsBlockAvail(blockNumber))
      {
         m_gameStrings.m_stringBlockSet.insert(blockNumber);
         m_gameStrings.m_allStrings[blockNumber].clear();
      }

      LoadStringBlock(blockNumber, m_gameStrings.m_allStrings[blockNumber]);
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
   const size_t c_chunkSize = 65536;
   m_fileData.clear();
   m_file.Seek(0, Base::seekBegin);
   for (;;)
   {
      size_t filled = m_fileData.size();
      m_fileData.resize(filled + c_chunkSize);
      size_t got = m_file.ReadBuffer(m_fileData.data() + filled, c_chunkSize);
      m_fileData.resize(filled + got);
      if (got == 0)
         break;
   }

   m_fileLength = static_cast<long>(m_fileData.size());
   m_fileData.resize(m_fileData.size() + c_padding, 0);
}

Uint8 GameStringsImporter::Read8At(size_t position) const
{
   return position < static_cast<size_t>(m_fileLength) ? m_fileData[position] : 0;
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

void GameStringsImporter::LoadStringBlock(Uint16 blockNumber, std::vector<std::string>& strings)
{
   strings.clear();

   auto iter = m_blockDirectory.find(blockNumber);
   if (iter == m_blockDirectory.end())
   {
      Trace("loading string block %04x failed\n", blockNumber);
      return;
   }

   size_t blockOffset = iter->second;
   Uint16 numStrings = Read16At(blockOffset);
   size_t dataStart = blockOffset + 2 + 2 * static_cast<size_t>(numStrings);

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
   bool rootIsLeaf = static_cast<unsigned int>(root.m_left) == c_noChild ||
      static_cast<unsigned int>(root.m_right) == c_noChild;
   if (rootIsLeaf && root.m_symbol != '|')
      throw Base::Exception("strings.pak: invalid huffman tree (a single symbol that never ends a string)");

   const size_t totalBits = static_cast<size_t>(m_fileLength) * 8;
   size_t bitPosition = startOffset < static_cast<size_t>(m_fileLength) ? startOffset * 8 : totalBits;
   const Uint8* data = m_fileData.data();

   ChargeDecodedSize(sizeof(std::string));

   for (;;)
   {
      int symbol = 0;
      bool decoded = false;

      // fast path: the next bits looked up in the table, when the file holds
      // enough bits and the code is short and sound
      if (totalBits - bitPosition >= c_tableBits)
      {
         const Uint8* bytes = data + (bitPosition >> 3);
         Uint32 window = (static_cast<Uint32>(bytes[0]) << 16) | (static_cast<Uint32>(bytes[1]) << 8) | bytes[2];
         unsigned int bits = (window >> (24 - c_tableBits - (bitPosition & 7))) & ((1u << c_tableBits) - 1);
         const TableEntry& entry = m_decodeTable[bits];
         if (entry.m_length != 0)
         {
            bitPosition += entry.m_length;
            symbol = entry.m_symbol;
            decoded = true;
         }
      }

      // a string whose bits run to the end of the file ends there
      if (!decoded && !DecodeCharBitwise(bitPosition, symbol))
         break;

      if (symbol == '|')
         break;

      text.push_back(static_cast<char>(symbol));
      ChargeDecodedSize(1);
   }
}

bool GameStringsImporter::DecodeCharBitwise(size_t& bitPosition, int& symbol) const
{
   const size_t numNodes = m_nodeList.size();
   const size_t totalBits = static_cast<size_t>(m_fileLength) * 8;

   size_t node = numNodes - 1;
   size_t steps = 0;
   while (static_cast<unsigned int>(m_nodeList[node].m_left) != c_noChild &&
      static_cast<unsigned int>(m_nodeList[node].m_right) != c_noChild)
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

void GameStringsImporter::BuildDecodeTable()
{
   m_decodeTable.assign(size_t(1) << c_tableBits, TableEntry{ 0, 0 });
   if (!m_nodeList.empty())
      FillDecodeTable(static_cast<unsigned int>(m_nodeList.size() - 1), 0, 0);
}

void GameStringsImporter::FillDecodeTable(unsigned int node, unsigned int depth, unsigned int code)
{
   // codes that are longer than the table, or that meet a broken node, are
   // left to the bit by bit decoder, which also reports the broken ones
   const HuffmanNode& current = m_nodeList[node];
   bool isLeaf = static_cast<unsigned int>(current.m_left) == c_noChild ||
      static_cast<unsigned int>(current.m_right) == c_noChild;

   if (isLeaf)
   {
      if (depth == 0)
         return;

      unsigned int shift = c_tableBits - depth;
      TableEntry entry{ static_cast<Uint8>(current.m_symbol), static_cast<Uint8>(depth) };
      std::fill_n(m_decodeTable.begin() + (code << shift), size_t(1) << shift, entry);
      return;
   }

   if (depth == c_tableBits || depth + 1 > m_nodeList.size())
      return;

   unsigned int children[2] = { static_cast<unsigned int>(current.m_left), static_cast<unsigned int>(current.m_right) };
   for (unsigned int bit = 0; bit < 2; bit++)
   {
      if (children[bit] < m_nodeList.size())
         FillDecodeTable(children[bit], depth + 1, (code << 1) | bit);
   }
}

void GameStringsImporter::ChargeDecodedSize(size_t size)
{
   m_decodedSize += size;
   if (m_decodedSize > c_maxDecodedSize)
      throw Base::Exception("strings.pak: the decoded strings exceed the size limit");
}
