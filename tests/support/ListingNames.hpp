#pragma once

#include <map>
#include <regex>
#include <string>

namespace TestSupport
{
   /// A listing without what code positions decide: the names that positions
   /// give (label_XXXX, func_XXXX and the known functions' names) renamed in
   /// the order they first appear, and no counts of references, to which the
   /// functions that a listing leaves out add theirs. Two listings of the same
   /// code at other positions read alike.
   inline std::string WithoutPositions(const std::string& text)
   {
      static const std::regex c_references(" // referenced [0-9]+ times");
      static const std::regex c_positionName(
         "\\b(label_[0-9a-f]{4}|func_[0-9a-f]{4}|start|set_global_and_exit2?|is_npc_not_attacking|"
         "set_npc_attitude\\w*|target_player_and_exit|get_game_time|subtract_and_\\w+)\\b");
      std::string listing = std::regex_replace(text, c_references, "");
      std::map<std::string, std::string> names;
      std::string result;
      auto last = listing.cbegin();
      for (std::sregex_iterator match(listing.begin(), listing.end(), c_positionName), end; match != end; ++match)
      {
         result.append(last, listing.cbegin() + match->position());
         auto name = names.emplace(match->str(), "name" + std::to_string(names.size()));
         result += name.first->second;
         last = listing.cbegin() + match->position() + match->length();
      }
      result.append(last, listing.cend());
      return result;
   }

} // namespace TestSupport
