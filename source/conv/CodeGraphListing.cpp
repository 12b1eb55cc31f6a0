// The listing of an analysed graph: which items print, how the disassembly
// interleaves with the statements, and the indentation.
#include "conv/CodeGraph.hpp"
#include "conv/ListingLineOwners.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <optional>

#include <string>

using Conv::CodeGraph;

void CodeGraph::AppendListing(std::string& text, bool showDisasm, LineTable* lines) const
{
   int indentLevel = 0;

   // the lines are counted for the line table alone
   std::optional<ListingLineOwners> owners;
   unsigned int lineCount = 0;
   if (lines != nullptr)
   {
      owners.emplace(*lines, m_processedFunctions, m_posIndex.size());
      lineCount = static_cast<unsigned int>(std::count(text.begin(), text.end(), '\n'));
   }
   auto appendLine = [&](const std::string& line)
   {
      text += line;
      text += '\n';
      if (owners)
         lineCount += 1 + static_cast<unsigned int>(std::count(line.begin(), line.end(), '\n'));
   };

   for (auto iter = m_graph.begin(); iter != m_graph.end(); ++iter)
   {
      const GraphItem& item = *iter;

      if (showDisasm)
      {
         if (item.m_processed && !item.m_labelName.empty() && item.m_xrefCount > 0)
            appendLine(item.m_labelName + ":");

         if (item.m_type != typeOpcode && item.m_type != typeStatement)
         {
            if (owners)
               owners->Passed(item);
            continue;
         }
      }
      else if (item.m_processed)
      {
         if (owners)
            owners->Passed(item);
         continue;
      }

      if (item.m_type == typeStatement)
      {
         indentLevel += item.statement_data.indent_change_before;
         GxAssert(indentLevel >= 0);
      }

      // a function that was never analysed: left out when it is unused or no
      // longer called; its end item is followed by BPTOSP, POPBP and RET
      if (item.m_type == typeFuncStart &&
         (item.m_labelName.starts_with("unused_") || item.m_xrefCount == 0))
      {
         while (iter != m_graph.end() && iter->m_type != typeFuncEnd)
            ++iter;

         for (int skip = 0; skip < 3 && iter != m_graph.end(); ++skip)
            ++iter;

         if (iter == m_graph.end())
            break;
         continue;
      }

      if (!item.m_processed && !item.m_labelName.empty())
         appendLine(item.m_labelName + ":");

      // three spaces a level; a text stops at a zero byte, as a "%s" of it
      // always did
      appendLine(std::string(3 * static_cast<size_t>(indentLevel), ' ') + FormatItem(item).c_str());
      if (owners)
         owners->Printed(item, lineCount);

      if (item.m_type == typeStatement)
      {
         indentLevel += item.statement_data.indent_change_after;
         GxAssert(indentLevel >= 0);
      }
   }
}

std::string CodeGraph::ListingText(bool showDisasm, LineTable* lines) const
{
   std::string text;
   AppendListing(text, showDisasm, lines);
   if (lines != nullptr)
      lines->SetText(text);
   return text;
}

void CodeGraph::WriteListing(FILE* stream, bool showDisasm, const SlotNames& names) const
{
   std::string text;
   auto write = [&]()
   {
      std::string named = WithWriterNames(text, FunctionStarts(), names);
      std::fwrite(named.data(), 1, named.size(), stream);
   };
   try
   {
      AppendListing(text, showDisasm, nullptr);
   }
   catch (...)
   {
      // the lines before a failed check are written too, ahead of its report
      write();
      throw;
   }
   write();
}
