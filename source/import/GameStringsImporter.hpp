#pragma once

#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameStrings;

namespace Base
{
   class ResourceManager;
}

/// Reads the game's string file data/strings.pak (one Huffman tree, numbered
/// blocks of strings) into a GameStrings container. Blocks already present in
/// the container are replaced; other blocks stay.
class GameStringsImporter
{
public:
   explicit GameStringsImporter(GameStrings& gameStrings);

   /// loads "data/strings.pak" of the game in use
   void LoadStringsPakFile(Base::ResourceManager& resourceManager);

   /// loads the file at the given path
   void LoadStringsPakFile(const std::string& filename);

   /// loads from an open stream; both entry points end here
   void LoadStringsPak(Base::SDL_RWopsPtr rwops);

   /// most memory the strings of a single load may take (characters plus a
   /// string object each, and a byte for each bit of a code that is too
   /// long for the decode table); a file that asks for more is rejected
   /// instead of exhausting memory and time. The game's own files take well
   /// under 2 MB.
   static constexpr size_t c_maxDecodedSize = 64 * 1024 * 1024;

   /// and at most this much per byte of the file. Strings may share their
   /// bits, so a small file could otherwise ask for the whole size limit,
   /// its square in effect. A file whose strings keep to their own bytes
   /// stays far below: each string has an offset word of two bytes and a
   /// byte of bits at least, and Huffman codes take a few times less than
   /// their text, so even a file of empty strings asks for about 11 bytes
   /// a byte, or 16 when all of them share one byte of bits.
   static constexpr size_t c_maxDecodedPerFileByte = 32;

private:
   static constexpr unsigned int c_noChild = 255;

   /// the four bytes of a tree node; a child index of 255 means none
   struct HuffmanNode
   {
      Uint8 m_symbol;
      Uint8 m_unused;
      Uint8 m_left;
      Uint8 m_right;

      /// a node with a child missing is a leaf: its symbol is decoded
      bool IsLeaf() const { return m_left == c_noChild || m_right == c_noChild; }
   };

   /// result of looking up the next c_tableBits bits: the characters whose
   /// codes lie wholly inside them, up to c_tableSymbols of them, read one
   /// after the other from the root
   struct TableEntry
   {
      Uint8 m_symbols[3];
      Uint8 m_count;  ///< characters in m_symbols
      /// bits of their codes, with the end mark when m_ends; 0 when the
      /// entry isn't filled yet, or holds no code because a long or broken
      /// one follows: the decoder then goes bit by bit
      Uint8 m_length;
      bool m_ends;    ///< the "|" that ends the string follows them
      bool m_filled;  ///< false until the entry's bit pattern first comes up
   };

   /// a string decoded lately, by the byte it starts at; the strings of a
   /// load stay where they are until it ends
   struct RecentString
   {
      size_t m_start = 0;
      const std::string* m_text = nullptr;
      size_t m_charged = 0;  ///< what decoding it charged beyond its object
   };

   static constexpr unsigned int c_tableBits = 12;
   static constexpr unsigned int c_tableSymbols = 3;

   Uint8 Read8At(size_t position) const;
   HuffmanNode ReadNodeAt(size_t position) const;
   Uint16 Read16At(size_t position) const;
   Uint32 Read32At(size_t position) const;

   void ReadFile(Base::SDL_RWopsPtr rwops);
   /// fills the entry of a bit pattern from the tree, whose root is not a
   /// leaf: codes that are longer than the bits left, or that meet a broken
   /// node, end it; an entry without a code sends the decoder bit by bit,
   /// which also reports broken nodes
   void FillTableEntry(unsigned int bits);
   /// the strings of the block at the offset that the directory gives
   void LoadStringBlock(size_t blockOffset, std::vector<std::string>& strings);
   void DecodeString(size_t startOffset, std::string& text);
   bool DecodeCharBitwise(size_t& bitPosition, int& symbol) const;
   void ChargeDecodedSize(size_t size);

   GameStrings& m_gameStrings;
   Base::File m_file;
   long m_fileLength = 0;
   std::vector<Uint8> m_fileData;          ///< the whole file, followed by a few zero bytes
   std::map<Uint16, Uint32> m_blockDirectory;
   /// the nodes a descent can visit: nodes 0 to 255 (or fewer), then the
   /// root, the file's last node, when it lies beyond them; the root is
   /// always the list's last entry
   std::vector<HuffmanNode> m_nodeList;
   /// the node count the file gives: child indices at or beyond it are out
   /// of range, and a descent longer than it runs in a circle
   size_t m_nodeCount = 0;
   /// made for the first string that has bits in the file; each entry is
   /// filled when its bit pattern first comes up, so that a small file
   /// doesn't pay for the whole table
   std::unique_ptr<TableEntry[]> m_decodeTable;
   std::array<RecentString, 256> m_recentStrings;
   std::string m_decodedText;  ///< a string being decoded that is longer than a run
   size_t m_decodedSize = 0;
   size_t m_decodedLimit = 0;
};
