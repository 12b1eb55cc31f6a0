#include "tools/talkprobe/ConversationDebugger.hpp"
#include "conv/Disassembly.hpp"
#include "base/Trace.hpp"
#include "base/TraceSink.hpp"

#include <utility>

ConversationDebugger::ConversationDebugger(Conv::TraceSink machineMessages)
   : Conv::CodeVM(std::move(machineMessages))
{
}

// writes no globals back: a run that was not ended stays unsaved
ConversationDebugger::~ConversationDebugger() = default;

void ConversationDebugger::LoadGameData(const std::string& underworldFolder, const std::string& globalsFile,
   bool reportProgress)
{
   m_game.Load(underworldFolder, globalsFile, reportProgress);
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
   // a source's texts are the block's and those it added at its end
   if (m_text != nullptr && index < m_text->Strings().size())
      return m_text->Strings()[index];
   return m_game.GetStrings().GetString(m_stringBlock, index);
}
