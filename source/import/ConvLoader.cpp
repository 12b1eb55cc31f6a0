/*
 * Turns a member of a conversation archive into a LoadedConversation. LoadConvCode opens the
 * archive and picks the slot's member. LoadMember reads the header, the import records and the
 * code words, in file order, into MemberWords. FromWords then checks the format word, sorts the
 * imports by kind into globals and functions keyed by id, and patches the few known wrong code
 * words. Reading is sequential, so the header, imports and code must be read in that order.
 */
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
   // Any kind other than these two makes FromWords throw.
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
      // The conversation slot, a word index into its code, and the word that replaces the one at
      // that index.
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

   // A slot past the archive's member count is an error, while a slot inside the count that has no
   // member gives no conversation.
   if (slot >= archive.GetNumFiles())
      throw Base::Exception("invalid conversation!");

   if (!archive.IsAvailable(slot))
      return std::nullopt;

   Base::File member = archive.GetFile(slot);
   return ConvLoader::LoadMember(member, slot);
}

Conv::LoadedConversation ConvLoader::LoadMember(Base::File& member, Uint16 slot)
{
   MemberWords words;
   words.formatWord = member.Read32();

   // The code size counts 16-bit words; the two words after it are read and not kept.
   Uint16 codeSize = member.Read16();
   member.Read16();
   member.Read16();
   words.stringBlock = member.Read16();
   words.globalsReserved = member.Read16();

   words.imports = ReadImports(member);

   // read the code in one go; words past the member's end read as 0
   std::vector<Uint8> codeBytes(size_t(codeSize) * 2, 0);
   size_t bytesRead = member.ReadBuffer(codeBytes.data(), codeBytes.size());

   words.code.assign(codeSize, 0);
   // A word is taken only when both of its bytes were read: with 5 bytes read, words 0 and 1 are
   // filled and word 2 keeps 0.
   for (size_t index = 0; index < words.code.size() && index * 2 + 1 < bytesRead; ++index)
      words.code[index] = static_cast<Uint16>(codeBytes[index * 2] | (codeBytes[index * 2 + 1] << 8));

   member.Close();

   return FromWords(std::move(words), slot);
}

Conv::LoadedConversation ConvLoader::FromWords(MemberWords words, Uint16 slot)
{
   // the name the format word has in the report of a member that fails
   Uint32 unknown1 = words.formatWord;
   GxAssert(unknown1 == 0x0828);

   Conv::LoadedConversation conversation;
   conversation.stringBlock = words.stringBlock;
   conversation.globalsReserved = words.globalsReserved;

   for (const ImportRecord& record : words.imports)
   {
      // the data type is checked before the kind
      ImportedItem item;
      item.dataType = MapDataType(record.storedType);
      // Cut to 255 characters here as well, whatever built the words.
      item.name = record.name.substr(0, c_maxImportNameLength);

      // A later record with the same id replaces the earlier one.
      if (record.kind == c_importGlobal)
         conversation.importedGlobals[record.id] = item;
      else if (record.kind == c_importFunction)
         conversation.importedFunctions[record.id] = item;
      else
         throw Base::Exception("unknown import type in conv imports list");
   }

   conversation.code = std::move(words.code);
   // The slot is set before the correction, because the correction picks its entries by slot.
   conversation.slot = slot;
   ApplyCodeCorrection(conversation);
   return conversation;
}

std::vector<ConvLoader::ImportRecord> ConvLoader::ReadImports(Base::File& member)
{
   std::vector<ImportRecord> records;
   Uint16 importCount = member.Read16();
   for (Uint16 index = 0; index < importCount; ++index)
   {
      Uint16 nameLength = member.Read16();

      ImportRecord record;
      Uint16 keptLength = std::min(nameLength, c_maxImportNameLength);
      record.name.assign(keptLength, '\0');
      // The name is shortened to the bytes actually read if the member ends early. With a length
      // of 300, 255 bytes are read and 45 are skipped.
      size_t nameRead = member.ReadBuffer(reinterpret_cast<Uint8*>(record.name.data()), keptLength);
      record.name.resize(nameRead);

      if (nameLength > keptLength)
         member.Seek(nameLength - keptLength, Base::seekCurrent);

      record.id = member.Read16();
      member.Read16();
      record.kind = member.Read16();
      record.storedType = member.Read16();
      records.push_back(std::move(record));
   }
   return records;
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
