#include "tools/talkprobe/LineStep.hpp"

namespace Talkprobe
{
   LineStep::LineStep(Kind kind, const ConversationText& text, Uint16 position, Uint32 callLevel)
      : m_kind(kind), m_text(text), m_startLine(text.LineAt(position).value_or(0)), m_startLevel(callLevel)
   {
   }

   bool LineStep::StopsAt(Uint16 position, Uint32 callLevel) const
   {
      if (m_kind == out)
         return callLevel < m_startLevel;
      if (m_kind == over && callLevel > m_startLevel)
         return false;

      // a line is stopped on where its code begins: a return lands in the
      // middle of the caller's line, which then runs on to its end
      const unsigned int line = m_text.LineStartingAt(position);
      if (line == 0)
         return false;
      // a function's head stands for its opening instructions; a step
      // into it stops on its first statement, as a debugger of C does
      const TextFunction* function = m_text.FunctionAt(position);
      if (function != nullptr && function->headLine == line && function->start == position)
         return false;
      return line != m_startLine || callLevel != m_startLevel;
   }

} // namespace Talkprobe
