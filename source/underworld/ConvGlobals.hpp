#pragma once

#include <SDL_stdinc.h>

#include <cstddef>
#include <vector>

/// Private global variables of every conversation, one list of words per
/// conversation slot. Filled by ConvGlobalsImporter; the VM copies a slot's
/// globals onto its stack when a conversation starts and back when it ends.
class ConvGlobals
{
public:
   size_t GetSlotCount() const { return m_allGlobals.size(); }

   const std::vector<Uint16>& GetGlobals(size_t conversationSlot) const;
   std::vector<Uint16>& GetGlobals(size_t conversationSlot);

   /// extends the store with empty slots up to the given slot, then inserts the
   /// globals at that slot; entries from there on move up by one
   void InsertGlobals(size_t conversationSlot, std::vector<Uint16> globals);

   /// the globals of one slot record of a globals file
   struct SlotRecord
   {
      size_t conversationSlot = 0;
      std::vector<Uint16> globals;
   };

   /// the same as InsertGlobals for each record in turn, in O(n log n) of the
   /// records and slots: a file that repeats a slot many times would move
   /// every entry after it once per record
   void InsertGlobals(std::vector<SlotRecord> records);

private:
   std::vector<std::vector<Uint16>> m_allGlobals;
};
