#include "tools/talkprobe/ConsoleAnswers.hpp"
#include "tools/talkprobe/ConsoleInput.hpp"

namespace Talkprobe
{
   std::string ConsoleAnswers::MenuLine(size_t /*answerCount*/)
   {
      return ReadConsoleLine();
   }

   std::string ConsoleAnswers::QuestionText()
   {
      return ReadConsoleLine();
   }

} // namespace Talkprobe
