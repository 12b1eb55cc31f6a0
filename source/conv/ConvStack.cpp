#include "conv/ConvStack.hpp"
#include "base/Assert.hpp"

void ConvStack::Init(size_t size)
{
   m_stack.clear();
   m_stackPointer = 0xFFFF;
   m_stack.resize(size, 0);
}

void ConvStack::Push(Uint16 value)
{
   GxAssert(Uint16(m_stackPointer + 1) < m_stack.size());
   m_stackPointer = Uint16(m_stackPointer + 1);
   m_stack[m_stackPointer] = value;
}

Uint16 ConvStack::Pop()
{
   GxAssert(m_stackPointer < m_stack.size());
   Uint16 value = m_stack[m_stackPointer];
   m_stackPointer = Uint16(m_stackPointer - 1);
   return value;
}

Uint16 ConvStack::At(Uint16 pos) const
{
   GxAssert(pos < m_stack.size());
   return m_stack[pos];
}

void ConvStack::At(Uint16 pos, Uint16 value)
{
   GxAssert(pos < m_stack.size());
   m_stack[pos] = value;
}

void ConvStack::SetStackPointer(Uint16 value)
{
   GxAssert(value <= m_stack.size());
   m_stackPointer = value;
}
