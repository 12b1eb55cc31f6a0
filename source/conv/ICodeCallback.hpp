#pragma once

#include "conv/ConvStack.hpp"

#include <SDL_stdinc.h>

#include <vector>

namespace Conv
{
   /// What a program that runs the conversation machine implements: the texts,
   /// the answer menus and the game functions a script asks for. The machine
   /// holds a pointer to it without owning it.
   class ICodeCallback
   {
   public:
      virtual ~ICodeCallback() = default;

      /// shows string index of the current conversation's string block
      virtual void Say(Uint16 index) = 0;

      /// offers the answers (string indices) in order; returns the number of
      /// the chosen one, counting from 1
      virtual Uint16 BablMenu(const std::vector<Uint16>& answers) = 0;

      /// carries out the game function of that name. The word on top of the
      /// stack is the argument count; argument k is the word at stack pointer
      /// minus k and names the stack position where its value lies.
      virtual Uint16 ExternalFunc(const char* name, ConvStack& stack) = 0;
   };

} // namespace Conv
