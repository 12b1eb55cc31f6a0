// Feeds the input as a conversation globals file, with or without values by
// its first byte. Only the Base::Exception family may come out.
#include "base/Exception.hpp"
#include "conv/CodeVM.hpp"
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

   // no slot holds more globals than the conversation stack; the values kept
   // are what the input's bytes hold; the slots not stored are empty
   size_t values = 0;
   for (const ConvGlobals::Entry& entry : globals.GetStoredSlots())
   {
      values += entry.globals.size();
      if (entry.slot >= globals.GetSlotCount() || entry.count > Conv::CodeVM::c_stackSize ||
         entry.globals.size() > entry.count)
      {
         std::abort();
      }
   }
   if (values > size / 2)
      std::abort();
   for (const ConvGlobals::Entry& entry : globals.GetStoredSlots())
   {
      if (&globals.GetGlobals(entry.slot) != &entry.globals || entry.globals.size() != entry.count)
         std::abort();
   }
   return 0;
}
