#pragma once
// The texts of the game strings view: block captions, row numbers and the
// strings shown on one line.

#include <string>

// the block of the conversation partner names
const unsigned int c_partnerNameBlock = 7;

// true for the conversation blocks 0x0e00 to 0x0eff, which carry the partner's
// name; partnerIndex is the string of block 7 that names the partner
bool GetConversationPartnerIndex(unsigned int blockId, unsigned int& partnerIndex);

// the caption of a block in the block chooser; partnerName is used only for
// conversation blocks (see GetConversationPartnerIndex)
std::wstring FormatBlockCaption(unsigned int blockId, const std::wstring& partnerName);

// the "Nr." column: hexadecimal, then decimal
std::wstring FormatStringNumber(unsigned int index);

// every line feed becomes the two characters backslash and n
std::wstring EscapeLineFeeds(const std::wstring& text);
