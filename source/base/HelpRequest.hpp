#pragma once

namespace Base
{
   /// The --help request every console tool answers alike: "--help" or "-h"
   /// among the arguments (those after the program's name) asks for the
   /// tool's help on standard output and the exit status 0, whatever else
   /// the command line holds.
   bool AsksForHelp(int argc, const char* const argv[]);

} // namespace Base
