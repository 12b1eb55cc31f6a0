#include "import/ConvGlobalsImporter.hpp"
#include "conv/CodeVM.hpp"
#include "underworld/ConvGlobals.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/StringFunctions.hpp"

bool ConvGlobalsImporter::IsInitialGlobalsFile(const std::string& fileName)
{
   return fileName.find("babglobs.dat") != std::string::npos;
}

void ConvGlobalsImporter::LoadConvGlobals(ConvGlobals& globals, Base::ResourceManager& resourceManager,
   const std::string& fileName)
{
   bool initialFile = IsInitialGlobalsFile(fileName);

   Base::SDL_RWopsPtr rwops = resourceManager.GetResourceFile(0, fileName);
   if (rwops == nullptr)
      throw Base::Exception("error loading conv. globals file: " + fileName);

   Base::File file(rwops);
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
   long fileLength = file.FileLength();
   long position = file.Tell();
   std::vector<ConvGlobals::SlotRecord> records;

   // every record moves the position on, so the loop ends at the end of the
   // file; a truncated last record reads as zeros. A stream whose data ends
   // before its claimed length stops moving: the records end there.
   while (position < fileLength)
   {
      Uint16 slot = file.Read16();
      Uint16 count = file.Read16();
      if (file.Tell() <= position)
         break;

      // a conversation copies its globals onto its stack
      if (count > Conv::CodeVM::c_stackSize)
      {
         throw Base::Exception(Base::String::Format(
            "slot %u has %u globals, more than the conversation stack holds (%u words)",
            static_cast<unsigned int>(slot), static_cast<unsigned int>(count),
            static_cast<unsigned int>(Conv::CodeVM::c_stackSize)));
      }

      std::vector<Uint16> slotGlobals(count, 0);
      if (!initialFile)
      {
         for (Uint16& value : slotGlobals)
         {
            // values missing at the end of the file stay 0 without reading on
            if (file.Tell() >= fileLength)
               break;
            value = file.Read16();
         }
      }

      records.push_back({ slot, std::move(slotGlobals) });
      position = file.Tell();
   }

   globals.InsertGlobals(std::move(records));
}
