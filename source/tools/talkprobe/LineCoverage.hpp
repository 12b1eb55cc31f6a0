#pragma once

#include "tools/talkprobe/ConversationText.hpp"

#include <string>
#include <vector>

namespace Talkprobe
{
   /// By code position: the line of the text it belongs to, 0 for none; the
   /// groups in which the explorer counts the paths that ran each line
   /// (ConversationExplorer::Settings::positionGroups).
   std::vector<unsigned int> LinesOfPositions(const ConversationText& text);

   /// The text with the counts (by line, index 0 unused) in front of its
   /// lines, as gcov writes a source: "    3:   17:   say(...);" for a line
   /// that ran, "#####:   18: ..." for a line with code that no path ran,
   /// "    -:   19: }" for a line without code.
   std::string FormatCoverage(const ConversationText& text, const std::vector<unsigned int>& counts);

} // namespace Talkprobe
