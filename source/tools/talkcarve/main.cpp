/*
 * Answers a version request, else runs talkcarve and returns its exit status.
 */
#include "tools/talkcarve/Program.hpp"
#include "base/Version.hpp"

int main(int argc, char* argv[])
{
   if (Base::AnswerVersionRequest("talkcarve", argc, argv))
      return 0;
   return RunTalkcarve(argc, argv);
}
