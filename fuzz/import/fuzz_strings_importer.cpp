// Feeds the input as strings.pak to the importer and looks a few strings up.
// Only the Base::Exception family may come out.
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"
#include "import/GameStringsImporter.hpp"
#include "underworld/GameStrings.hpp"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   GameStrings strings;
   try
   {
      GameStringsImporter importer(strings);
      importer.LoadStringsPak(Base::MakeOwnedMemoryFile(std::vector<Uint8>(data, data + size)).GetRWops());
   }
   catch (const Base::Exception&)
   {
   }

   for (Uint16 block : strings.GetStringBlockSet())
   {
      const std::vector<std::string>& texts = strings.GetStringBlock(block);
      if (!texts.empty())
         strings.GetString(block, static_cast<unsigned int>(texts.size() - 1));
   }
   return 0;
}
