// Reads the input as the strings text of talkforge. Only Base::Exception may
// come out; what reads without error is written and read again unchanged.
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
      blocks = Talkforge::ReadStringsText(std::string(data, data + size), "fuzz.txt");
   }
   catch (const Base::Exception&)
   {
      return 0;
   }

   std::string text = Talkforge::WriteStringsText(blocks);
   if (Talkforge::ReadStringsText(text, "again.txt") != blocks || Talkforge::WriteStringsText(blocks) != text)
      std::abort();
   return 0;
}
