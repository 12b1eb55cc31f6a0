#include "import/ConvLoader.hpp"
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

std::optional<Conv::LoadedConversation> LoadConvCode(const Base::Settings& settings,
   Base::ResourceManager& resourceManager, const std::string& archiveName, Uint16 slot)
{
   Base::ArchiveFile archive(resourceManager.GetResourceFile(0, archiveName), settings.GetGameType() == Base::gameUw2);

   if (slot >= archive.GetNumFiles())
      throw Base::Exception("invalid conversation!");

   if (!archive.IsAvailable(slot))
      return std::nullopt;

   Base::File member = archive.GetFile(slot);
   return ConvLoader::LoadMember(member, slot);
}

Conv::LoadedConversation ConvLoader::LoadMember(Base::File& member, Uint16 slot)
{
   Conv::LoadedConversation conversation;

   Uint32 unknown1 = member.Read32();
   GxAssert(unknown1 == 0x0828);

   Uint16 codeSize = member.Read16();
   member.Read16();
   member.Read16();
   conversation.stringBlock = member.Read16();
   conversation.globalsReserved = member.Read16();

   LoadImports(conversation, member);

   // read the code in one go; words past the member's end read as 0
   std::vector<Uint8> codeBytes(size_t(codeSize) * 2, 0);
   size_t bytesRead = member.ReadBuffer(codeBytes.data(), codeBytes.size());

   std::vector<Uint16> code(codeSize, 0);
   for (size_t index = 0; index < code.size() && index * 2 + 1 < bytesRead; ++index)
      code[index] = static_cast<Uint16>(codeBytes[index * 2] | (codeBytes[index * 2 + 1] << 8));

   conversation.code = std::move(code);

   member.Close();

   conversation.slot = slot;
   ApplyCodeCorrection(conversation);
   return conversation;
}

void ConvLoader::LoadImports(Conv::LoadedConversation& conversation, Base::File& member)
{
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
         conversation.importedGlobals[id] = item;
      else if (kind == c_importFunction)
         conversation.importedFunctions[id] = item;
      else
         throw Base::Exception("unknown import type in conv imports list");
   }
}

void ConvLoader::ApplyCodeCorrection(Conv::LoadedConversation& conversation)
{
   for (const CodeCorrection& correction : c_codeCorrections)
   {
      // only when the code reaches the word position
      if (correction.slot == conversation.slot && correction.position < conversation.code.size())
         conversation.code[correction.position] = correction.value;
   }
}
