/*
 * Maps code positions to the lines of a conversation's text, so the explorer can count paths per
 * line. It then prints those counts before the lines in gcov's layout.
 */
#include "tools/talkprobe/LineCoverage.hpp"

#include <algorithm>
#include <cstdio>

namespace Talkprobe
{
   std::vector<unsigned int> LinesOfPositions(const ConversationText& text)
   {
      std::vector<unsigned int> lines;
      for (unsigned int line : text.Lines().CodeLines())
      {
         for (const Conv::CodeRange& range : text.Lines().RangesOf(line))
         {
            // The table grows to the furthest range end; positions no line covers stay 0, and
            // where ranges overlap the line handled last wins.
            if (lines.size() < range.end)
               lines.resize(range.end, 0);
            std::fill(lines.begin() + range.begin, lines.begin() + range.end, line);
         }
      }
      return lines;
   }

   std::string FormatCoverage(const ConversationText& text, const std::vector<unsigned int>& counts)
   {
      const Conv::LineTable& lines = text.Lines();
      std::string coverage;
      for (unsigned int line = 1; line <= lines.LineCount(); ++line)
      {
         char count[16];
         if (line < counts.size() && counts[line] > 0)
            std::snprintf(count, sizeof count, "%5u", counts[line]);
         else
            std::snprintf(count, sizeof count, "%s", lines.RangesOf(line).empty() ? "    -" : "#####");
         char number[16];
         std::snprintf(number, sizeof number, "%5u", line);
         coverage += std::string(count) + ":" + number + ":" + lines.LineText(line) + "\n";
      }
      return coverage;
   }

} // namespace Talkprobe
