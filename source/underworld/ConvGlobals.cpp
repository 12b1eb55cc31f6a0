#include "underworld/ConvGlobals.hpp"
#include "base/Assert.hpp"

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
