#include "tools/talkprobe/ProbeGame.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "import/ConvLoader.hpp"
#include "import/GameStringsImporter.hpp"
#include "base/Exception.hpp"
#include "base/FileSystem.hpp"
#include "base/Trace.hpp"
#include "base/TraceSink.hpp"

namespace Talkprobe
{
   namespace
   {
      /// the slots of a conversation archive that may hold a conversation
      const Uint16 c_lastSlot = 0x01fe;

      const char* const c_stringsFile = "data/strings.pak";
   } // unnamed namespace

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
      return LoadConvCode(m_settings, m_resourceManager, "data/cnv.ark", slot);
   }

   std::string ProbeGame::GetPartnerName(Uint16 slot) const
   {
      return m_gameStrings.GetString(7, slot + 16u);
   }

   std::vector<std::string> ProbeGame::GetBlockTexts(Uint16 block) const
   {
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
