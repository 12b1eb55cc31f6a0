// The listing of an analysed graph: which items print, how the disassembly
// interleaves with the statements, and the indentation.
#include "conv/CodeGraph.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <memory>

using Conv::CodeGraph;

void CodeGraph::WriteListing(FILE* stream, bool showDisasm) const
{
   int indentLevel = 0;

   for (auto iter = m_graph.begin(); iter != m_graph.end(); ++iter)
   {
      const GraphItem& item = *iter;

      if (showDisasm)
      {
         if (item.m_processed && !item.m_labelName.empty() && item.m_xrefCount > 0)
            std::fprintf(stream, "%s:\n", item.m_labelName.c_str());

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
         std::fprintf(stream, "%s:\n", item.m_labelName.c_str());

      // three spaces a level, written in pieces of up to sixteen levels
      static const std::string c_indentation(3 * 16, ' ');
      for (int level = 0; level < indentLevel; level += 16)
         std::fwrite(c_indentation.data(), 1, 3 * static_cast<size_t>(std::min(16, indentLevel - level)), stream);

      // a text stops at a zero byte, as a "%s" of it always did
      std::fputs(FormatItem(item).c_str(), stream);
      std::fputc('\n', stream);

      if (item.m_type == typeStatement)
      {
         indentLevel += item.statement_data.indent_change_after;
         GxAssert(indentLevel >= 0);
      }
   }
}

std::string CodeGraph::ListingText(bool showDisasm) const
{
   // the listing is written to a stream; a temporary file gathers it
   std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
   GxAssertMsg(file != nullptr, "a temporary file for the listing");
   WriteListing(file.get(), showDisasm);
   std::rewind(file.get());

   std::string text;
   char buffer[4096];
   size_t count = 0;
   while ((count = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0)
      text.append(buffer, count);
   return text;
}
