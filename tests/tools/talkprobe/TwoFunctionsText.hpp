#pragma once

#include "tools/talkprobe/ConversationText.hpp"

#include <utility>

namespace TalkprobeTest
{
   /// A text of two functions whose lines are laid out by hand: main calls
   /// helper at line 3 (the CALL at 3, its operand at 4); helper starts at 9
   /// with PUSHBP and SPTOBP, and returns at 17.
   inline Talkprobe::ConversationText TwoFunctionsText()
   {
      Conv::LineTable lines;
      lines.SetText(
         "void main()\n"                // 1: 0-2, the prolog
         "{\n"                          // 2
         "   helper();\n"               // 3: 3-4, the call
         "   exit;\n"                   // 4: 5
         "} // end-function\n"          // 5: 6-8
         "\n"                           // 6
         "void helper()\n"              // 7: 9-11, the prolog
         "{\n"                          // 8
         "   say(\"a\");\n"             // 9: 12-14
         "} // end-function\n");        // 10: 15-17, the return at 17
      lines.Add(1, 0, 3);
      lines.Add(3, 3, 2);
      lines.Add(4, 5, 1);
      lines.Add(5, 6, 3);
      lines.Add(7, 9, 3);
      lines.Add(9, 12, 3);
      lines.Add(10, 15, 3);
      return Talkprobe::ConversationText("x.c", std::move(lines), {});
   }

} // namespace TalkprobeTest
