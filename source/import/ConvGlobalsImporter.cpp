#include "import/ConvGlobalsImporter.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "underworld/ConvGlobals.hpp"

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
   LoadConvGlobals(globals, file, initialFile);
}

void ConvGlobalsImporter::LoadConvGlobals(ConvGlobals& globals, Base::File& file, bool initialFile)
{
   long fileLength = file.FileLength();

   // every record moves the position on by at least one byte, so the loop
   // ends at the end of the file; a truncated last record reads as zeros
   while (file.Tell() < fileLength)
   {
      Uint16 slot = file.Read16();
      Uint16 count = file.Read16();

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

      globals.InsertGlobals(slot, std::move(slotGlobals));
   }
}
