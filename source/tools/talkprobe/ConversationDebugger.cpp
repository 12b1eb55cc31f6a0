#include "tools/talkprobe/ConversationDebugger.hpp"
#include "import/ConvGlobalsImporter.hpp"
#include "import/GameStringsImporter.hpp"
#include "conv/Disassembly.hpp"
#include "base/Trace.hpp"

ConversationDebugger::ConversationDebugger()
   : m_resourceManager(m_settings)
{
}

// writes no globals back: a run that was not ended stays unsaved
ConversationDebugger::~ConversationDebugger() = default;

void ConversationDebugger::LoadGameData(const std::string& underworldFolder, const std::string& globalsFile)
{
   // the folder is a prefix of the game's file names: a separator is
   // appended always, also to a folder that already ends in one
#if defined(_WIN32)
   m_settings.SetValue(Base::settingUnderworldPath, underworldFolder + "\\");
#else
   m_settings.SetValue(Base::settingUnderworldPath, underworldFolder + "/");
#endif

   // detection runs on the resource manager as it was built over the default
   // settings, before the game folder is scanned; its result is not needed
   m_resourceManager.DetectGame(m_settings);
   m_resourceManager.Init(m_settings);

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
   return PrintInstructionLine(m_code, position);
}

std::string ConversationDebugger::GetText(Uint16 index) const
{
   return m_gameStrings.GetString(m_stringBlock, index);
}
