#include "tools/talkprobe/ConsoleAnswers.hpp"
#include "tools/talkprobe/ConsoleInput.hpp"
#include "tools/talkprobe/Interrupt.hpp"

namespace Talkprobe
{
   std::string ConsoleAnswers::MenuLine(size_t /*answerCount*/)
   {
      // a menu is a prompt too: Ctrl+C there ends talkprobe, as at the
      // command prompt, though the run that asks catches it
      DefaultInterrupts defaultInterrupts;
      return ReadConsoleLine();
   }

   std::string ConsoleAnswers::QuestionText()
   {
      DefaultInterrupts defaultInterrupts;
      return ReadConsoleLine();
   }

} // namespace Talkprobe
