#pragma once

#include <SDL_stdinc.h>

#include <cstddef>
#include <vector>

/// Private global variables of every conversation, one list of words per
/// conversation slot. Filled by ConvGlobalsImporter; the VM copies a slot's
/// globals onto its stack when a conversation starts and back when it ends.
/// Only the slots that a record names are stored: a file of a few bytes may
/// name slot 65535, and the empty slots before it cost nothing. A slot keeps
/// the values a file gives and the count of its globals; the zeros after the
/// values are made when the slot's globals are asked for, so that a file of
/// 4-byte records that each claim 4096 globals costs what its bytes do.
class ConvGlobals
{
public:
   size_t GetSlotCount() const { return m_slotCount; }

   /// the slot's globals: its values, then zeros up to its count
   std::vector<Uint16> GetGlobals(size_t conversationSlot) const;
   /// the same, to be written: the zeros are made and kept from now on
   std::vector<Uint16>& GetGlobals(size_t conversationSlot);
   /// how many globals the slot has
   size_t GetGlobalCount(size_t conversationSlot) const;

   /// extends the store with empty slots up to the given slot, then inserts the
   /// globals at that slot; entries from there on move up by one
   void InsertGlobals(size_t conversationSlot, std::vector<Uint16> globals);

   /// the globals of one slot record of a globals file
   struct SlotRecord
   {
      size_t conversationSlot = 0;
      std::vector<Uint16> globals; ///< the values the record gives, the first of the slot's globals
      size_t count = 0;            ///< the slot's globals, the values and zeros after them (at least the values)
   };

   /// the same as InsertGlobals for each record in turn, in O(n log n) of the
   /// records and stored entries: a file that repeats a slot many times would
   /// move every entry after it once per record
   void InsertGlobals(std::vector<SlotRecord> records);

   /// a stored slot; the slots between stored ones are empty
   struct Entry
   {
      size_t slot;
      std::vector<Uint16> globals; ///< the values kept; zeros follow up to count
      size_t count;
   };

   /// the stored slots, ordered by slot
   const std::vector<Entry>& GetStoredSlots() const { return m_entries; }

private:
   /// index of the first stored entry at or after the slot
   size_t FindEntry(size_t slot) const;

   size_t m_slotCount = 0;
   std::vector<Entry> m_entries;
};
