#pragma once
// Number parsing by the C library's rules (strtoul, strtod) with the results
// of a 32-bit unsigned long, whatever the width of long where this is built:
// leading digits count, text that is no number gives 0, a negative number
// wraps, a number out of range saturates at 4294967295.

#include <string>

// base 10 or 16; in base 16 a leading "0x" is accepted
unsigned int ParseUnsigned32(const std::wstring& text, int base);

// text that is not a number gives 0
double ParseDouble(const std::wstring& text);
