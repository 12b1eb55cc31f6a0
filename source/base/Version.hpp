#pragma once

namespace Base
{
   /// The --version answer every console tool shares: when "--version" is the
   /// only argument, prints "<toolName> <version>" on a line of its own and
   /// returns true; the tool then ends with status 0. Any other command line
   /// returns false and prints nothing, so the tool's own outputs (banner,
   /// usage, listings) stay as they are. A tool adopts it as the first line of
   /// main: if (Base::AnswerVersionRequest("tool", argc, argv)) return 0;
   bool AnswerVersionRequest(const char* toolName, int argc, char* argv[]);

} // namespace Base
