// Where next, into and finish stop: a step by lines asked after each
// instruction, on a text of two functions whose lines are laid out by hand.

#include "tools/talkprobe/LineStep.hpp"
#include "tools/talkprobe/TwoFunctionsText.hpp"

#include <gtest/gtest.h>

using namespace Talkprobe;

TEST(LineStepTest, StopsWhereALineBeginsAsEachStepAsks)
{
   // The caller runs at level 1 and the called function at level 2 in the cases below.
   ConversationText text = TalkprobeTest::TwoFunctionsText();
   ASSERT_EQ(2u, text.Functions().size());

   // Each case starts a step at a position and call level and asks whether the given next position
   // and level stop it; next stops where a different line begins at the starting level or in a
   // caller, into also at the callee's first statement but not its prolog, and finish on return to
   // the caller even mid-line.
   struct
   {
      const char* name;
      LineStep::Kind kind;
      Uint16 startPosition;
      Uint32 startLevel;
      Uint16 position;
      Uint32 level;
      bool stops;
   } cases[] =
   {
      { "next: the middle of the same line", LineStep::over, 3, 1, 4, 1, false },
      { "next: within the call", LineStep::over, 3, 1, 12, 2, false },
      { "next: the line after the call", LineStep::over, 3, 1, 5, 1, true },
      { "next: the function's closing line", LineStep::over, 12, 2, 15, 2, true },
      { "next: back in the caller, where a line begins", LineStep::over, 12, 2, 5, 1, true },
      { "next: back in the caller, in the middle of the call's line", LineStep::over, 15, 2, 4, 1, false },
      { "next: the same line again", LineStep::over, 12, 2, 12, 2, false },
      { "into: the called function's prolog", LineStep::into, 3, 1, 9, 2, false },
      { "into: the called function's first statement", LineStep::into, 3, 1, 12, 2, true },
      { "into: the line after a call without a line of its own", LineStep::into, 4, 1, 6, 1, true },
      { "finish: still in the function", LineStep::out, 12, 2, 15, 2, false },
      { "finish: the return", LineStep::out, 15, 2, 4, 1, true },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      LineStep step(c.kind, text, c.startPosition, c.startLevel);
      // A new step per case, so no case sees where another stopped.
      EXPECT_EQ(c.stops, step.StopsAt(c.position, c.level));
   }
}
