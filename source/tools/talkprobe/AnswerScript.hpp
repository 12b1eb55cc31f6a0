#pragma once

#include "tools/talkprobe/AnswerSource.hpp"

#include <string>
#include <vector>

namespace Talkprobe
{
   /// The items of a comma-separated list, empty items included; an empty
   /// list has no items.
   std::vector<std::string> SplitList(const std::string& list);

   /// whether an item answers a menu: decimal digits only
   bool IsMenuNumber(const std::string& item);

   /// Answers from a list given on the command line, used in order: a number
   /// answers a menu, any item is the text typed at a question.
   class AnswerScript : public AnswerSource
   {
   public:
      explicit AnswerScript(std::vector<std::string> items);

      /// the next item; throws AnswersExhausted when none is left and
      /// AnswerMismatch when it is no number from 1 to answerCount
      std::string MenuLine(size_t answerCount) override;

      bool AnswersQuestions() const override { return true; }

      /// the next item; throws AnswersExhausted when none is left
      std::string QuestionText() override;

      /// the items not used yet
      size_t GetUnusedCount() const { return m_items.size() - m_next; }

   private:
      std::vector<std::string> m_items;
      size_t m_next = 0;
   };

} // namespace Talkprobe
