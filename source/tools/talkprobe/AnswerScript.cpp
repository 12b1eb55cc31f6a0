/*
 * Splits a comma-separated answer list into items and hands them out in order to menus and
 * questions through the AnswerSource interface. One cursor, m_next, serves both kinds of answer
 * and moves forward only when an item is accepted, so a menu item rejected as out of range stays
 * unused and GetUnusedCount still counts it.
 */
#include "tools/talkprobe/AnswerScript.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Talkprobe
{
   std::vector<std::string> SplitList(const std::string& list)
   {
      std::vector<std::string> items;
      if (list.empty())
         return items;

      size_t start = 0;
      for (;;)
      {
         // Each comma ends an item, so "1,,2" gives three items with an empty middle one and a
         // trailing comma gives a trailing empty item; the last item runs to the end of the list.
         size_t comma = list.find(',', start);
         items.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
         if (comma == std::string::npos)
            return items;
         start = comma + 1;
      }
   }

   bool IsMenuNumber(const std::string& item)
   {
      // Empty text is no menu number, though all_of alone would hold on it.
      return !item.empty() && std::all_of(item.begin(), item.end(),
         [](unsigned char ch) { return std::isdigit(ch) != 0; });
   }

   AnswerScript::AnswerScript(std::vector<std::string> items)
      : m_items(std::move(items))
   {
   }

   std::string AnswerScript::MenuLine(size_t answerCount)
   {
      if (m_next == m_items.size())
         throw AnswersExhausted();

      const std::string& item = m_items[m_next];
      // a long run of digits is out of range as well, without overflowing
      bool inRange = IsMenuNumber(item) && item.size() <= 5 &&
         std::strtoul(item.c_str(), nullptr, 10) >= 1 && std::strtoul(item.c_str(), nullptr, 10) <= answerCount;
      // With at most five digits strtoul yields at most 99999, so the comparison with answerCount
      // is exact; for a menu of 3, "0" and "4" are refused and "2" is accepted.
      if (!inRange)
      {
         throw AnswerMismatch{ "--answers: item " + std::to_string(m_next + 1) + " (\"" + item +
            "\") answers no menu of " + std::to_string(answerCount) + " answers: give a number from 1 to " +
            std::to_string(answerCount) };
      }

      ++m_next;
      return item;
   }

   std::string AnswerScript::QuestionText()
   {
      if (m_next == m_items.size())
         throw AnswersExhausted();
      // Any item, digits or not and even an empty one, is taken as the question's text.
      return m_items[m_next++];
   }

} // namespace Talkprobe
