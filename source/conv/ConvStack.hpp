#pragma once

#include "base/Assert.hpp"

#include <SDL_stdinc.h>

#include <vector>

/// The conversation machine's stack of 16-bit words. The stack pointer is the
/// position of the word on top; 0xFFFF stands for an empty stack, so the first
/// push lands at position 0 through 16-bit wrap-around. The stack has a fixed
/// size once initialised and never grows; every access checks its bound.
///
/// The stack knows how far up it has been written since Init: every word above
/// that is still zero. A copy of a run's stack (for running a branch of the
/// conversation once more) therefore needs only the words below.
class ConvStack
{
public:
   ConvStack() = default;

   /// clears the stack, empties it and fills it with size zero words
   void Init(size_t size);

   // defined here so that the machine's step inlines them: every
   // instruction pushes or pops, and each access keeps its bound check

   void Push(Uint16 value)
   {
      GxAssert(Uint16(m_stackPointer + 1) < m_stack.size());
      m_stackPointer = Uint16(m_stackPointer + 1);
      m_stack[m_stackPointer] = value;
      if (m_stackPointer >= m_inUse)
         m_inUse = size_t(m_stackPointer) + 1;
   }

   Uint16 Pop()
   {
      GxAssert(m_stackPointer < m_stack.size());
      Uint16 value = m_stack[m_stackPointer];
      m_stackPointer = Uint16(m_stackPointer - 1);
      return value;
   }

   Uint16 At(Uint16 pos) const
   {
      GxAssert(pos < m_stack.size());
      return m_stack[pos];
   }

   void At(Uint16 pos, Uint16 value)
   {
      GxAssert(pos < m_stack.size());
      m_stack[pos] = value;
      if (pos >= m_inUse)
         m_inUse = size_t(pos) + 1;
   }

   Uint16 GetStackPointer() const { return m_stackPointer; }

   void SetStackPointer(Uint16 value)
   {
      GxAssert(value <= m_stack.size());
      m_stackPointer = value;
   }

   /// number of words the stack holds
   size_t Size() const { return m_stack.size(); }

   /// number of words from the bottom that were written since Init; every
   /// word above them is zero
   size_t InUse() const { return m_inUse; }

   /// the words in use, into a buffer that keeps its memory between copies
   void CopyInUse(std::vector<Uint16>& words) const;

   /// puts back words that CopyInUse took from a stack of the same size, and
   /// the stack pointer of that moment; the words above them are zero again
   void RestoreInUse(const std::vector<Uint16>& words, Uint16 stackPointer);

protected:
   Uint16 m_stackPointer = 0xFFFF;
   std::vector<Uint16> m_stack;

   /// words from the bottom written since Init
   size_t m_inUse = 0;
};

namespace Conv
{
   using ::ConvStack;
} // namespace Conv
