#include "tools/talkprobe/ConversationDebugger.hpp"
#include "base/Trace.hpp"
#include "base/Version.hpp"

#include <exception>

int main(int argc, char* argv[])
{
   if (Base::AnswerVersionRequest("talkprobe", argc, argv))
      return 0;

   Trace("talkprobe - Ultima Underworld conversation script debugger\n\n");

   if (argc < 3)
   {
      Trace("syntax: talkprobe <underworld-folder> <bglobals-file>\n");
      Trace("example: talkprobe \"c:\\uw1\" \"save1\\bglobals.dat\"\n\n");
      return 0;
   }

   Trace("underworld folder: %s\n", argv[1]);
   Trace("private globals:   %s\n\n", argv[2]);

   try
   {
      ConversationDebugger debugger;
      debugger.LoadGameData(argv[1], argv[2]);
      debugger.Run();
   }
   catch (const std::exception& ex)
   {
      Trace("caught an exception: \"%s\"\n", ex.what());
   }
   catch (...)
   {
      Trace("caught an unknown exception, exiting!\n");
   }

   return 0;
}
