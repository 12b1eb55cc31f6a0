// The slot texts of the command lines: the slot every text reads as, and
// which texts are plain numbers of a slot.
#include "underworld/ConvSlotText.hpp"

#include <gtest/gtest.h>

namespace
{
   struct SlotCase
   {
      const char* text;
      unsigned int slot;
      bool isPlainNumber;
   };

   const SlotCase c_slotCases[] =
   {
      { "16", 16, true },
      { "0x0010", 16, true },
      { "0x10", 16, true },
      { "0xFFff", 0xffff, true },
      { "65535", 65535, true },
      { "00000001", 1, true },     // eight digits at most
      { "000000001", 1, false },
      { "65536", 0, false },       // past 16 bits: wraps, no plain number
      { "70000", 4464, false },
      { "0x10000", 0, false },
      { "0X10", 0, false },        // capital X: base 10, no digits after the 0
      { "10x5", 10, false },       // "0x" at position 1: base 10
      { "0x", 0, false },
      { "", 0, false },
      { "*", 0, false },
      { "abc", 0, false },
      { "  +1", 1, false },        // leading space and sign, as strtol reads them
      { "-65535", 1, false },
      { "0x1z", 1, false },        // digits up to the first other character
      { "0x0x1234", 0x1234, false }, // strtol takes a second prefix
      // beyond the range of long strtol gives the range's end, whose low 16
      // bits are all ones (largest) or all zeros (smallest)
      { "999999999999999999999999", 0xffff, false },
      { "-999999999999999999999999", 0, false },
      { "0xfffffffffffffffffffff", 0xffff, false },
   };

   TEST(ConvSlotText, ReadsEveryTextAsASlotAndTellsPlainNumbers)
   {
      for (const SlotCase& slotCase : c_slotCases)
      {
         ConvSlotText slotText = ReadConvSlot(slotCase.text);
         EXPECT_EQ(slotCase.slot, slotText.slot) << '"' << slotCase.text << '"';
         EXPECT_EQ(slotCase.isPlainNumber, slotText.isPlainNumber) << '"' << slotCase.text << '"';
      }
   }
} // unnamed namespace
