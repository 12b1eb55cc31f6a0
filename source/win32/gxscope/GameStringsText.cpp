/*
 * Turns the host's block ids and string indices into the texts of the game strings view. A block's
 * caption starts from the fixed name table, is replaced for the cutscene and conversation ranges,
 * and always ends in the id as four hex digits and as decimal. Conversation blocks 0x0e00 to
 * 0x0eff also take a partner name, which the caller looks up with the index
 * GetConversationPartnerIndex gives.
 */
#include "GameStringsText.hpp"

#include <cwchar>

namespace
{
   struct BlockName
   {
      unsigned int blockId;
      const wchar_t* caption;
   };

   const BlockName c_blockNames[] = {
      { 1, L"Basic Game Strings," },
      { 2, L"Character creation strings, mantras," },
      { 3, L"Wall text/scroll/book/book title strings," },
      { 4, L"Object descriptions," },
      { 5, L"Object \"look\" descriptions, object quality states," },
      { 6, L"Spell names," },
      { 7, L"Conversation partner names," },
      { 8, L"Text on walls, signs," },
      { 9, L"Text trap messages," },
      { 10, L"Wall/floor description text," },
      { 24, L"Debugging strings," },
   };

   const unsigned int c_firstCutsceneBlock = 0x0c00;
   const unsigned int c_firstConversationBlock = 0x0e00;
   const unsigned int c_firstGenericConversationBlock = 0x0f00;
   const unsigned int c_endOfConversationBlocks = 0x1000;
   // conversation block 0x0e00 + n names its partner with string n + 16 of block 7
   const unsigned int c_partnerNameOffset = 3568;
}

bool GetConversationPartnerIndex(unsigned int blockId, unsigned int& partnerIndex)
{
   if (blockId < c_firstConversationBlock || blockId >= c_firstGenericConversationBlock)
      return false;
   // 0x0e00 is 3584, so block 0x0e05 (3589) gives 3589 - 3568 = 21.
   partnerIndex = blockId - c_partnerNameOffset;
   return true;
}

std::wstring FormatBlockCaption(unsigned int blockId, const std::wstring& partnerName)
{
   std::wstring caption = L"Unknown";
   // The scan does not stop at a match; ids absent from the table, such as 11, keep "Unknown".
   for (const BlockName& name : c_blockNames)
   {
      if (name.blockId == blockId)
         caption = name.caption;
   }

   unsigned int partnerIndex = 0;
   // The ranges overrule the table: block 0x0c10 gives "Cutscenes Block 0c10 (3088)".
   if (blockId >= c_firstCutsceneBlock && blockId < c_firstConversationBlock)
      caption = L"Cutscenes";
   else if (GetConversationPartnerIndex(blockId, partnerIndex))
      caption = L"Conversation [" + partnerName + L"]";
   else if (blockId >= c_firstGenericConversationBlock && blockId < c_endOfConversationBlocks)
      caption = L"Conversation (generic)";

   wchar_t number[48] = {};
   // Block 3 ends up as "Wall text/scroll/book/book title strings, Block 0003 (3)".
   std::swprintf(number, sizeof(number) / sizeof(number[0]), L" Block %04x (%d)", blockId, static_cast<int>(blockId));
   return caption + number;
}

std::wstring FormatStringNumber(unsigned int index)
{
   wchar_t text[32] = {};
   // Index 26 gives "001a (26)".
   std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%04x (%u)", index, index);
   return text;
}

std::wstring EscapeLineFeeds(const std::wstring& text)
{
   std::wstring escaped;
   // The reserve is only a lower bound: each line feed adds one character more than was reserved.
   escaped.reserve(text.size());
   for (wchar_t ch : text)
   {
      if (ch == L'\n')
         escaped += L"\\n";
      else
         escaped += ch;
   }
   return escaped;
}
