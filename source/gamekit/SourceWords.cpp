/*
 * Splits a line at runs of space, tab, carriage return, vertical tab and form feed into words with
 * their start columns; an empty or all-blank line gives no words.
 */
#include "gamekit/SourceWords.hpp"

namespace GameKit
{
   std::vector<SourceWord> SplitSourceWords(const std::string& line)
   {
      const char* const blanks = " \t\r\v\f";
      std::vector<SourceWord> words;
      size_t pos = 0;
      while (true)
      {
         pos = line.find_first_not_of(blanks, pos);
         if (pos == std::string::npos)
            return words;
         size_t end = line.find_first_of(blanks, pos);
         if (end == std::string::npos)
            end = line.size();
         words.push_back(SourceWord{ line.substr(pos, end - pos), pos + 1 });
         pos = end;
      }
   }

} // namespace GameKit
