// The listing of an analysed graph: which items print, how the disassembly
// interleaves with the statements, and the indentation.
#include "conv/CodeGraph.hpp"
#include "base/Assert.hpp"

#include <string>

using Conv::CodeGraph;

void CodeGraph::AppendListing(std::string& text, bool showDisasm) const
{
   int indentLevel = 0;

   for (auto iter = m_graph.begin(); iter != m_graph.end(); ++iter)
   {
      const GraphItem& item = *iter;

      if (showDisasm)
      {
         if (item.m_processed && !item.m_labelName.empty() && item.m_xrefCount > 0)
            text += item.m_labelName + ":\n";

         if (item.m_type != typeOpcode && item.m_type != typeStatement)
            continue;
      }
      else if (item.m_processed)
         continue;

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
         text += item.m_labelName + ":\n";

      // three spaces a level
      text.append(3 * static_cast<size_t>(indentLevel), ' ');

      // a text stops at a zero byte, as a "%s" of it always did
      text += FormatItem(item).c_str();
      text += '\n';

      if (item.m_type == typeStatement)
      {
         indentLevel += item.statement_data.indent_change_after;
         GxAssert(indentLevel >= 0);
      }
   }
}

std::string CodeGraph::ListingText(bool showDisasm) const
{
   std::string text;
   AppendListing(text, showDisasm);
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
      AppendListing(text, showDisasm);
   }
   catch (...)
   {
      // the lines before a failed check are written too, ahead of its report
      write();
      throw;
   }
   write();
}
