#pragma once

#include <string>
#include <vector>

namespace GameKit
{
   /// one word of a line of source text and the column it starts in
   struct SourceWord
   {
      std::string text;
      size_t column = 0; ///< from 1; a tab counts as one column
   };

   /// the words of a line, split at blanks (space, tab, carriage return)
   std::vector<SourceWord> SplitSourceWords(const std::string& line);

} // namespace GameKit
