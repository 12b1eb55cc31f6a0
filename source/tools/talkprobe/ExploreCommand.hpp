#pragma once

#include "tools/talkprobe/CommandLine.hpp"

namespace Talkprobe
{
   /// --explore: explores the slot, or every slot of the game, prints a
   /// report for each (and a line that sums them up for every slot) and
   /// writes the map when asked to (with every slot, one map a slot).
   /// Returns the exit status: 1 when a path failed or a map could not be
   /// written.
   int RunExplore(const CommandLine& line);

} // namespace Talkprobe
