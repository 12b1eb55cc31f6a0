#include "conv/ConvStack.hpp"
#include "base/Assert.hpp"

void ConvStack::Init(size_t size)
{
   m_stack.clear();
   m_stackPointer = 0xFFFF;
   m_stack.resize(size, 0);
}
