#include "tools/talkprobe/ConversationDebugger.hpp"
#include "base/Trace.hpp"

#include <string>

ConversationDebugger::PlayOutcome ConversationDebugger::Play(Talkprobe::AnswerSource& answers,
   std::uint64_t maxSteps)
{
   // the source is only borrowed for this run
   struct SourceScope
   {
      ConversationDebugger& debugger;
      ~SourceScope() { debugger.m_answers = &debugger.m_consoleAnswers; }
   } scope{ *this };
   m_answers = &answers;
   Talkprobe::GiveConversationTexts(*this, m_game.GetBlockTexts(m_stringBlock));
   SeedRandom(Talkprobe::c_runSeed);

   std::uint64_t steps = 0;
   // a line whose code lies in several ranges (a switch's tests of its
   // cases) is traced once, where it begins and where another line led
   unsigned int tracedLine = 0;
   try
   {
      while (!m_finished)
      {
         if (steps == maxSteps)
         {
            Trace("step limit reached at %04x after %s instructions.\n", m_instructionPointer,
               std::to_string(steps).c_str());
            return playStepLimit;
         }
         ++steps;

         if (m_traceLines && m_text != nullptr)
         {
            unsigned int line = m_text->LineStartingAt(m_instructionPointer);
            if (line != 0 && (line != tracedLine ||
               m_text->Lines().RangesOf(line).front().begin == m_instructionPointer))
            {
               Trace("%s\n", m_text->Location(line).c_str());
               tracedLine = line;
            }
         }
         if (!StepReported())
            return playFailed;
      }
   }
   catch (const Talkprobe::AnswersExhausted&)
   {
      // the prompt of the menu or question stands on this line
      Trace("no answer left.\n");
      return playAnswersRanOut;
   }
   catch (const Talkprobe::AnswerMismatch&)
   {
      Trace("\n");
      throw;
   }

   ReportEnd();
   return m_failure.empty() ? playEnded : playFailed;
}
