#pragma once

#include "gamekit/GameFolderWriter.hpp"

namespace TalkprobeTest
{
   /// The game folder the debugger's tests run on: the first game with
   ///  - slot 1: a greeting, a babl_menu of three answers, the game functions
   ///    set_quest, take_from_npc and x_obj_stack, an imported global;
   ///  - slot 2: a fetch beyond the stack (an exception while running);
   ///  - slot 3: an empty slot;
   ///  - slot 4: verbose material: an empty babl_fmenu, one of two answers, a
   ///    text chosen by the answer, and a division by zero;
   ///  - slot 5: a counting loop with a function call.
   GameKit::GameFolderContent MakeDebuggerGame();

} // namespace TalkprobeTest
