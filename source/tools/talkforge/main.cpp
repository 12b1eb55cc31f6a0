#include "tools/talkforge/Program.hpp"

int main(int argc, char* argv[])
{
   return RunTalkforge(argc, argv);
}
