#include "tools/talkprobe/ProbeGame.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "import/ConvLoader.hpp"
#include "import/GameStringsImporter.hpp"
#include "conv/ListingNames.hpp"
#include "conv/NamesFile.hpp"
#include "conv/SlotListing.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "base/FileSystem.hpp"
#include "base/Trace.hpp"
#include "base/TraceSink.hpp"

#include <cstdlib>

namespace Talkprobe
{
   namespace
   {
      /// the slots of a conversation archive that may hold a conversation
      const Uint16 c_lastSlot = 0x01fe;

      const char* const c_stringsFile = "data/strings.pak";

      std::string ReadSource(const std::string& sourceFile)
      {
         try
         {
            std::vector<Uint8> bytes = Base::ReadWholeFile(sourceFile);
            return std::string(bytes.begin(), bytes.end());
         }
         catch (const std::exception& error)
         {
            throw SourceError(sourceFile + ": cannot be read: " + error.what());
         }
      }
   } // unnamed namespace

   std::optional<Uint16> SlotNamedBySource(const std::string& sourceFile)
   {
      std::string text = ReadSource(sourceFile);
      std::string head = text.substr(0, text.find('\n'));
      size_t open = head.rfind('(');
      if (!head.starts_with(Conv::ListingNames::c_listingHead) || open == std::string::npos)
         return std::nullopt;
      char* end = nullptr;
      unsigned long slot = std::strtoul(head.c_str() + open + 1, &end, 10);
      if (end == head.c_str() + open + 1 || *end != ')' || slot > 0xFFFF)
         return std::nullopt;
      return static_cast<Uint16>(slot);
   }

   void GiveConversationTexts(Conv::CodeVM& machine, const std::vector<std::string>& texts)
   {
      for (const std::string& text : texts)
         machine.AllocString(text);
   }

   ProbeGame::ProbeGame()
      : m_resourceManager(m_settings),
      m_gameStrings(Base::StandardOutputTrace())
   {
   }

   void ProbeGame::Load(const std::string& underworldFolder, const std::string& globalsFile, bool reportProgress)
   {
      // the folder is a prefix of the game's file names: a separator is
      // appended always, also to a folder that already ends in one
      const std::string gameFolder = underworldFolder + Base::FileSystem::c_folderSeparator;

      // the game is detected in the folder the user named, wherever talkprobe
      // was started: detection looks for its files below the first and second
      // game's folders, which are this folder here
      m_settings.SetValue(Base::settingUnderworldPath, gameFolder);
      m_settings.SetValue(Base::settingUw1Path, gameFolder);
      m_settings.SetValue(Base::settingUw2Path, gameFolder);
      m_resourceManager = Base::ResourceManager(m_settings, Base::StandardOutputTrace());
      m_resourceManager.DetectGame(m_settings);

      if (reportProgress)
         Trace("loading game strings ...\n");
      LoadStrings();

      if (reportProgress)
         Trace("loading conv globals ...\n");
      ConvGlobalsImporter globalsImporter;
      globalsImporter.LoadConvGlobals(m_convGlobals, m_resourceManager, globalsFile);

      if (reportProgress)
         Trace("done loading.\n");
   }

   void ProbeGame::LoadStrings()
   {
      GameStringsImporter stringsImporter(m_gameStrings);
      try
      {
         stringsImporter.LoadStringsPakFile(m_resourceManager);
      }
      catch (const Base::FileSystemException& failure)
      {
         // a strings file that the game's archive can't deliver is told with
         // the archive's reason on a line of its own, and the game then
         // can't be loaded as without a strings file: talkprobe's sessions
         // have always read so
         if (m_resourceManager.GetZipArchiveOf(c_stringsFile).empty())
            throw;
         Trace("%s\n", failure.what());
         throw Base::Exception("could not open file strings.pak");
      }
   }

