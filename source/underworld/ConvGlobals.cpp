#include "underworld/ConvGlobals.hpp"
#include "base/Assert.hpp"

#include <algorithm>

namespace
{
   /// Free places of the final store, counted with a binary indexed tree, so
   /// that the n-th free place is found in logarithmic time.
   class FreePlaces
   {
   public:
      explicit FreePlaces(size_t count)
         : m_tree(count + 1, 0)
      {
         for (size_t index = 1; index <= count; ++index)
         {
            m_tree[index] += 1;
            size_t parent = index + (index & (~index + 1));
            if (parent <= count)
               m_tree[parent] += m_tree[index];
         }
         m_highestStep = 1;
         while (m_highestStep * 2 <= count)
            m_highestStep *= 2;
      }

      /// takes the free place with this many free places before it
      size_t Take(size_t freeBefore)
      {
         size_t place = 0;
         size_t remaining = freeBefore + 1;
         for (size_t step = m_highestStep; step > 0; step /= 2)
         {
            if (place + step < m_tree.size() && m_tree[place + step] < remaining)
            {
               place += step;
               remaining -= m_tree[place];
            }
         }

         for (size_t index = place + 1; index < m_tree.size(); index += index & (~index + 1))
            m_tree[index] -= 1;
         return place;
      }

   private:
      std::vector<size_t> m_tree;
      size_t m_highestStep = 0;
   };
} // unnamed namespace

const std::vector<Uint16>& ConvGlobals::GetGlobals(size_t conversationSlot) const
{
   GxAssert(conversationSlot < GetSlotCount());
   return m_allGlobals[conversationSlot];
}

std::vector<Uint16>& ConvGlobals::GetGlobals(size_t conversationSlot)
{
   GxAssert(conversationSlot < GetSlotCount());
   return m_allGlobals[conversationSlot];
}

void ConvGlobals::InsertGlobals(size_t conversationSlot, std::vector<Uint16> globals)
{
   if (m_allGlobals.size() < conversationSlot)
      m_allGlobals.resize(conversationSlot);

   m_allGlobals.insert(m_allGlobals.begin() + static_cast<std::ptrdiff_t>(conversationSlot), std::move(globals));
}

void ConvGlobals::InsertGlobals(std::vector<SlotRecord> records)
{
   // few records: each entry's place is followed directly, every insertion
   // moving the places at or after its slot up by one; the empty entries that
   // extend the store need no place of their own. This costs the records
   // times the entries, where the general way below costs every slot up to
   // the highest one: a small file may name slot 65535.
   const size_t c_directWork = 1u << 16;
   if (records.size() * (m_allGlobals.size() + records.size()) <= c_directWork)
   {
      const size_t oldCount = m_allGlobals.size();
      std::vector<size_t> places(oldCount + records.size());
      for (size_t entry = 0; entry < oldCount; ++entry)
         places[entry] = entry;

      size_t size = oldCount;
      for (size_t record = 0; record < records.size(); ++record)
      {
         size_t slot = records[record].conversationSlot;
         size = std::max(size, slot) + 1;
         for (size_t entry = 0; entry < oldCount + record; ++entry)
         {
            if (places[entry] >= slot)
               ++places[entry];
         }
         places[oldCount + record] = slot;
      }

      std::vector<std::vector<Uint16>> store(size);
      for (size_t entry = 0; entry < oldCount; ++entry)
         store[places[entry]] = std::move(m_allGlobals[entry]);
      for (size_t record = 0; record < records.size(); ++record)
         store[places[oldCount + record]] = std::move(records[record].globals);
      m_allGlobals = std::move(store);
      return;
   }

   // Every insertion, also of the empty entries that extend the store up to a
   // slot, puts one entry at a known index of the store as it is then. Taken
   // from the last to the first, an insertion's entry lands on the free place
   // of the final store that has that many free places before it, since the
   // later insertions have taken theirs; the entries that were there before
   // fill the places left, in their order.
   struct Insertion
   {
      size_t index;
      size_t record; ///< records.size() for an empty entry that extends the store
   };

   std::vector<Insertion> insertions;
   insertions.reserve(records.size());
   size_t size = m_allGlobals.size();
   for (size_t record = 0; record < records.size(); ++record)
   {
      size_t slot = records[record].conversationSlot;
      for (; size < slot; ++size)
         insertions.push_back({ size, records.size() });
      insertions.push_back({ slot, record });
      ++size;
   }

   std::vector<std::vector<Uint16>> store(size);
   std::vector<bool> taken(size, false);
   FreePlaces freePlaces(size);
   for (auto iter = insertions.rbegin(); iter != insertions.rend(); ++iter)
   {
      size_t place = freePlaces.Take(iter->index);
      taken[place] = true;
      if (iter->record < records.size())
         store[place] = std::move(records[iter->record].globals);
   }

   size_t place = 0;
   for (std::vector<Uint16>& globals : m_allGlobals)
   {
      while (taken[place])
         ++place;
      store[place++] = std::move(globals);
   }

   m_allGlobals = std::move(store);
}
