#pragma once

#include "gamekit/GameFolderWriter.hpp"

namespace TalkprobeTest
{
   /// The game folder of the play and explore tests: the first game with
   ///  - slot 1, "Pendulum": two menus that lead to each other for ever; the
   ///    second one's last answer ends the talk;
   ///  - slot 2, "Spinner": a greeting and an endless loop without a menu;
   ///  - slot 3, "Riddler": a menu whose first answer asks for a word (right
   ///    only for "ember"), whose second answer divides by zero and whose
   ///    third ends the talk; a text that nothing says and a function that
   ///    only dead code calls;
   ///  - slot 4, "Greeter": reads the imported global npc_talkedto and says
   ///    one of two greetings;
   ///  - slot 5, "Faulty": a greeting and a fetch beyond the stack;
   ///  - slot 6: empty.
   GameKit::GameFolderContent MakePathsGame();

} // namespace TalkprobeTest
