/*
 * Answers a version request, or else runs talkforge with the same arguments.
 */
#include "tools/talkforge/Program.hpp"
#include "base/Version.hpp"

int main(int argc, char* argv[])
{
   if (Base::AnswerVersionRequest("talkforge", argc, argv))
      return 0;

   return RunTalkforge(argc, argv);
}
