#include "underworld/ConvGlobals.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
   /// The store as a sequence of runs, for inserting at an index in
   /// logarithmic time: a run is one stored entry, or any number of empty
   /// slots. A randomised balanced tree (treap) ordered by position, whose
   /// nodes know the slots below them.
   class SlotSequence
   {
   public:
      static constexpr size_t c_empty = SIZE_MAX;

      /// appends a run: count empty slots, or the one entry of that number
      void Append(size_t count, size_t entry)
      {
         if (count != 0)
            m_root = Merge(m_root, NewNode(count, entry));
      }

      /// inserts the entry in front of the slot at that index
      void Insert(size_t index, size_t entry)
      {
         auto [left, right] = Split(m_root, index);
         m_root = Merge(Merge(left, NewNode(1, entry)), right);
      }

      /// calls visit(slot, entry) for every entry run, in slot order
      template <typename Visit>
      void ForEachEntry(Visit visit) const
      {
         size_t slot = 0;
         Walk(m_root, slot, visit);
      }

   private:
      struct Node
      {
         size_t count;   ///< slots of the run
         size_t entry;   ///< c_empty for a run of empty slots
         Uint32 priority;
         int left = -1;
         int right = -1;
         size_t total;   ///< slots of the subtree
      };

      int NewNode(size_t count, size_t entry)
      {
         // xorshift: the tree is balanced whatever order the slots come in
         m_seed ^= m_seed << 13;
         m_seed ^= m_seed >> 17;
         m_seed ^= m_seed << 5;
         m_nodes.push_back({ count, entry, m_seed, -1, -1, count });
         return static_cast<int>(m_nodes.size() - 1);
      }

      size_t Total(int node) const { return node < 0 ? 0 : m_nodes[node].total; }

      void Update(int node)
      {
         Node& n = m_nodes[node];
         n.total = Total(n.left) + n.count + Total(n.right);
      }

      int Merge(int left, int right)
      {
         if (left < 0)
            return right;
         if (right < 0)
            return left;
         if (m_nodes[left].priority > m_nodes[right].priority)
         {
            int merged = Merge(m_nodes[left].right, right);
            m_nodes[left].right = merged;
            Update(left);
            return left;
         }
         int merged = Merge(left, m_nodes[right].left);
         m_nodes[right].left = merged;
         Update(right);
         return right;
      }

      /// the first index slots and the rest; a run of empty slots that the
      /// index falls into is cut in two
      std::pair<int, int> Split(int node, size_t index)
      {
         if (node < 0)
            return { -1, -1 };

         size_t leftTotal = Total(m_nodes[node].left);
         if (index <= leftTotal)
         {
            auto [left, right] = Split(m_nodes[node].left, index);
            m_nodes[node].left = right;
            Update(node);
            return { left, node };
         }

         size_t count = m_nodes[node].count;
         if (index < leftTotal + count)
         {
            // only runs of empty slots are longer than one
            size_t before = index - leftTotal;
            int after = NewNode(count - before, c_empty);
            m_nodes[node].count = before;
            int right = Merge(after, m_nodes[node].right);
            m_nodes[node].right = -1;
            Update(node);
            return { node, right };
         }

         auto [left, right] = Split(m_nodes[node].right, index - leftTotal - count);
         m_nodes[node].right = left;
         Update(node);
         return { node, right };
      }

      template <typename Visit>
      void Walk(int node, size_t& slot, Visit& visit) const
      {
         if (node < 0)
            return;
         const Node& n = m_nodes[node];
         Walk(n.left, slot, visit);
         if (n.entry != c_empty)
            visit(slot, n.entry);
         slot += n.count;
         Walk(n.right, slot, visit);
      }

      std::vector<Node> m_nodes;
      int m_root = -1;
      Uint32 m_seed = 2463534242u;
   };
} // unnamed namespace

size_t ConvGlobals::FindEntry(size_t slot) const
{
   auto iter = std::lower_bound(m_entries.begin(), m_entries.end(), slot,
      [](const Entry& entry, size_t value) { return entry.slot < value; });
   return static_cast<size_t>(iter - m_entries.begin());
}

std::vector<Uint16> ConvGlobals::GetGlobals(size_t conversationSlot) const
{
   GxAssert(conversationSlot < GetSlotCount());

   size_t index = FindEntry(conversationSlot);
   if (index >= m_entries.size() || m_entries[index].slot != conversationSlot)
      return {};
   std::vector<Uint16> globals = m_entries[index].globals;
   globals.resize(m_entries[index].count, 0);
   return globals;
}

std::vector<Uint16>& ConvGlobals::GetGlobals(size_t conversationSlot)
{
   GxAssert(conversationSlot < GetSlotCount());

   // an empty slot is stored once it may be written
   size_t index = FindEntry(conversationSlot);
   auto iter = m_entries.begin() + static_cast<std::ptrdiff_t>(index);
   if (iter == m_entries.end() || iter->slot != conversationSlot)
      iter = m_entries.insert(iter, Entry{ conversationSlot, {}, 0 });
   iter->globals.resize(iter->count, 0);
   return iter->globals;
}

size_t ConvGlobals::GetGlobalCount(size_t conversationSlot) const
{
   GxAssert(conversationSlot < GetSlotCount());

   size_t index = FindEntry(conversationSlot);
   return index < m_entries.size() && m_entries[index].slot == conversationSlot ? m_entries[index].count : 0;
}

void ConvGlobals::InsertGlobals(size_t conversationSlot, std::vector<Uint16> globals)
{
   m_slotCount = std::max(m_slotCount, conversationSlot) + 1;

   auto iter = m_entries.begin() + static_cast<std::ptrdiff_t>(FindEntry(conversationSlot));
   for (auto later = iter; later != m_entries.end(); ++later)
      ++later->slot;
   size_t count = globals.size();
   m_entries.insert(iter, Entry{ conversationSlot, std::move(globals), count });
}

void ConvGlobals::InsertGlobals(std::vector<SlotRecord> records)
{
   // the entries stored now are numbered first, the records after them
   SlotSequence sequence;
   size_t slot = 0;
   for (size_t entry = 0; entry < m_entries.size(); ++entry)
   {
      sequence.Append(m_entries[entry].slot - slot, SlotSequence::c_empty);
      sequence.Append(1, entry);
      slot = m_entries[entry].slot + 1;
   }
   sequence.Append(m_slotCount - slot, SlotSequence::c_empty);

   for (size_t record = 0; record < records.size(); ++record)
   {
      size_t recordSlot = records[record].conversationSlot;
      if (recordSlot > m_slotCount)
      {
         sequence.Append(recordSlot - m_slotCount, SlotSequence::c_empty);
         m_slotCount = recordSlot;
      }
      sequence.Insert(recordSlot, m_entries.size() + record);
      ++m_slotCount;
   }

   std::vector<Entry> entries;
   entries.reserve(m_entries.size() + records.size());
   sequence.ForEachEntry([&](size_t place, size_t entry)
   {
      if (entry < m_entries.size())
      {
         entries.push_back(Entry{ place, std::move(m_entries[entry].globals), m_entries[entry].count });
         return;
      }
      SlotRecord& record = records[entry - m_entries.size()];
      size_t count = std::max(record.count, record.globals.size());
      entries.push_back(Entry{ place, std::move(record.globals), count });
   });
   m_entries = std::move(entries);
}
