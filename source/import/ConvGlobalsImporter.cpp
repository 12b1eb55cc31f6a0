#include "import/ConvGlobalsImporter.hpp"
#include "conv/CodeVM.hpp"
#include "underworld/ConvGlobals.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>

bool ConvGlobalsImporter::IsInitialGlobalsFile(const std::string& fileName)
{
   return fileName.find("babglobs.dat") != std::string::npos;
}

void ConvGlobalsImporter::LoadConvGlobals(ConvGlobals& globals, Base::ResourceManager& resourceManager,
   const std::string& fileName)
{
   bool initialFile = IsInitialGlobalsFile(fileName);

   Base::File file(resourceManager.GetResourceFile(0, fileName));
   try
   {
      LoadConvGlobals(globals, file, initialFile);
   }
   catch (const Base::RuntimeException&)
   {
      throw;
   }
   catch (const Base::Exception& ex)
   {
      throw Base::Exception("error loading conv. globals file: " + fileName + ": " + ex.what());
   }
}

void ConvGlobalsImporter::LoadConvGlobals(ConvGlobals& globals, Base::File& file, bool initialFile)
{
   // the bytes at once, not a read of the stream for every word; a stream
   // whose data ends before its claimed length gives what it has
   long fileLength = file.FileLength();
   std::vector<Uint8> bytes = file.ReadUpTo(static_cast<size_t>(std::max(0L, fileLength - file.Tell())));
   size_t position = 0;
   // a word cut off by the end keeps the byte there is
   auto read16 = [&bytes, &position]()
   {
      Uint16 low = position < bytes.size() ? bytes[position] : 0;
      Uint16 high = position + 1 < bytes.size() ? bytes[position + 1] : 0;
      position += 2;
      return static_cast<Uint16>(low | (high << 8));
   };

   // every record moves the position on, so the loop ends at the end of the
   // bytes; a truncated last record reads as zeros
   std::vector<ConvGlobals::SlotRecord> records;
   while (position < bytes.size())
   {
      Uint16 slot = read16();
      Uint16 count = read16();

      // a conversation copies its globals onto its stack
      if (count > Conv::CodeVM::c_stackSize)
      {
         throw Base::Exception(Base::String::Format(
            "slot %u has %u globals, more than the conversation stack holds (%u words)",
            static_cast<unsigned int>(slot), static_cast<unsigned int>(count),
            static_cast<unsigned int>(Conv::CodeVM::c_stackSize)));
      }

      // the initial file gives no values: its globals start at 0, and the
      // zeros are made when a conversation of the slot starts. A saved file
      // gives as many values as its bytes hold; those missing at its end are 0.
      std::vector<Uint16> values;
      if (!initialFile)
      {
         size_t remaining = bytes.size() > position ? bytes.size() - position : 0;
         values.reserve(std::min<size_t>(count, (remaining + 1) / 2));
         while (values.size() < count && position < bytes.size())
            values.push_back(read16());
      }

      records.push_back({ slot, std::move(values), count });
   }

   globals.InsertGlobals(std::move(records));
}
