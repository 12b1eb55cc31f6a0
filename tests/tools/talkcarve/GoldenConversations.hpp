#pragma once

#include "gamekit/GameFolderWriter.hpp"

namespace TalkcarveTest
{
   /// The game of the golden listings (first game):
   ///  - slot 1 "basics": say, assignments, globals and an imported global, a
   ///    call with parameters and a result, an intrinsic with and without a
   ///    result, an array, an inlined constant, a function nothing calls;
   ///  - slot 2 "switch": a babl_menu and a switch of three cases;
   ///  - slot 3 "loops": while with continue, do-while;
   ///  - slot 4 "ifelse": if, if/else in the plain and the inverted form;
   ///  - slot 5 "gotos": gotos to a shared label, a jump to the function end;
   ///  - slot 7: an empty slot.
   GameKit::GameFolderContent MakeGoldenGame();

} // namespace TalkcarveTest
