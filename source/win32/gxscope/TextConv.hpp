#pragma once
// Text from the host is 8-bit in the thread's ANSI code page.

#include <string>

// converts length bytes of ANSI text; a failed conversion gives an empty string
std::wstring AnsiToWide(const char* text, std::size_t length);
std::wstring AnsiToWide(const std::string& text);

// the longest text taken from the host at once; longer texts are cut there
const unsigned int c_maxHostTextLength = 1u << 20;
