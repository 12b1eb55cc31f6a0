/*
 * Compares the strings a game has now with what an imported text supplies, and finds the existing
 * strings the import would lose. FindLostStrings gathers, for each present block, the numbers the
 * text leaves out and the numbers that lie past the end of what it gives. DescribeLostStrings
 * turns those numbers into sentences, telling strings left empty apart from strings dropped
 * because the text's block is shorter. Blocks that appear only in the text are never looked at.
 */
#include "tools/talkforge/StringLosses.hpp"
#include "base/StringFunctions.hpp"


namespace Talkforge
{
   namespace
   {
      /// "5", "5 and 7", "5, 7 and 9"; the first few of a long list and how many more
      std::string NumberList(const std::vector<Uint16>& numbers)
      {
         // With ten numbers 0 to 9, the list reads "0, 1, 2, 3, 4, 5, 6, 7 and 2 more"; with
         // three, "5, 7 and 9".
         const size_t shown = 8;
         std::string list;
         for (size_t index = 0; index < numbers.size() && index < shown; ++index)
         {
            bool last = index + 1 == numbers.size();
            list += (index == 0 ? "" : last ? " and " : ", ") + std::to_string(numbers[index]);
         }
         if (numbers.size() > shown)
            list += " and " + std::to_string(numbers.size() - shown) + " more";
         return list;
      }
   } // unnamed namespace

   LostStrings FindLostStrings(const GameKit::StringBlocks& present, const StringsTextContent& text)
   {
      LostStrings lost;
      for (const auto& [block, strings] : present)
      {
         auto given = text.blocks.find(block);
         // A block missing from the text keeps nothing, so every one of its strings counts as
         // lost.
         size_t kept = given == text.blocks.end() ? 0 : given->second.size();
         std::vector<Uint16> numbers;
         auto leftOut = text.leftOut.find(block);
         if (leftOut != text.leftOut.end())
         {
            for (Uint16 number : leftOut->second)
            {
               // A left-out number past the present block's end is skipped, because there is no
               // present string there to lose.
               if (number < strings.size())
                  numbers.push_back(number);
            }
         }
         // Present strings beyond what the text gives: with 10 present and 7 given, the numbers 7,
         // 8 and 9 are added.
         for (size_t number = kept; number < strings.size(); ++number)
            numbers.push_back(static_cast<Uint16>(number));
         if (!numbers.empty())
            lost[block] = std::move(numbers);
      }
      return lost;
   }

   std::vector<std::string> DescribeLostStrings(const LostStrings& lost, const GameKit::StringBlocks& present,
      const StringsTextContent& text)
   {
      std::vector<std::string> lines;
      for (const auto& [block, numbers] : lost)
      {
         auto given = text.blocks.find(block);
         // present.at expects every block of lost to be in present, which holds when lost came
         // from FindLostStrings with the same present.
         if (given == text.blocks.end())
         {
            lines.push_back("block " + Base::String::Hex4(block) + " is not in the text; its " +
               std::to_string(present.at(block).size()) + " strings are dropped");
            continue;
         }
         std::vector<Uint16> emptied, dropped;
         // A number below the text's block size still has a slot and is left empty; any other is
         // dropped. With 7 strings given and lost numbers 2, 7, 8 and 9, string 2 is emptied and 7
         // to 9 are dropped.
         for (Uint16 number : numbers)
            (number < given->second.size() ? emptied : dropped).push_back(number);
         if (!emptied.empty())
            lines.push_back("block " + Base::String::Hex4(block) + ": " + (emptied.size() == 1 ? "string " : "strings ") +
               NumberList(emptied) + (emptied.size() == 1 ? " is" : " are") + " not in the text and " +
               (emptied.size() == 1 ? "is" : "are") + " left empty");
         if (!dropped.empty())
            lines.push_back("block " + Base::String::Hex4(block) + ": the text ends before string " +
               std::to_string(dropped.front()) + "; " + std::to_string(dropped.size()) +
               (dropped.size() == 1 ? " string is" : " strings are") + " dropped");
      }
      return lines;
   }

} // namespace Talkforge
