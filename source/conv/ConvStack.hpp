#pragma once

#include <SDL_stdinc.h>

#include <vector>

/// The conversation machine's stack of 16-bit words. The stack pointer is the
/// position of the word on top; 0xFFFF stands for an empty stack, so the first
/// push lands at position 0 through 16-bit wrap-around. The stack has a fixed
/// size once initialised and never grows; every access checks its bound.
class ConvStack
{
public:
   ConvStack() = default;

   /// clears the stack, empties it and fills it with size zero words
   void Init(size_t size);

   void Push(Uint16 value);
   Uint16 Pop();

   Uint16 At(Uint16 pos) const;
   void At(Uint16 pos, Uint16 value);

   Uint16 GetStackPointer() const { return m_stackPointer; }
   void SetStackPointer(Uint16 value);

   /// number of words the stack holds
   size_t Size() const { return m_stack.size(); }

protected:
   Uint16 m_stackPointer = 0xFFFF;
   std::vector<Uint16> m_stack;
};

namespace Conv
{
   using ::ConvStack;
} // namespace Conv
