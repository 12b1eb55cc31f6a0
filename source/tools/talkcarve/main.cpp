#include "tools/talkcarve/Program.hpp"

int main(int argc, char* argv[])
{
   return RunTalkcarve(argc, argv);
}
