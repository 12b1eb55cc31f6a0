#include "conv/ConvStack.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <cstddef>

void ConvStack::Init(size_t size)
{
   m_stack.clear();
   m_stackPointer = 0xFFFF;
   m_stack.resize(size, 0);
   m_inUse = 0;
}

void ConvStack::CopyInUse(std::vector<Uint16>& words) const
{
   words.assign(m_stack.begin(), m_stack.begin() + static_cast<std::ptrdiff_t>(m_inUse));
}

void ConvStack::RestoreInUse(const std::vector<Uint16>& words, Uint16 stackPointer)
{
   GxAssertMsg(words.size() <= m_stack.size(), "copied stack words exceed the stack");
   std::copy(words.begin(), words.end(), m_stack.begin());

   // what this stack wrote above the copy's words is cleared; further up
   // everything is zero already
   if (m_inUse > words.size())
      std::fill(m_stack.begin() + static_cast<std::ptrdiff_t>(words.size()),
         m_stack.begin() + static_cast<std::ptrdiff_t>(m_inUse), Uint16(0));
   m_inUse = words.size();

   // the pointer of a stack that was in use, the empty stack's 0xFFFF too
   m_stackPointer = stackPointer;
}
