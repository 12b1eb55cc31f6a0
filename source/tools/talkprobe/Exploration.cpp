/*
 * Names the kinds of endings a path of an exploration can reach, counts the endings of one kind,
 * and rebuilds the answers that led to an ending.
 */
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

   std::vector<std::string> Exploration::AnswersOf(const Ending& ending) const
   {
      std::vector<std::string> answers;
      // the steps are walked back from the ending's last step through their previous links to
      // c_noStep, so the answers come last first and are reversed below
      for (size_t step = ending.lastStep; step != c_noStep; step = answerSteps[step].previous)
         answers.push_back(waits[answerSteps[step].wait].choices[answerSteps[step].choice].answer);
      return std::vector<std::string>(answers.rbegin(), answers.rend());
   }

} // namespace Talkprobe
