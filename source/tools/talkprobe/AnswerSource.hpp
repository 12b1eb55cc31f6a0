#pragma once

#include <cstddef>
#include <string>

namespace Talkprobe
{
   /// Thrown when a script of answers has none left for a menu or a question.
   /// Deliberately no std::exception, so that the handlers of script errors
   /// let it pass, as the end of console input.
   struct AnswersExhausted
   {
   };

   /// Thrown when a script's answer does not fit the menu it is given to.
   struct AnswerMismatch
   {
      std::string message;
   };

   /// Where the debugger's answers come from: typed on the console, or a
   /// script given on the command line.
   class AnswerSource
   {
   public:
      virtual ~AnswerSource() = default;

      /// the line typed at a menu of answerCount answers
      virtual std::string MenuLine(size_t answerCount) = 0;

      /// whether questions (babl_ask) are answered from this source
      virtual bool AnswersQuestions() const = 0;

      /// the text typed at a question
      virtual std::string QuestionText() = 0;
   };

} // namespace Talkprobe
