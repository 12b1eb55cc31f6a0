#include "underworld/ConvSlotText.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

ConvSlotText ReadConvSlot(const std::string& text)
{
   bool hex = text.size() >= 2 && text.compare(0, 2, "0x") == 0;
   std::string digits = hex ? text.substr(2) : text;

   // a number beyond the range of long reads as the range's end, as strtol gives it
   long value = std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);

   bool onlyDigits = std::all_of(digits.begin(), digits.end(), [hex](char ch)
   {
      auto byte = static_cast<unsigned char>(ch);
      return hex ? std::isxdigit(byte) != 0 : std::isdigit(byte) != 0;
   });

   ConvSlotText slotText;
   slotText.slot = static_cast<Uint16>(value);
   slotText.isPlainNumber = onlyDigits && !digits.empty() && digits.size() <= 8 && value <= 0xFFFF;
   return slotText;
}
