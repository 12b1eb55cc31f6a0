// Feeds the input as a conversation globals file, with or without values by
// its first byte. Only the Base::Exception family may come out.
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "underworld/ConvGlobals.hpp"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   if (size == 0)
      return 0;

   ConvGlobals globals;
   try
   {
      Base::File file = Base::MakeOwnedMemoryFile(std::vector<Uint8>(data + 1, data + size));
      ConvGlobalsImporter().LoadConvGlobals(globals, file, (data[0] & 1) != 0);
   }
   catch (const Base::Exception&)
   {
   }

   for (size_t slot = 0; slot < globals.GetSlotCount(); slot++)
   {
      const std::vector<Uint16>& words = globals.GetGlobals(slot);
      if (words.size() > 65535)
         std::abort();
   }
   return 0;
}
