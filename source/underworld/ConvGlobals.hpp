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

private:
   std::vector<std::vector<Uint16>> m_allGlobals;
};
