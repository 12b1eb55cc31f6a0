#include "tools/talkprobe/LineCoverage.hpp"

#include <cstdio>

namespace Talkprobe
{
   std::vector<unsigned int> CountPathsPerLine(const Exploration& exploration, const ConversationText& text)
   {
      const size_t lineCount = text.Lines().LineCount();
      std::vector<unsigned int> counts(lineCount + 1, 0);
      // by line: the last path that counted it, +1, so that a path counts
      // a line once however often it ran it
      std::vector<size_t> countedBy(lineCount + 1, 0);

      auto count = [&](const std::vector<Uint16>& ran, size_t path)
      {
         for (Uint16 position : ran)
         {
            std::optional<unsigned int> line = text.LineAt(position);
            if (line.has_value() && *line <= lineCount && countedBy[*line] != path)
            {
               countedBy[*line] = path;
               ++counts[*line];
            }
         }
      };

      for (size_t ending = 0; ending < exploration.endings.size(); ++ending)
      {
         const size_t path = ending + 1;
         count(exploration.startRan, path);
         for (size_t step = exploration.endings[ending].lastStep; step != c_noStep;
            step = exploration.answerSteps[step].previous)
         {
            if (step < exploration.stepRan.size())
               count(exploration.stepRan[step], path);
         }
      }
      return counts;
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
