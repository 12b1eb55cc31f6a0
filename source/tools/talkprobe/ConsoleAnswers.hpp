#pragma once

#include "tools/talkprobe/AnswerSource.hpp"

namespace Talkprobe
{
   /// Answers typed on the console. A question is not asked: the prompt
   /// session has always handed babl_ask on as a game function.
   class ConsoleAnswers : public AnswerSource
   {
   public:
      std::string MenuLine(size_t answerCount) override;
      bool AnswersQuestions() const override { return false; }
      std::string QuestionText() override;
   };

} // namespace Talkprobe
