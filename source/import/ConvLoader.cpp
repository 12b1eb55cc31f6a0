#include "import/ConvLoader.hpp"
#include "conv/CodeVM.hpp"
#include "base/ArchiveFile.hpp"
#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"

#include <algorithm>

namespace
{
   /// import kind words
   const Uint16 c_importGlobal = 0x010F;
   const Uint16 c_importFunction = 0x0111;

   /// data type words
   const Uint16 c_storedTypeVoid = 0x0000;
   const Uint16 c_storedTypeInt = 0x0129;
   const Uint16 c_storedTypeString = 0x012B;

   /// longest import name kept; the rest of a longer name is skipped
   const Uint16 c_maxImportNameLength = 255;

   /// Three conversations of the game's data hold a wrong code word each.
   struct CodeCorrection
   {
      Uint16 slot;
      Uint16 position;
      Uint16 value;
   };

   const CodeCorrection c_codeCorrections[] =
   {
      { 6, 0x076E, 0x0016 },  // PUSHI
      { 15, 0x0584, 0x0666 },
      { 23, 0x04FD, 0x0003 }, // OPSUB
   };

   DataType MapDataType(Uint16 storedType)
   {
      switch (storedType)
      {
      case c_storedTypeVoid: return dataTypeVoid;
      case c_storedTypeInt: return dataTypeInt;
      case c_storedTypeString: return dataTypeString;
      default:
         throw Base::Exception("unknown return type in conv imports list");
      }
   }
} // unnamed namespace

bool LoadConvCode(Conv::CodeVM& vm, const Base::Settings& settings,
   Base::ResourceManager& resourceManager, const std::string& archiveName, Uint16 slot)
{
   Base::SDL_RWopsPtr rwops = resourceManager.GetResourceFile(0, archiveName);
   if (rwops == nullptr)
      throw Base::Exception("could not open conversation file");

   Base::ArchiveFile archive(rwops, settings.GetGameType() == Base::gameUw2);

   if (slot >= archive.GetNumFiles())
      throw Base::Exception("invalid conversation!");

   if (!archive.IsAvailable(slot))
      return false;

   {
      Base::File member = archive.GetFile(slot);
      ConvLoader::LoadMember(vm, member, slot);
   }

   return true;
}

void ConvLoader::LoadMember(Conv::CodeVM& vm, Base::File& member, Uint16 slot)
{
   Uint32 unknown1 = member.Read32();
   GxAssert(unknown1 == 0x0828);

   Uint16 codeSize = member.Read16();
   member.Read16();
   member.Read16();
   vm.m_stringBlock = member.Read16();
   vm.m_globalsReserved = member.Read16();

   LoadImports(vm, member);

   // read the code in one go; words past the member's end read as 0
   std::vector<Uint8> codeBytes(size_t(codeSize) * 2, 0);
   size_t bytesRead = member.ReadBuffer(codeBytes.data(), codeBytes.size());

   std::vector<Uint16> code(codeSize, 0);
   for (size_t index = 0; index < code.size() && index * 2 + 1 < bytesRead; ++index)
      code[index] = static_cast<Uint16>(codeBytes[index * 2] | (codeBytes[index * 2 + 1] << 8));

   vm.m_code = std::move(code);

   member.Close();

   ApplyCodeCorrection(vm, slot);
   vm.m_conversationSlot = slot;
}

void ConvLoader::LoadImports(Conv::CodeVM& vm, Base::File& member)
{
   vm.m_mapImportedFunctions.clear();
   vm.m_mapImportedGlobals.clear();

   Uint16 importCount = member.Read16();
   for (Uint16 index = 0; index < importCount; ++index)
   {
      Uint16 nameLength = member.Read16();

      Uint16 keptLength = std::min(nameLength, c_maxImportNameLength);
      std::string name(keptLength, '\0');
      size_t nameRead = member.ReadBuffer(reinterpret_cast<Uint8*>(name.data()), keptLength);
      name.resize(nameRead);

      if (nameLength > keptLength)
         member.Seek(nameLength - keptLength, Base::seekCurrent);

      Uint16 id = member.Read16();
      member.Read16();
      Uint16 kind = member.Read16();
      Uint16 storedType = member.Read16();

      // the data type is checked before the kind
      ImportedItem item;
      item.dataType = MapDataType(storedType);
      item.name = name;

      if (kind == c_importGlobal)
         vm.m_mapImportedGlobals[id] = item;
      else if (kind == c_importFunction)
         vm.m_mapImportedFunctions[id] = item;
      else
         throw Base::Exception("unknown import type in conv imports list");
   }
}

void ConvLoader::ApplyCodeCorrection(Conv::CodeVM& vm, Uint16 slot)
{
   for (const CodeCorrection& correction : c_codeCorrections)
   {
      // only when the code reaches the word position
      if (correction.slot == slot && correction.position < vm.m_code.size())
         vm.m_code[correction.position] = correction.value;
   }
}
