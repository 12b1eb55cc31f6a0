#pragma once

#include "tools/talkprobe/ConversationText.hpp"
#include "tools/talkprobe/Exploration.hpp"

#include <string>
#include <vector>

namespace Talkprobe
{
   /// By line of the text (index 0 unused): the number of explored paths
   /// that ran code of the line. A path is one of the exploration's endings,
   /// from the start along its answers; the exploration must have kept
   /// the positions its stretches ran.
   std::vector<unsigned int> CountPathsPerLine(const Exploration& exploration, const ConversationText& text);

   /// The text with the counts in front of its lines, as gcov writes a
   /// source: "    3:   17:   say(...);" for a line that ran, "#####:   18:
   /// ..." for a line with code that no path ran, "    -:   19: }" for a
   /// line without code.
   std::string FormatCoverage(const ConversationText& text, const std::vector<unsigned int>& counts);

} // namespace Talkprobe
