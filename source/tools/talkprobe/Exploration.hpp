#pragma once

#include <SDL_stdinc.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// how a path of a conversation ends
   enum EndingKind
   {
      endingEnded,   ///< the conversation came to its end
      endingFailed,  ///< the machine stopped on an error
      endingLoop,    ///< a menu of the path comes back in the same state
      endingJoined,  ///< a menu comes up in a state an earlier path explored
      endingCut,     ///< a limit stopped the path
   };

   constexpr size_t c_endingKinds = 5;

   /// the kind's name in reports and maps
   const char* GetEndingName(EndingKind kind);

   /// where a stretch of a run leads: a wait for the player or an ending
   struct Target
   {
      bool isEnding = true;
      size_t index = 0; ///< into Exploration::waits or Exploration::endings
   };

   /// what a run does from one wait for the player to the next
   struct Stretch
   {
      /// the string indices said, in order
      std::vector<Uint16> said;
      Target target;
   };

   /// one answer tried at a wait, and where it led
   struct Choice
   {
      /// the answer as --answers takes it: the menu number or the typed text
      std::string answer;
      Stretch stretch;
   };

   /// a menu or a question, in a state no other wait had
   struct Wait
   {
      bool question = false;
      /// the string indices of a menu's answers
      std::vector<Uint16> menu;
      std::vector<Choice> choices;
   };

   /// one answer given on the way to an ending: the answers of a path are
   /// a chain of them, shared by the paths that begin alike
   struct AnswerStep
   {
      /// the answer before, or c_noStep
      size_t previous = 0;
      size_t wait = 0;
      /// into the wait's choices
      size_t choice = 0;
   };

   constexpr size_t c_noStep = static_cast<size_t>(-1);

   struct Ending
   {
      EndingKind kind = endingEnded;
      /// the error of a failed path, the limit of a cut one
      std::string reason;
      /// the instruction pointer where the path ended
      Uint16 position = 0;
      /// the last answer of the path, or c_noStep for a path without answers
      size_t lastStep = c_noStep;
      /// the wait a loop or joined path comes back to
      size_t wait = 0;
   };

   /// Every path of one conversation: a tree of waits and answers from the
   /// start on, in the order the paths were explored.
   struct Exploration
   {
      Stretch start;
      std::vector<Wait> waits;
      std::vector<Ending> endings;

      std::vector<AnswerStep> answerSteps;

      /// by code position: an instruction that some path ran
      std::vector<bool> ranCode;

      /// by group of code positions (a line, for --coverage): the number of
      /// paths that ran an instruction of the group; where the explorer was
      /// given the groups
      std::vector<unsigned int> pathsPerGroup;

      size_t CountEndings(EndingKind kind) const;

      /// the answers of the path to the ending, in order, as --answers takes
      /// them
      std::vector<std::string> AnswersOf(const Ending& ending) const;
   };

} // namespace Talkprobe
