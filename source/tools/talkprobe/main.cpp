/*
 * Answers a version request first, then hands the command line to RunTalkprobe.
 */
#include "tools/talkprobe/ProbeProgram.hpp"
#include "base/Version.hpp"

int main(int argc, char* argv[])
{
   if (Base::AnswerVersionRequest("talkprobe", argc, argv))
      return 0;

   return RunTalkprobe(argc, argv);
}
