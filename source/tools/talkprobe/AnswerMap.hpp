#pragma once

#include "tools/talkprobe/Exploration.hpp"

#include <string>
#include <vector>

namespace Talkprobe
{
   /// The tree of answers of an exploration in Graphviz's language: one box
   /// per distinct menu or question with the lines said since the wait
   /// before and the answers; one arrow per answer to the next box or to an
   /// ending, whose box tells its kind (ended, failed, cut); a loop is an
   /// arrow back, dashed. A box shows the lines said on the way to it first;
   /// an arrow that comes after other lines carries them. Endings of one
   /// kind after the same lines share a box. Long lines are shortened; a
   /// box's tooltip holds its whole text, an arrow's label tooltip its lines.
   std::string FormatAnswerMap(const Exploration& exploration, const std::vector<std::string>& texts,
      const std::string& title);

   /// a line of at most maxLength characters: a longer one is cut at a space
   /// where it can be and ends in "..."
   std::string ShortenLine(const std::string& text, size_t maxLength);

} // namespace Talkprobe
