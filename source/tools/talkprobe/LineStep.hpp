#pragma once

#include "tools/talkprobe/ConversationText.hpp"

#include <SDL_stdinc.h>

namespace Talkprobe
{
   /// Where a step by lines stops: the rule of the prompt's next, into and
   /// finish, asked after each instruction the machine ran.
   class LineStep
   {
   public:
      enum Kind
      {
         over,    ///< next: the next line of this function or a caller, over calls
         into,    ///< into: the next line anywhere, into calls
         out,     ///< finish: the return from the current function
      };

      /// a step that starts where the machine stands
      LineStep(Kind kind, const ConversationText& text, Uint16 position, Uint32 callLevel);

      /// true where the step ends at the position the machine now stands on
      bool StopsAt(Uint16 position, Uint32 callLevel) const;

   private:
      Kind m_kind;
      const ConversationText& m_text;
      unsigned int m_startLine = 0;
      Uint32 m_startLevel = 0;
   };

} // namespace Talkprobe
