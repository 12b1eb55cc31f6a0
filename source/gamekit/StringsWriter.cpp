/*
 * Encodes string blocks into one byte image. Each byte of each string, one end mark per string and
 * one extra end mark are counted, and a Huffman tree of those counts is written as a node table. A
 * block directory follows, then per block a string count, an offset table and the coded strings.
 * Directory entries and offsets are reserved as zeros and filled in once the data they point at is
 * placed.
 */
#include "gamekit/StringsWriter.hpp"

#include <array>
#include <functional>
#include <queue>
#include <stdexcept>
#include <tuple>

namespace GameKit
{
   namespace
   {
      // Child index meaning "leaf": at most 128 leaves give at most 255 nodes, with indices 0 to
      // 254, so 255 never names a real node.
      constexpr Uint8 c_noChild = 255;
      constexpr char c_endMark = '|';

      struct Node
      {
         Uint8 symbol = 0;
         Uint8 left = c_noChild;
         Uint8 right = c_noChild;
      };

      void Put16(std::vector<Uint8>& out, Uint32 value)
      {
         out.push_back(static_cast<Uint8>(value));
         out.push_back(static_cast<Uint8>(value >> 8));
      }

      void Set16(std::vector<Uint8>& out, size_t at, Uint32 value)
      {
         out[at] = static_cast<Uint8>(value);
         out[at + 1] = static_cast<Uint8>(value >> 8);
      }

      void Set32(std::vector<Uint8>& out, size_t at, Uint32 value)
      {
         Set16(out, at, value & 0xFFFF);
         Set16(out, at + 2, value >> 16);
      }

      /// the Huffman tree as the file stores it: leaves first, the root last
      class HuffmanTree
      {
      public:
         explicit HuffmanTree(const std::array<size_t, 256>& frequencies)
         {
            // (weight, order, node); the order makes equal weights deterministic
            using Entry = std::tuple<size_t, size_t, size_t>;
            // Min-heap: the two lightest entries come out first, and ties go to the lower order,
            // which is the node index.
            std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;

            for (unsigned int symbol = 0; symbol < 256; symbol++)
            {
               if (frequencies[symbol] == 0)
                  continue;
               m_nodes.push_back(Node{ static_cast<Uint8>(symbol), c_noChild, c_noChild });
               queue.emplace(frequencies[symbol], m_nodes.size() - 1, m_nodes.size() - 1);
            }

            if (m_nodes.size() > 128)
               throw std::invalid_argument("strings.pak holds at most 128 distinct characters");

            // Each merge appends a parent with the lighter entry as its left child (bit 0) and the
            // next as its right (bit 1); the last node made is the root.
            while (queue.size() > 1)
            {
               auto [weight0, order0, node0] = queue.top();
               queue.pop();
               auto [weight1, order1, node1] = queue.top();
               queue.pop();
               (void)order0;
               (void)order1;

               m_nodes.push_back(Node{ 0, static_cast<Uint8>(node0), static_cast<Uint8>(node1) });
               queue.emplace(weight0 + weight1, m_nodes.size() - 1, m_nodes.size() - 1);
            }

            m_codes.fill({});
            // With a lone leaf, which happens when no string holds any character, AssignCodes is
            // skipped and every code stays empty.
            if (m_nodes.size() > 1)
               AssignCodes(m_nodes.size() - 1, {});
         }

         const std::vector<Node>& Nodes() const { return m_nodes; }

         /// bits of a symbol, first bit first; empty for a tree of one leaf
         const std::vector<bool>& Code(Uint8 symbol) const { return m_codes[symbol]; }

      private:
         // Walks down from the root. The prefix is a copy per call, so the bit pushed for the left
         // subtree is set true for the right without touching the caller's path.
         void AssignCodes(size_t node, std::vector<bool> prefix)
         {
            const Node& current = m_nodes[node];
            if (current.left == c_noChild)
            {
               m_codes[current.symbol] = prefix;
               return;
            }

            prefix.push_back(false);
            AssignCodes(current.left, prefix);
            prefix.back() = true;
            AssignCodes(current.right, prefix);
         }

         std::vector<Node> m_nodes;
         std::array<std::vector<bool>, 256> m_codes;
      };

      /// the coded bits of one string, padded to whole bytes
      void EncodeString(const HuffmanTree& tree, const std::string& text, std::vector<Uint8>& out)
      {
         Uint8 current = 0;
         unsigned int used = 0;
         auto putSymbol = [&](Uint8 symbol)
         {
            for (bool bit : tree.Code(symbol))
            {
               // Bits fill each byte from its highest bit down: the code 1,0,1 written into an
               // empty byte gives 0xA0.
               current = static_cast<Uint8>(current | ((bit ? 1u : 0u) << (7 - used)));
               if (++used == 8)
               {
                  out.push_back(current);
                  current = 0;
                  used = 0;
               }
            }
         };

         for (char ch : text)
            putSymbol(static_cast<Uint8>(ch));
         putSymbol(static_cast<Uint8>(c_endMark));

         if (used > 0)
            out.push_back(current);
      }
   }

   std::vector<Uint8> StringsWriter::Write(const StringBlocks& blocks)
   {
      std::array<size_t, 256> frequencies{};
      // Counted once up front so the tree is never empty, even when there are no blocks at all.
      frequencies[static_cast<Uint8>(c_endMark)] = 1;
      for (const auto& [blockNumber, strings] : blocks)
      {
         for (const std::string& text : strings)
         {
            if (text.find(c_endMark) != std::string::npos)
               throw std::invalid_argument("a string may not hold the end mark \"|\"");
            for (char ch : text)
               frequencies[static_cast<Uint8>(ch)]++;
            frequencies[static_cast<Uint8>(c_endMark)]++;
         }
      }

      HuffmanTree tree(frequencies);

      std::vector<Uint8> out;
      Put16(out, static_cast<Uint32>(tree.Nodes().size()));
      // Four bytes per node, in tree order: the symbol (0 for inner nodes), a zero byte, then the
      // left and right child index.
      for (const Node& node : tree.Nodes())
      {
         out.push_back(node.symbol);
         out.push_back(0);
         out.push_back(node.left);
         out.push_back(node.right);
      }

      if (blocks.size() > 0xFFFF)
         throw std::invalid_argument("too many string blocks");

      Put16(out, static_cast<Uint32>(blocks.size()));
      // Six bytes per block: the 16-bit block number and the 32-bit offset of the block from the
      // file's start. std::map yields the blocks in ascending number.
      size_t directory = out.size();
      out.resize(out.size() + 6 * blocks.size());

      size_t entry = 0;
      for (const auto& [blockNumber, strings] : blocks)
      {
         if (strings.size() > 0xFFFF)
            throw std::invalid_argument("too many strings in one block");

         Set16(out, directory + 6 * entry, blockNumber);
         Set32(out, directory + 6 * entry + 2, static_cast<Uint32>(out.size()));
         entry++;

         Put16(out, static_cast<Uint32>(strings.size()));
         size_t offsets = out.size();
         out.resize(out.size() + 2 * strings.size());
         size_t dataStart = out.size();

         for (size_t index = 0; index < strings.size(); index++)
         {
            // Offsets count from the end of this block's offset table. Only each string's start
            // must fit in 16 bits; for example, a string starting 65536 bytes in throws.
            size_t offset = out.size() - dataStart;
            if (offset > 0xFFFF)
               throw std::invalid_argument("the strings of one block exceed 64 KB");
            Set16(out, offsets + 2 * index, static_cast<Uint32>(offset));
            EncodeString(tree, strings[index], out);
         }
      }

      return out;
   }

} // namespace GameKit
