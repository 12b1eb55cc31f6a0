#include "tools/talkprobe/ConversationDebugger.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "import/GameStringsImporter.hpp"
#include "conv/Disassembly.hpp"
#include "base/FileSystem.hpp"
#include "base/Trace.hpp"

ConversationDebugger::ConversationDebugger()
   : Conv::CodeVM(Conv::StandardOutputTrace()),
   m_resourceManager(m_settings)
{
}

// writes no globals back: a run that was not ended stays unsaved
ConversationDebugger::~ConversationDebugger() = default;

void ConversationDebugger::LoadGameData(const std::string& underworldFolder, const std::string& globalsFile)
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
   m_resourceManager = Base::ResourceManager(m_settings);
   m_resourceManager.DetectGame(m_settings);

   Trace("loading game strings ...\n");
   GameStringsImporter stringsImporter(m_gameStrings);
   stringsImporter.LoadStringsPakFile(m_resourceManager);

   Trace("loading conv globals ...\n");
   ConvGlobalsImporter globalsImporter;
   globalsImporter.LoadConvGlobals(m_convGlobals, m_resourceManager, globalsFile);

   Trace("done loading.\n");
   m_conversationLoaded = false;
}

unsigned int ConversationDebugger::ListInstruction(Uint16 position)
{
   ListingLine line = FormatListingLine(m_code, position);
   if (!line.text.empty())
      Trace("%s", line.text.c_str());
   return line.length;
}

std::string ConversationDebugger::GetText(Uint16 index) const
{
   return m_gameStrings.GetString(m_stringBlock, index);
}
