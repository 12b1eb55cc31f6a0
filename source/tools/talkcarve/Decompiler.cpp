#include "tools/talkcarve/Decompiler.hpp"
#include "import/ConvLoader.hpp"
#include "underworld/GameStrings.hpp"
#include "conv/CodeVM.hpp"
#include "base/Assert.hpp"
#include "base/FileSystem.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"

#include <algorithm>
#include <iterator>

namespace
{
   bool StartsWith(const std::string& text, const char* prefix)
   {
      return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
   }

   /// the conversation partners' names
   const Uint16 c_partnerNamesBlock = 7;

   /// the string blocks of the conversations start here, one per slot
   const Uint16 c_conversationStringsBase = 0x0e00;
} // unnamed namespace

Decompiler::Decompiler(Uint16 slot, std::string basePath, GameStrings& gameStrings,
   const Base::ResourceManager& gameFolder)
   : m_slot(slot),
   m_gameStrings(gameStrings)
{
   Base::Settings settings;
   settings.SetValue(Base::settingUnderworldPath, basePath);

   Base::ResourceManager resourceManager(gameFolder);
   resourceManager.RepeatScanMessages();
   Load(settings, resourceManager);
}

void Decompiler::Load(Base::Settings& settings, Base::ResourceManager& resourceManager)
{
   // the machine only serves as the record the loader fills; it is not run
   Conv::CodeVM vm;

   // the loader reads the game type from the settings when it opens the
   // archive; the marker is found whatever the case of its name
   if (Base::FileSystem::FileExists(resourceManager.GetGameFilePath("uw2.exe")))
      settings.SetGameType(Base::gameUw2);

   // an empty slot, or a conversation of no code words, has nothing to analyse
   if (!LoadConvCode(vm, settings, resourceManager, "data/cnv.ark", m_slot) || vm.GetCode().empty())
      return;

   // the block follows from the slot; the block number in the conversation's
   // own header is not used
   std::vector<std::string> strings =
      m_gameStrings.GetStringBlock(static_cast<Uint16>(m_slot + c_conversationStringsBase));

   const std::vector<Uint16>& code = vm.GetCode();
   m_graph = std::make_shared<Conv::CodeGraph>(code, 0, static_cast<Uint16>(code.size()),
      strings, vm.GetImportedFunctions(), vm.GetImportedGlobals(), vm.GetGlobalsReserved());

   m_graph->Decompile();
}

void Decompiler::Write(FILE* stream, bool showDisasm)
{
   std::string partnerName = m_gameStrings.GetString(c_partnerNamesBlock, m_slot + 16u);
   std::fprintf(stream, "; conversation for %s (%u)\n\n", partnerName.c_str(),
      static_cast<unsigned int>(m_slot));

   if (m_graph == nullptr || m_graph->m_graph.empty())
   {
      std::fprintf(stream, "; conversation contained no code\n");
      return;
   }

   const Conv::CodeGraph::GraphList& items = m_graph->m_graph;
   int indentLevel = 0;

   for (auto iter = items.begin(); iter != items.end(); ++iter)
   {
      const Conv::GraphItem& item = *iter;

      if (showDisasm)
      {
         if (item.m_processed && !item.m_labelName.empty() && item.m_xrefCount > 0)
            std::fprintf(stream, "%s:\n", item.m_labelName.c_str());

         if (item.m_type != Conv::typeOpcode && item.m_type != Conv::typeStatement)
            continue;
      }
      else if (item.m_processed)
         continue;

      if (item.m_type == Conv::typeStatement)
      {
         indentLevel += item.statement_data.indent_change_before;
         GxAssert(indentLevel >= 0);
      }

      // a function that was never analysed: left out when it is unused or no
      // longer called; its end item is followed by BPTOSP, POPBP and RET
      if (item.m_type == Conv::typeFuncStart &&
         (StartsWith(item.m_labelName, "unused_") || item.m_xrefCount == 0))
      {
         while (iter != items.end() && iter->m_type != Conv::typeFuncEnd)
            ++iter;

         for (int skip = 0; skip < 3 && iter != items.end(); ++skip)
            ++iter;

         if (iter == items.end())
            break;
         continue;
      }

      if (!item.m_processed && !item.m_labelName.empty())
         std::fprintf(stream, "%s:\n", item.m_labelName.c_str());

      // three spaces a level, written in pieces of up to sixteen levels
      static const std::string c_indentation(3 * 16, ' ');
      for (int level = 0; level < indentLevel; level += 16)
         std::fwrite(c_indentation.data(), 1, 3 * static_cast<size_t>(std::min(16, indentLevel - level)), stream);

      // a text stops at a zero byte, as a "%s" of it always did
      std::fputs(m_graph->FormatItem(item).c_str(), stream);
      std::fputc('\n', stream);

      if (item.m_type == Conv::typeStatement)
      {
         indentLevel += item.statement_data.indent_change_after;
         GxAssert(indentLevel >= 0);
      }
   }
}
