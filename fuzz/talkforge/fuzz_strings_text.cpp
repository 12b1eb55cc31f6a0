// Reads the input as the strings text of talkforge. Only Base::Exception may
// come out; what reads without error is written and read again unchanged,
// the strings it left out as empty strings that the text now holds.
#include "tools/talkforge/StringsText.hpp"
#include "base/Exception.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   GameKit::StringBlocks blocks;
   try
   {
      blocks = Talkforge::ReadStringsText(std::string(data, data + size), "fuzz.txt").blocks;
   }
   catch (const Base::Exception&)
   {
      return 0;
   }

   std::string text = Talkforge::WriteStringsText(blocks);
   Talkforge::StringsTextContent again = Talkforge::ReadStringsText(text, "again.txt");
   if (again.blocks != blocks || !again.leftOut.empty() || Talkforge::WriteStringsText(blocks) != text)
      std::abort();
   return 0;
}
