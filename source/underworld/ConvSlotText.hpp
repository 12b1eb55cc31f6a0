#pragma once

#include <SDL_stdinc.h>

#include <string>

/// A conversation slot as a command line names it: decimal, or hexadecimal
/// after "0x" at the start of the text.
struct ConvSlotText
{
   /// the slot every text reads as: like strtol (leading white space, a
   /// sign, the digits up to the first other character; none give 0), then
   /// cut to the low 16 bits
   Uint16 slot = 0;

   /// the text is nothing but 1 to 8 digits of its base and names a slot
   /// from 0 to 65535; tools that take no other text ask for this
   bool isPlainNumber = false;
};

/// reads a slot argument; talkcarve takes any text's slot, talkforge only a
/// plain number's
ConvSlotText ReadConvSlot(const std::string& text);
