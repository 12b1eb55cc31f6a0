#include "tools/talkprobe/Exploration.hpp"

#include <algorithm>

namespace Talkprobe
{
   const char* GetEndingName(EndingKind kind)
   {
      switch (kind)
      {
      case endingEnded: return "ended";
      case endingFailed: return "failed";
      case endingLoop: return "loop";
      case endingJoined: return "joined";
      case endingCut: return "cut";
      }
      return "?";
   }

   size_t Exploration::CountEndings(EndingKind kind) const
   {
      return static_cast<size_t>(std::count_if(endings.begin(), endings.end(),
         [kind](const Ending& ending) { return ending.kind == kind; }));
   }

} // namespace Talkprobe