   std::optional<Conv::LoadedConversation> ProbeGame::ReadConversation(Uint16 slot)
   {
      std::optional<Conv::LoadedConversation> conversation =
         LoadConvCode(m_settings, m_resourceManager, "data/cnv.ark", slot);
      auto source = m_sources.find(slot);
      if (!conversation || source == m_sources.end())
      {
         m_texts.erase(slot);
         return conversation;
      }

      // the archive is only read; the source is compiled as talkforge's
      // "conv compile --fresh" does, so that every position has its line
      std::string text = ReadSource(source->second);
      std::vector<std::string> strings = GetBlockTexts(conversation->stringBlock);
      Conv::CompiledListing compiled;
      try
      {
         compiled = Conv::CompileSlotSource(text, source->second, *conversation, conversation->code,
            GetPartnerName(slot), strings, {}, true);
      }
      catch (const Base::Exception& error)
      {
         throw SourceError(error.what());
      }
      conversation->code = std::move(compiled.code);
      m_compiledStrings[conversation->stringBlock] = compiled.strings;
      compiled.lines.SetText(text);
      Conv::ListingContext context = Conv::ListingContextOf(*conversation, compiled.strings);
      m_texts[slot] = std::make_shared<const ConversationText>(source->second, std::move(compiled.lines),
         std::move(context));
      return conversation;
   }

   void ProbeGame::SetSource(Uint16 slot, const std::string& sourceFile)
   {
      m_sources[slot] = sourceFile;
      m_texts.erase(slot);
   }

   std::shared_ptr<const ConversationText> ProbeGame::GetText(const Conv::LoadedConversation& conversation)
   {
      auto source = m_texts.find(conversation.slot);
      if (source != m_texts.end())
         return source->second;

      // a listing is made anew each time: an exploration of every slot
      // keeps one at a time
      std::vector<std::string> strings = GetBlockTexts(conversation.stringBlock);
      try
      {
         return std::make_shared<const ConversationText>(ListingTextOf(conversation,
            GetPartnerName(conversation.slot), strings, GetWriterNames(conversation.slot)));
      }
      catch (const std::exception&)
      {
         // code the decompiler cannot read still runs: by instructions only
         return std::make_shared<const ConversationText>("listing", Conv::LineTable(),
            Conv::ListingContextOf(conversation, strings));
      }
   }

   const Conv::SlotNames& ProbeGame::GetWriterNames(Uint16 slot)
   {
      if (!m_writerNames.has_value())
      {
         m_writerNames.emplace();
         const char* const path = Conv::NamesFile::c_path;
         try
         {
            if (m_resourceManager.IsFileAvailable(path))
            {
               std::vector<Uint8> bytes = m_resourceManager.GetZipArchiveOf(path).empty() ?
                  Base::ReadWholeFile(m_resourceManager.GetGameFilePath(path)) : m_resourceManager.ReadZipMember(path);
               *m_writerNames = Conv::NamesFile::Read(std::string(bytes.begin(), bytes.end()));
            }
         }
         catch (const std::exception&)
         {
            // a names file that cannot be read counts as none, as it does
            // for talkforge; its listing then shows the positional names
            m_writerNames->clear();
         }
      }
      static const Conv::SlotNames c_none;
      auto names = m_writerNames->find(slot);
      return names == m_writerNames->end() ? c_none : names->second;
   }

   std::string ProbeGame::GetPartnerName(Uint16 slot) const
   {
      return m_gameStrings.GetString(7, slot + 16u);
   }

   std::vector<std::string> ProbeGame::GetBlockTexts(Uint16 block) const
   {
      auto compiled = m_compiledStrings.find(block);
      if (compiled != m_compiledStrings.end())
         return compiled->second;
      if (!m_gameStrings.IsBlockAvail(block))
         return {};
      return m_gameStrings.GetStringBlock(block);
   }

   std::vector<Uint16> ProbeGame::GetConversationSlots() const
   {
      std::vector<Uint16> slots;
      for (Uint16 slot = 0; slot <= c_lastSlot; ++slot)
      {
         if (m_gameStrings.IsBlockAvail(static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot)))
            slots.push_back(slot);
      }
      return slots;
   }

} // namespace Talkprobe
