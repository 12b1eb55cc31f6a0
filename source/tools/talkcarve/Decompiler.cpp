#include "tools/talkcarve/Decompiler.hpp"
#include "conv/ListingNames.hpp"
#include "conv/NamesFile.hpp"
#include "import/ConvLoader.hpp"
#include "underworld/GameStrings.hpp"
#include "base/FileSystem.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"

namespace
{
   /// the conversation partners' names
   const Uint16 c_partnerNamesBlock = 7;
} // unnamed namespace

Decompiler::Decompiler(Uint16 slot, std::string basePath, GameStrings& gameStrings,
   const Base::ResourceManager& gameFolder, Conv::TraceSink trace)
   : m_slot(slot),
   m_gameStrings(gameStrings)
{
   Base::Settings settings;
   settings.SetValue(Base::settingUnderworldPath, basePath);

   Base::ResourceManager resourceManager(gameFolder);
   resourceManager.RepeatScanMessages(trace);
   Load(settings, resourceManager, std::move(trace));
}

void Decompiler::Load(Base::Settings& settings, Base::ResourceManager& resourceManager,
   Conv::TraceSink trace)
{
   // the loader reads the game type from the settings when it opens the
   // archive; the marker is found whatever the case of its name
   if (Base::FileSystem::FileExists(resourceManager.GetGameFilePath("uw2.exe")))
      settings.SetGameType(Base::gameUw2);

   // an empty slot, or a conversation of no code words, has nothing to analyse
   std::optional<Conv::LoadedConversation> conversation =
      LoadConvCode(settings, resourceManager, "data/cnv.ark", m_slot);
   if (!conversation || conversation->code.empty())
      return;

   // the block follows from the slot; the block number in the conversation's
   // own header is not used
   const std::vector<std::string>& strings = m_gameStrings.GetStringBlock(
      static_cast<Uint16>(m_slot + GameStrings::c_firstConversationBlock));

   m_graph = std::make_shared<Conv::CodeGraph>(*conversation, strings, std::move(trace));
   m_graph->Decompile();
}

void Decompiler::Write(FILE* stream, bool showDisasm, const Conv::SlotNames& names)
{
   bool hasCode = m_graph != nullptr && !m_graph->Items().empty();
   std::string misfit;
   const Conv::SlotNames& fitting = hasCode ? Conv::FittingNames(m_graph->FunctionStarts(), names, misfit) : names;
   if (!misfit.empty())
      std::fprintf(stream, "%s: slot %u: %s\n", Conv::NamesFile::c_path, static_cast<unsigned int>(m_slot),
         misfit.c_str());

   std::string partnerName = m_gameStrings.GetString(c_partnerNamesBlock, m_slot + 16u);
   std::fprintf(stream, "%s\n\n", Conv::ListingNames::HeadLine(partnerName, m_slot).c_str());
   if (!hasCode)
   {
      std::fprintf(stream, "; conversation contained no code\n");
      return;
   }

   m_graph->WriteListing(stream, showDisasm, fitting);
}
